#pragma once

#include <QByteArray>
#include <optional>

// The digits of a frequency as a frame carries them. The value goes through its shortest decimal text,
// so that 21.2 MHz is 21200000 Hz and not the 21200001 of its binary image; it is then scaled by
// `decimalShift` places (6 for Hz, 5 for units of 10 Hz), rounded half to even and padded with zeros
// on the left to `width` digits. Nothing when the value is negative, not finite or needs more digits.
std::optional<QByteArray> frameDigits(float mhz, int decimalShift, int width);
// The same as a whole number.
std::optional<qint64> frameUnits(float mhz, int decimalShift);
