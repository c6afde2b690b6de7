/*
 * Filters keys and corrects text for settings boxes, keeping no state between calls. The key
 * filters change the code in place; the text functions return the new text, or nullopt where there
 * is none to set.
 */
#include "keying/CwSettingBoxes.h"

#include <cmath>

#include "keying/CwTiming.h"
#include "platform/KeyFilters.h"
#include "platform/Numbers.h"
#include "platform/SequentialFile.h"

namespace CwSettingBoxes {

namespace {

constexpr int kBackspace = 8;
constexpr double kNoSpace = -8;

void keepOnly(int& KeyAscii, int lowest, int highest) {
    // Backspace lies below the ranges passed in, so it has to be let through by name.
    if (KeyAscii != kBackspace && (KeyAscii < lowest || KeyAscii > highest)) KeyAscii = 0;
}

}  // namespace

void CapCW(int& KeyAscii) {
    capitalLetter(KeyAscii);
}

void portOrSpeedKey(int& KeyAscii) {
    keepOnly(KeyAscii, '0', ':');
}

void wordSpaceKey(int& KeyAscii) {
    keepOnly(KeyAscii, '-', ':');
}

void repeatPauseKey(int& KeyAscii) {
    if (KeyAscii == '.') return;
    keepOnly(KeyAscii, '0', '9');
}

QString numberOrZero(const QString& text) {
    return isNumeric(text) ? text : QStringLiteral("0");
}

std::optional<QString> wordSpaceAtLeastNoSpace(const QString& text) {
    const std::optional<double> space = toNumber(text);
    if (space && *space < kNoSpace) return shortestText(kNoSpace);
    return std::nullopt;
}

QString steppedWordSpace(const QString& text, int step) {
    // No floor is applied here: "-8" stepped by -1 gives "-9", which wordSpaceAtLeastNoSpace turns
    // back into "-8".
    const std::optional<double> space = toNumber(text);
    return space ? shortestText(*space + step) : QStringLiteral("0");
}

QString loopCountText(double count) {
    // Format 'f' with no decimals writes 1200000 in full, where QString::number's default format
    // would give "1.2e+06".
    if (count == std::floor(count) && std::fabs(count) < 1e15) return QString::number(count, 'f', 0);
    return shortestText(count);
}

std::optional<QString> trimmedLoopCount(const QString& text, bool faster) {
    const std::optional<double> count = toNumber(text);
    if (!count) return std::nullopt;
    return loopCountText(faster ? CwArithmetic::loopCountFaster(*count)
                                : CwArithmetic::loopCountSlower(*count));
}

}  // namespace CwSettingBoxes
