#pragma once

#include <QString>
#include <optional>

// Frequencies in MHz as the operator types them into a box and as the boxes show them.

// The frequency a box holds, in single precision, as the rig is tuned to it: the text must be one whole
// decimal number in the C locale whatever the system's locale; nothing otherwise, or when the value is
// beyond single precision.
std::optional<float> frequencyOf(const QString& text);

// `mhz` as the shortest decimal text of at most 15 significant digits, never in exponent form:
// 1.9 gives "1.9", 52 gives "52", 14.175 + 0.00001 gives "14.17501".
QString decimalText(double mhz);

// `mhz` with at most five decimals, trailing zeros and a leading zero dropped, the point kept:
// 14 gives "14.", 1.80001 gives "1.80001", 0.5 gives ".5".
QString scanText(float mhz);
