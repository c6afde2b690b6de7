#pragma once

#include <QString>

// What the poll has learnt of the rig. A parser overwrites only what it could read, so a missing or
// damaged reply keeps the last good values.
struct RigReading {
    float PolledFrequency = 0;  // MHz, 0 until the first good reply
    QString PolledMode;         // "CW", "PH", "AM", "FM", or empty until the first good reply
    quint8 KenwoodVfo = 10;     // the VFO digit of the last "IF" reply, 10 before any
};

// The operator's two read commands; the text parsers find their markers in them, the frame builders
// take the command word and the Icom address from them.
struct RigReadCommands {
    QString frequency;
    QString mode;
};
