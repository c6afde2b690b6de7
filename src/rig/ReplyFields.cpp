/*
 * Turns the digits of rig replies into numbers and scales counts to MHz. The readers return an
 * empty optional rather than a partial value, and hzToMhz finishes through tenHzToMhz, so both
 * scale alike.
 */
#include "rig/ReplyFields.h"

#include <charconv>
#include <cmath>

namespace ReplyFields {

namespace {
// Beyond this no rig frequency lies, and the digits cannot overflow.
constexpr qsizetype kMaxDigits = 15;
}  // namespace

std::optional<qint64> decimalDigits(QByteArrayView field) {
    if (field.isEmpty() || field.size() > kMaxDigits) return std::nullopt;
    qint64 value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<qint64> hexDigits(QStringView field) {
    // Fifteen hexadecimal digits take 60 bits, which still fit a qint64.
    if (field.isEmpty() || field.size() > kMaxDigits) return std::nullopt;
    qint64 value = 0;
    for (QChar c : field) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

std::optional<double> megahertzText(const QString& text) {
    // A character outside Latin-1 becomes "?" here and is then refused by the digit check.
    const QByteArray latin1 = text.toLatin1();
    if (latin1 == "." || latin1.count('.') > 1) return std::nullopt;
    for (char c : latin1)
        if (c != '.' && (c < '0' || c > '9')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(latin1.data(), latin1.data() + latin1.size(), value);
    // Empty text gets past the checks above and is refused here, as from_chars finds no number in
    // it.
    if (error != std::errc() || end != latin1.data() + latin1.size()) return std::nullopt;
    return value;
}

float hzToMhz(qint64 hz) {
    // Half a step goes to the even neighbour, as the rounding to five decimals does.
    return tenHzToMhz(static_cast<qint64>(std::nearbyint(hz / 10.0)));
}

float tenHzToMhz(qint64 tenHz) {
    return static_cast<float>(tenHz / 100000.0);
}

}  // namespace ReplyFields
