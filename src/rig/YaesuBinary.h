#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"
#include "rig/RigTypes.h"

// Yaesu's 5-byte commands: the "Yaesu" type reads a 5-byte frequency-and-mode answer, the older rigs
// answer with a status record whose frequency and mode stand at places that differ by model.

// Four BCD bytes of 10 Hz, most significant first, and the mode code.
void ParseYaesuFreqMode(QByteArrayView reply, RigReading& reading);

// The length of the status record the model answers the default read command with.
qsizetype yaesuStatusRecordLength(RigModel model);
// The status record of the "Yaesu 757 GX II", "Yaesu 890", "Yaesu 920", "Yaesu 990", "Yaesu 1000 D" and
// "Yaesu 1000", read from the reply's first bytes: a reply that holds every byte read counts, whatever
// follows them; a shorter one changes nothing.
void ParseYaesuStatus(QByteArrayView reply, RigModel model, RigReading& reading);

// "Yaesu": the 8 digits of 10 Hz as four BCD pairs, most significant first, then 01. The status types:
// the pairs least significant first, then 0A. Nothing from 1000 MHz up.
std::optional<QByteArray> yaesuFrequencyFrame(RigModel model, float mhz);
// The mode frame; empty for a mode the model has no code for.
QByteArray yaesuModeFrame(RigModel model, const QString& mode);
