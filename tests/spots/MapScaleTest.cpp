/*
 * Checks the scales of the two maps, the band map's for one selected band and the spectrum map's
 * for each strip. A scale is made from the band's edges and the frequencies in a spot table, and
 * it then supplies the five captions and the place of a spot along the axis. Most expectations are
 * the caption texts, so they pin down the rounding as well as the edges.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

#include "spots/MapScale.h"
#include "spots/SpectrumStrips.h"
#include "spots/SpotTable.h"

namespace {

const QDateTime kNoon(QDate(2026, 2, 21), QTime(12, 0, 0), Qt::UTC);

// A table holding spots on these frequencies (MHz), filed in this order.
SpotTable spotsOn(std::initializer_list<float> mhz) {
    SpotTable table;
    int n = 0;
    // The running number gives every spot its own call, because filing a call again would delete
    // its earlier spot.
    for (float f : mhz) table.file(QStringLiteral("DL%1ABC").arg(n++), f, kNoon);
    return table;
}

QString captions(const MapScale& scale) {
    QStringList texts;
    for (int j = 0; j < 5; ++j) texts << scale.caption(j);
    return texts.join(u' ');
}

}  // namespace

TEST(BandMapScale, ShowsTheBandNarrowedToTwoOrMoreSpottedFrequencies) {
    struct Case {
        const char* band;
        std::initializer_list<float> spots;
        const char* captions;
    };
    // Narrowing takes two different frequencies inside the band: three spots on 7.010 leave 40 m
    // whole, and 14.000 and 14.350 do not count beside 14.100. The 30 m band has no scale here and
    // gives zeros even with two spots in it.
    for (const Case& c : {
             Case{"160", {}, "1.800 1.850 1.900 1.950 2.000"},
             // Halfway values go to the even neighbour.
             Case{"20", {}, "14.000 14.088 14.175 14.262 14.350"},
             Case{"15", {}, "21.000 21.112 21.225 21.338 21.450"},
             Case{"6", {50.1f}, "50.000 51.000 52.000 53.000 54.000"},
             Case{"40", {7.01f, 7.01f, 7.01f}, "7.000 7.075 7.150 7.225 7.300"},
             Case{"20", {14.02f, 14.03f}, "14.019 14.022 14.025 14.028 14.031"},
             Case{"20", {14.02f, 14.03f, 14.025f}, "14.019 14.022 14.025 14.028 14.031"},
             // Band edges and other bands count for nothing.
             Case{"20", {14.f, 14.35f, 7.01f, 14.1f}, "14.000 14.088 14.175 14.262 14.350"},
             Case{"10", {28.5f, 28.7f}, "28.499 28.550 28.600 28.651 28.701"},
             Case{"2", {}, "144.000 145.000 146.000 147.000 148.000"},
             Case{"1.25", {}, "219.000 220.500 222.000 223.500 225.000"},
             Case{"440", {}, "420.000 427.500 435.000 442.500 450.000"},
             Case{"30", {10.12f, 10.13f}, ".000 .000 .000 .000 .000"},
         }) {
        EXPECT_EQ(captions(bandMapScale(QLatin1String(c.band), spotsOn(c.spots))), QLatin1String(c.captions))
            << c.band;
    }
}

TEST(BandMapScale, CountsTheOldestAndTheTooOldButNeverADeletedSpot) {
    SpotTable table = spotsOn({14.05f});
    // One spot before these 48 and one after fill all 50 slots, so the 14.050 spot ends up in slot
    // 0 as the oldest.
    for (int i = 0; i < 48; ++i) table.file(QStringLiteral("G%1AA").arg(i), 7.01f, kNoon.addSecs(i));
    table.file("F5AA", 14.15f, kNoon.addSecs(7200));
    ASSERT_EQ(table.SpotCall[0], "DL0ABC");
    // The two spots are two hours apart in reception time, yet both count: 14.050 and 14.150 widen
    // to 14.049 and 14.151.
    EXPECT_EQ(captions(bandMapScale("20", table)), "14.049 14.075 14.100 14.125 14.151");

    // Only 14.150 is left on the band, and one frequency does not narrow it.
    table.deleteSpot(0);
    EXPECT_EQ(captions(bandMapScale("20", table)), "14.000 14.088 14.175 14.262 14.350");
}

TEST(BandMapScale, TheShownEdgesPlaceASpotAlongTheAxis) {
    const MapScale zoomed = bandMapScale("20", spotsOn({14.02f, 14.03f}));
    EXPECT_NEAR(zoomed.along(14.025f), 0.5, 1e-4);
    EXPECT_NEAR(zoomed.along(14.02f), 1.0 / 12, 1e-4);
    const MapScale whole = bandMapScale("20", spotsOn({14.1f}));
    // The tight tolerance needs the single-precision value of 14.1, which is about 0.0000004 above
    // the decimal one and would show at this precision.
    EXPECT_NEAR(whole.along(14.1f), (double(14.1f) - 14) / 0.35, 1e-12);
    // The middle between 100 and 500 is 300, and half of the width of 60 is taken off to get the
    // left edge.
    EXPECT_DOUBLE_EQ(centredLeft(100, 500, 0.5, 60), 270);
}

TEST(SpectrumStripScale, WorksEachStripFromItsSinglePrecisionEdges) {
    struct Case {
        int strip;
        std::initializer_list<float> spots;
        const char* captions;
    };
    // Strip 4 shows 14.263 where the band map shows 14.262 for the same band. The single-precision
    // 14.35 is slightly too large, which lifts the halfway value 14.2625 just above the half, so
    // it rounds up.
    for (const Case& c : {
             Case{0, {}, "1.800 1.850 1.900 1.950 2.000"},
             Case{3, {}, "10.100 10.113 10.125 10.137 10.150"},
             Case{4, {}, "14.000 14.088 14.175 14.263 14.350"},
             Case{5, {}, "18.068 18.093 18.118 18.143 18.168"},
             Case{10, {}, "144.000 145.000 146.000 147.000 148.000"},
             Case{4, {14.02f, 14.03f}, "14.019 14.022 14.025 14.028 14.031"},
             Case{4, {14.1f, 14.1f, 14.35f}, "14.000 14.088 14.175 14.263 14.350"},
             Case{3, {10.11f, 10.14f, 14.2f}, "10.109 10.117 10.125 10.133 10.141"},
         }) {
        EXPECT_EQ(captions(spectrumStripScale(c.strip, spotsOn(c.spots))), QLatin1String(c.captions))
            << c.strip;
    }
}

TEST(SpectrumStrips, AFrequencyLiesOnTheStripWhoseBandHoldsItStrictly) {
    struct Case {
        float mhz;
        int strip;
    };
    // Both edges are outside, as 1.8 and 2.0 show, and so is a frequency between two bands such as
    // 5.3. The zero of a deleted spot also lies on no strip.
    for (const Case& c : {Case{1.9f, 0}, Case{1.8f, -1}, Case{2.f, -1}, Case{10.1499f, 3}, Case{10.15f, -1},
                          Case{14.025f, 4}, Case{18.068f, -1}, Case{18.0681f, 5}, Case{5.3f, -1},
                          Case{50.1f, 9}, Case{146.52f, 10}, Case{0.f, -1}}) {
        EXPECT_EQ(spectrumStripOf(c.mhz), c.strip) << c.mhz;
    }
}

TEST(MapFrequencyText, ThreeDecimalsWithoutALeadingZero) {
    struct Case {
        double mhz;
        const char* text;
    };
    for (const Case& c : {Case{14.025, "14.025"}, Case{0, ".000"}, Case{0.5, ".500"}, Case{7.0015f, "7.002"},
                          Case{144, "144.000"}}) {
        EXPECT_EQ(mapFrequencyText(c.mhz), QLatin1String(c.text)) << c.mhz;
    }
}
