/*
 * Checks the heading and distance worked out from one fixed station, and the text they are shown
 * as. The Shown helper takes a bearing through to both strings and lets an empty string stand for
 * an absent value. The last test gives plain numbers to the text functions under a changed default
 * locale, which is process-wide and so has to be put back before the test ends.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "logging/Bearing.h"

namespace {

// The own station at W1AW: 41.71 N, 72.73 W (longitude positive west).
constexpr double kOwnLatitude = 41.71, kOwnLongitude = 72.73;

struct Shown {
    QString heading, miles;
};

Shown shown(double latitude, double longitude) {
    const Bearing b = bearingTo(kOwnLatitude, kOwnLongitude, latitude, longitude);
    return {b.heading ? headingText(*b.heading) : QString(), b.miles ? milesText(*b.miles) : QString()};
}

}  // namespace

TEST(Bearing, HeadingAndDistanceToCountries) {
    struct Case {
        const char* target;
        double latitude, longitude;
        const char* heading;
        const char* miles;
    };
    // Eastern longitudes are negative here, so 10 E is passed as -10. Due north reads 360, not 0.
    for (Case c :
         {Case{"Germany", 51.0, -10.0, "50 ", "3,783 "}, Case{"New Zealand", -41.0, -174.0, "247 ", "9,060 "},
          Case{"Japan", 36.0, -138.0, "335 ", "6,722 "}, Case{"due north", 60.0, 72.73, "360 ", "1,263 "},
          Case{"due south", 10.0, 72.73, "180 ", "2,189 "}}) {
        const Shown s = shown(c.latitude, c.longitude);
        EXPECT_EQ(s.heading, QString(c.heading)) << c.target;
        EXPECT_EQ(s.miles, QString(c.miles)) << c.target;
    }
}

TEST(Bearing, TheOwnPositionHasNoHeadingAndNoDistanceToShow) {
    const Bearing b = bearingTo(kOwnLatitude, kOwnLongitude, kOwnLatitude, kOwnLongitude);
    EXPECT_FALSE(b.heading);
    ASSERT_TRUE(b.miles);
    EXPECT_EQ(milesText(*b.miles), " ");
}

TEST(Bearing, FiguresAreRoundedHalfUpAndGroupedWithCommasWhateverTheLocale) {
    const QLocale before;
    // German groups digits with a period, so text that followed the locale would show 3782.4 as
    // 3.782.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        double value;
        const char* heading;
        const char* miles;
    };
    // 0.4 rounds to 0, which is shown as a blank; only the miles are grouped.
    for (Case c : {Case{0.4, " ", " "}, Case{0.5, "1 ", "1 "}, Case{49.5, "50 ", "50 "},
                   Case{359.6, "360 ", "360 "}, Case{999.5, "1000 ", "1,000 "},
                   Case{3782.4, "3782 ", "3,782 "}, Case{123456.0, "123456 ", "123,456 "}}) {
        EXPECT_EQ(headingText(c.value), QString(c.heading)) << c.value;
        EXPECT_EQ(milesText(c.value), QString(c.miles)) << c.value;
    }
    QLocale::setDefault(before);
}
