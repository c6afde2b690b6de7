#pragma once

#include <QString>

// How the transmitter is keyed; the numbers are those stored in "CW.txt".
enum class Keyer : quint8 { None = 0, SerialRts = 1, SerialDtr = 2, PrinterPort = 3, WinKey = 5 };

// The state of message keying shared by the main window and the keying windows.
struct KeyingState {
    QString CWBuffer;        // characters waiting to be keyed
    bool CWSending = false;  // while the send loop keys the buffer character by character
    Keyer KeyerType = Keyer::None;
    bool KeyboardCW = false;
    bool CWLoopOn = false;
    bool PhoneLoopOn = false;
    QString CWCallText;     // the "$" macro
    QString CWRSTText;      // the "*" macro
    QString CWNumberText;   // the "#" macro
    quint8 WinkeyOpen = 0;  // the keyer's version while open, 0 while closed
    qint32 WkStatus = 0;
};
