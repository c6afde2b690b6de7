#include "rig/FrameDigits.h"

#include <charconv>
#include <cmath>

namespace {
constexpr int kMaxDigits = 15;
}

std::optional<qint64> frameUnits(float mhz, int decimalShift) {
    if (!std::isfinite(mhz) || mhz < 0) return std::nullopt;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, mhz, std::chars_format::scientific);
    const std::string_view s(text, written.ptr - text);
    // d.ddddde±xx: the significant digits and the power of ten of the first one.
    const size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    // Digits before the units place of the scaled value; none means less than a tenth of a unit.
    const int wholeDigits = exponent + 1 + decimalShift;
    if (wholeDigits < 0) return 0;
    if (wholeDigits > kMaxDigits) return std::nullopt;
    qint64 whole = 0;
    for (int i = 0; i < wholeDigits; ++i) whole = whole * 10 + (i < int(digits.size()) ? digits[i] - '0' : 0);
    // The dropped digits decide the rounding: above half up, exactly half to the even neighbour.
    if (wholeDigits < int(digits.size())) {
        const char first = digits[wholeDigits];
        const bool restZero = digits.find_first_not_of('0', wholeDigits + 1) == std::string::npos;
        if (first > '5' || (first == '5' && (!restZero || whole % 2 == 1))) ++whole;
    }
    return whole;
}

std::optional<QByteArray> frameDigits(float mhz, int decimalShift, int width) {
    const std::optional<qint64> units = frameUnits(mhz, decimalShift);
    if (!units) return std::nullopt;
    QByteArray text = QByteArray::number(*units);
    if (text.size() > width) return std::nullopt;
    return text.rightJustified(width, '0');
}
