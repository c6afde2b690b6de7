#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"
#include "rig/RigTypes.h"

// Icom's CI-V frames (FE FE, destination, source, command, data, FD), also spoken by the Omni VI. The
// reply may hold the echo of the request beside the rig's answer.

// The frequency from the data of every complete command-03 frame, the last frame winning: five BCD bytes
// least significant first, four for the "Icom 735".
void ParseIcomFreq(QByteArrayView reply, RigModel model, RigReading& reading);
// The mode from the first data byte of a complete command-04 frame: 03 is CW, anything else phone.
void ParseIcomMode(QByteArrayView reply, RigReading& reading);

// The rig's address: characters 7 and 8 of the read-frequency command ("64" of "FE FE 64 E0 03 FD").
std::optional<QByteArray> icomAddress(const RigReadCommands& commands);

// FE FE a E0 05, the frequency in BCD least significant pair first, FD; the "Icom 735" takes four
// pairs, the others five. Nothing for a bad address or a frequency that does not fit.
std::optional<QByteArray> icomFrequencyFrame(RigModel model, const RigReadCommands& commands, float mhz);
// FE FE a E0 06 m FD; empty for a mode without a code or a bad address.
QByteArray icomModeFrame(const RigReadCommands& commands, const QString& mode);
