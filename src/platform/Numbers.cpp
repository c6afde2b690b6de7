/*
 * Checks the form of a typed number by hand before converting it, and formats numbers without
 * their leading zero.
 */
#include "platform/Numbers.h"

#include <cmath>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Index just past the run of digits that starts at `i`.
qsizetype skipDigits(const QString& s, qsizetype i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

}  // namespace

std::optional<double> toNumber(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    const qsizetype intEnd = skipDigits(s, i);
    bool digits = intEnd > i;
    i = intEnd;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fracEnd = skipDigits(s, i + 1);
        // Digits on one side of the point are enough: "5." and ".5" pass, while "." leaves this
        // false.
        digits = digits || fracEnd > i + 1;
        i = fracEnd;
    }
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < s.size() && (s[e] == u'+' || s[e] == u'-')) ++e;
        const qsizetype expEnd = skipDigits(s, e);
        // "1e" and "1e+" have no exponent digits and are refused.
        if (expEnd == e) return std::nullopt;
        i = expEnd;
    }
    if (i != s.size()) return std::nullopt;
    bool ok = false;
    const double value = s.toDouble(&ok);  // the C locale: "." is the point
    // "1e999" has the right form but is too large for a double, so it is refused here.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString withoutLeadingZero(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    // Index 1 is the zero after the sign. "10.5" matches neither test and stays whole.
    if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}
