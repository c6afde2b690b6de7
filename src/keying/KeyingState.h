#pragma once

#include <QString>

// How the transmitter is keyed; the numbers are those stored in "CW.txt".
enum class Keyer : quint8 { None = 0, SerialRts = 1, SerialDtr = 2, PrinterPort = 3, WinKey = 5 };

// The state of message keying that the main window and the keying windows share. What is being sent
// (the characters waiting, whether a send runs, the F1 repeats) and whether the WinKey keyer is open belong
// to CW keying's send loop, the WinKey keyer and the keyers' repeats, which are asked for it, so that no
// copy here can disagree with them.
struct KeyingState {
    Keyer KeyerType = Keyer::None;
    bool KeyboardCW = false;
    QString CWCallText;    // the "$" macro
    QString CWRSTText;     // the "*" macro
    QString CWNumberText;  // the "#" macro
};
