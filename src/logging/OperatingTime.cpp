/*
 * Splits whole seconds into hours, minutes and seconds, dropping fractions.
 */
#include "logging/OperatingTime.h"

#include <cmath>

namespace {

QString twoDigits(long long value) {
    if (value < 10) return u'0' + QString::number(value);
    return QString::number(value).right(2);
}

}  // namespace

QString operatingTimeText(double seconds) {
    const long long whole = (long long)std::floor(seconds);
    const long long hours = whole / 3600;
    // For 3725.9 seconds: 62 - 60 = 2 minutes, and the text is "01:02:05".
    const long long minutes = whole / 60 - hours * 60;
    const long long rest = whole - (whole / 60) * 60;
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
}
