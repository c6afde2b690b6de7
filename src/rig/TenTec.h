#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"

// Ten-Tec's two serial protocols: the front-panel protocol ("?A" CR answered by "A", four bytes of Hz,
// CR) and the Orion's text ("?AF" CR answered by "@AF14025000" CR).

// The frequency from bytes 2 to 5 of an "A" answer, the mode from the low nibble of byte 2 of an "M"
// answer. Only an answer whole up to its CR counts.
void ParseTenTecFreq(QByteArrayView reply, RigReading& reading);
void ParseTenTecMode(QByteArrayView reply, RigReading& reading);
// "@AF", the Hz, CR; "@RMM" and the mode digit: 2 and 3 are CW, anything else phone.
void ParseOrionFreq(QByteArrayView reply, RigReading& reading);
void ParseOrionMode(QByteArrayView reply, RigReading& reading);

// "*A", the Hz as a 32-bit big-endian number, CR; nothing when it does not fit 32 bits.
std::optional<QByteArray> tenTecFrequencyFrame(float mhz);
// "*AF", the Hz in decimal, CR.
std::optional<QByteArray> orionFrequencyFrame(float mhz);
