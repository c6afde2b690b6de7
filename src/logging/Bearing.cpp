#include "logging/Bearing.h"

#include <cmath>

namespace {

// The figures the heading and distance have always been computed with, kept so that they show the same.
constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kMilesPerRadian = 3955.75791314991;

// Arc cosine by the arctangent identity. Rounding can carry a cosine a hair past +-1 (a target due north
// or south, coinciding points); those are the ends of the range, not failures.
double arcCos(double v) {
    if (v >= 1) return 0;
    if (v <= -1) return 4 * std::atan(1.0);
    return std::atan(-v / std::sqrt(1 - v * v)) + 2 * std::atan(1.0);
}

qint64 roundedHalfUp(double v) {
    return qint64(std::floor(v + 0.5));
}

}  // namespace

Bearing bearingTo(double ownLatitude, double ownLongitude, double latitude, double longitude) {
    const double phi1 = ownLatitude / kDegreesPerRadian;
    const double phi2 = latitude / kDegreesPerRadian;
    const double delta = (ownLongitude - longitude) / kDegreesPerRadian;
    const double x = std::sin(phi1) * std::sin(phi2) + std::cos(phi2) * std::cos(phi1) * std::cos(delta);
    if (!std::isfinite(x)) return {};
    const double arc = arcCos(x);

    Bearing result;
    result.miles = arc * kMilesPerRadian;
    // No course leaves a pole, nor leads to the own position or its antipode.
    const double denominator = std::cos(phi1) * std::sin(arc);
    if (denominator != 0) {
        const double a = (std::sin(phi2) - x * std::sin(phi1)) / denominator;
        if (std::isfinite(a)) {
            const double course = arcCos(a) * kDegreesPerRadian;
            // Longitudes count positive west, so a positive sine puts the target to the east.
            result.heading = std::sin(delta) > 0 ? course : 360 - course;
        }
    }
    return result;
}

QString headingText(double degrees) {
    const qint64 whole = roundedHalfUp(degrees);
    return (whole == 0 ? QString() : QString::number(whole)) + u' ';
}

QString milesText(double miles) {
    const qint64 whole = roundedHalfUp(miles);
    if (whole == 0) return QStringLiteral(" ");
    QString digits = QString::number(whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return digits + u' ';
}
