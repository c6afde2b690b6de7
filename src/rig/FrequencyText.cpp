#include "rig/FrequencyText.h"

#include <charconv>
#include <cmath>

#include "platform/Numbers.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kScanDecimals = 5;

// Drops the zeros that end the decimals of a fixed-point text, and the point too unless `keepPoint`.
QString withoutTrailingZeros(QString text, bool keepPoint) {
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0')) text.chop(1);
    if (!keepPoint && text.endsWith(u'.')) text.chop(1);
    return text;
}

}  // namespace

std::optional<float> frequencyOf(const QString& text) {
    if (!isNumeric(text)) return std::nullopt;
    // Read straight into single precision, as the rig gets it, rather than through a double.
    const QByteArray digits = text.trimmed().toLatin1();
    const char* first = digits.constData() + (digits.startsWith('+') ? 1 : 0);
    float value = 0;
    const auto [end, error] = std::from_chars(first, digits.constData() + digits.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString decimalText(double mhz) {
    if (mhz == 0 || !std::isfinite(mhz)) return QStringLiteral("0");
    const int leadingPower = int(std::floor(std::log10(std::fabs(mhz))));
    const int decimals = std::max(0, kSignificantDigits - 1 - leadingPower);
    QString text = withoutTrailingZeros(QString::number(mhz, 'f', decimals), false);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString scanText(float mhz) {
    QString text = withoutTrailingZeros(QString::number(double(mhz), 'f', kScanDecimals), true);
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return negative && text != QLatin1String(".") ? QStringLiteral("-") + text : text;
}
