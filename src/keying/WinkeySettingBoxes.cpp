/*
 * Turns the text of a settings box into what the box keeps and what may be sent. Each text goes
 * through toNumber() first; ranged() then holds speed, weight and ratio to fixed limits, while
 * asByte() holds lead-in, tail and port to the width of a byte.
 */
#include "keying/WinkeySettingBoxes.h"

#include <cmath>

#include "platform/Numbers.h"

namespace WinkeySettingBoxes {

namespace {

// The limits apply before rounding: a speed of 99.4 stays in the box unsent, whereas a ratio of
// 66.5 goes out as 66.
Leave ranged(const QString& text, double low, double high, const char* fallback) {
    const std::optional<double> value = toNumber(text);
    if (!value) return {QString::fromLatin1(fallback), std::nullopt};
    if (*value < low || *value > high) return {text, std::nullopt};
    return {text, static_cast<quint8>(std::nearbyint(*value))};
}

// Rounds before testing, so 255.4 still fits as 255, while 255.5 becomes 256 and is refused.
std::optional<quint8> asByte(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded < 0 || rounded > 255) return std::nullopt;
    return static_cast<quint8>(rounded);
}

}  // namespace

Leave speed(const QString& text) {
    return ranged(text, 0, 99, "18");
}

Leave weight(const QString& text) {
    return ranged(text, 0, 99, "50");
}

Leave ratio(const QString& text) {
    return ranged(text, 32, 67, "50");
}

LeaveLeadTail leadTail(const QString& leadInText, const QString& tailText, bool leavingLeadIn) {
    const QString& leftText = leavingLeadIn ? leadInText : tailText;
    const std::optional<double> leadIn = toNumber(leadInText);
    const std::optional<double> tail = toNumber(tailText);
    // Trouble in either box resets the one being left: leaving lead-in "5" while the tail holds
    // "x" turns the lead-in into "0".
    if (!leadIn || !tail) return {QStringLiteral("0"), std::nullopt};
    const std::optional<quint8> leadInByte = asByte(*leadIn);
    const std::optional<quint8> tailByte = asByte(*tail);
    if (!leadInByte || !tailByte) return {QStringLiteral("0"), std::nullopt};
    return {leftText, std::pair{*leadInByte, *tailByte}};
}

LeavePort port(const QString& text) {
    const std::optional<double> value = toNumber(text);
    if (!value) return {QStringLiteral("0"), 0};
    // "300" stays in the box but yields port 0.
    return {text, asByte(*value).value_or(0)};
}

std::optional<quint8> forwardedCwSpeed(const QString& cwSpeedText) {
    const std::optional<double> value = toNumber(cwSpeedText);
    if (!value || *value <= 4 || *value >= 100) return std::nullopt;
    return static_cast<quint8>(std::nearbyint(*value));
}

}  // namespace WinkeySettingBoxes
