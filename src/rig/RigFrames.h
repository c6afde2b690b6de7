#pragma once

#include <QByteArray>
#include <QString>

#include "rig/RigReading.h"
#include "rig/RigTypes.h"

// The frames that set the rig's frequency and mode, chosen by rig type, with the fixed pauses the rigs
// need before them.

struct FrequencyFrame {
    // Before the frame: `pauseMs`, then (Elecraft only) a turn of the event loop and `secondPauseMs`.
    int pauseMs = 0;
    int secondPauseMs = 0;
    QByteArray bytes;                // empty: nothing goes to the serial line
    bool writesPegasusFile = false;  // "Ten Tec Pegasus" tunes through the exchange file instead
};

// The frame for `mhz`. A frequency that does not fit the model's frame gives no bytes; "Other" and
// "None" send nothing and have no pause.
FrequencyFrame frequencyFrame(RigModel model, const RigReadCommands& commands, quint8 kenwoodVfo, float mhz);

// The frame for a mode text ("CW", "LSB", "USB", "AM", "FM", "RTTY", "FSK", "CW-R", "RTTY-R", "DIG",
// "PKT", compared exactly); empty when the type has no frame for it.
QByteArray modeFrame(RigModel model, const RigReadCommands& commands, const QString& mode);
