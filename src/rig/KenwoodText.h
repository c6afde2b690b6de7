#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"

// The Kenwood-style text protocol of the "Kenwood", "Kenwood 2" and "Elecraft" types: "FA;" answered by
// FA00014025000;, "MD;" by MD3;, "IF;" by the 38-character status line.

// FA (the first two characters of the read-frequency command) followed by 11 digits of Hz and a terminator.
void ParseKenwoodFreq(QByteArrayView reply, const RigReadCommands& commands, RigReading& reading);
// MD followed by the mode digit: 3 and 7 are CW, anything else phone.
void ParseKenwoodMode(QByteArrayView reply, RigReading& reading);
// IF followed by the frequency, the mode digit at offset 29 and the VFO digit at 30.
void ParseKenwoodIF(QByteArrayView reply, RigReading& reading);

// "FA00014025000;" with the command word taken from the read-frequency command ("FB" when the operator
// polls VFO B); "Kenwood 2" chooses by the VFO of the last "IF" reply. Nothing when the frequency does
// not fit the 11 digits.
std::optional<QByteArray> kenwoodFrequencyFrame(const QByteArray& commandWord, float mhz);
// "MD3;" and the like; empty for a mode the family has no command for.
QByteArray kenwoodModeFrame(const QString& mode);
