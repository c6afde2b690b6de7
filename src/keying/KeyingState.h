#pragma once

#include <QString>

// The state of message keying shared by the main window and the keying windows. Flags hold 0 or 1.
struct KeyingState {
    QString CWBuffer;      // characters waiting to be keyed
    quint8 CWSending = 0;  // 1 while the send loop keys the buffer character by character
    quint8 KeyerType = 0;  // 0 none, 1 serial RTS, 2 serial DTR, 3 printer port, 5 WinKey
    quint8 KeyboardCW = 0;
    quint8 CWLoopOn = 0;
    quint8 PhoneLoopOn = 0;
    QString CWCallText;     // the "$" macro
    QString CWRSTText;      // the "*" macro
    QString CWNumberText;   // the "#" macro
    quint8 WinkeyOpen = 0;  // the keyer's version while open, 0 while closed
    qint32 WkStatus = 0;
};
