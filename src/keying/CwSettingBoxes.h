#pragma once

#include <QString>
#include <optional>

// What the CW window's settings boxes let through as they are typed in and what leaving or stepping them
// makes of their text. Key filters take a key-press code by reference and set it to 0 to drop the key.
namespace CwSettingBoxes {

// The message boxes (and the other keying boxes that take capitals): letters become capitals, every
// other key passes.
void CapCW(int& KeyAscii);
// The port and speed boxes: Backspace and "0" to ":" (a ":" among them, as the window always let it in).
void portOrSpeedKey(int& KeyAscii);
// The word space box: Backspace and "-" to ":" ("-", ".", "/", the digits and ":").
void wordSpaceKey(int& KeyAscii);
// The repeat pause box: Backspace, "." and the digits.
void repeatPauseKey(int& KeyAscii);

// The port, speed and word space boxes when left: a text that is not a number becomes "0".
QString numberOrZero(const QString& text);
// A change of the word space box to a number below -8 (no space at all) sets it to "-8"; nothing for a
// text that may stay.
std::optional<QString> wordSpaceAtLeastNoSpace(const QString& text);
// More (+1) and Less (-1): the box's number stepped, or "0" when it holds none.
QString steppedWordSpace(const QString& text, int step);
// A loop count as the loop box shows it and the per-user store keeps it: whole counts written out in
// full, never in exponent form.
QString loopCountText(double count);
// The loop count's trims, F (faster) and S (slower), on the loop box's text; nothing when it holds no
// number.
std::optional<QString> trimmedLoopCount(const QString& text, bool faster);

}  // namespace CwSettingBoxes
