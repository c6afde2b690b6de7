#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"

// The FTdx9000's text protocol: "FA;" answered by FA14025000;, "MD0;" by MD03;.

// The frequency after the read-frequency command's first two characters and the mode after the
// read-mode command's first three; each half is read on its own.
void ParseFTdx9000(QByteArrayView reply, const RigReadCommands& commands, RigReading& reading);

// "FA14025000;": the command word of the read-frequency command and 8 digits of Hz; nothing from
// 100 MHz up.
std::optional<QByteArray> ftdx9000FrequencyFrame(const RigReadCommands& commands, float mhz);
// "MD03;": the read-mode command's first three characters, the mode digit and ";"; empty for a mode
// the rig has no digit for.
QByteArray ftdx9000ModeFrame(const RigReadCommands& commands, const QString& mode);
