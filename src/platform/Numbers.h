#pragma once

#include <QString>
#include <optional>

// What the operator typed counts as a number when, blanks aside, it is one whole decimal number with
// "." as the point whatever the locale: an optional sign, digits with at most one point, an optional
// exponent. "-", ".", "1.2.3" and "5/2" are not numbers; neither are "inf" and "nan".
std::optional<double> toNumber(const QString& text);
inline bool isNumeric(const QString& text) {
    return toNumber(text).has_value();
}

// `value` with `decimals` decimals and no zero before the point, as the number formats of the settings
// and displays show it: 0.5 with one decimal reads ".5", -0.5 reads "-.5".
QString withoutLeadingZero(double value, int decimals);
