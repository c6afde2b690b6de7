#pragma once

#include <QString>
#include <optional>

// Beam heading and great-circle distance from the own station to a country's reference point. Latitudes in
// degrees; longitudes in degrees positive west, as the station preferences and the prefix table hold them.
struct Bearing {
    std::optional<double> heading;  // degrees from north, clockwise; none where no course is defined
    std::optional<double> miles;
};

Bearing bearingTo(double ownLatitude, double ownLongitude, double latitude, double longitude);

// "###" and "##,###" followed by one space: whole numbers rounded half up, "," grouping thousands whatever
// the system's locale, and a value that rounds to 0 shown as the space alone.
QString headingText(double degrees);
QString milesText(double miles);
