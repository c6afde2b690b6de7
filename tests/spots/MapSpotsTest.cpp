/*
 * Checks which spots each map shows and what it says about them. Both maps walk the spot table
 * from the newest slot down and return a list of shown spots, each with its slot, place, colour,
 * caption and tooltip. They differ in what ends the walk: on the band map only a spot of the
 * current band that is an hour old, on the spectrum map any slot that old, whatever it holds. The
 * current time is passed in, so every age is exact.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "spots/MapSpots.h"
#include "spots/SpotTable.h"

namespace {

const QDateTime kNoon(QDate(2026, 2, 21), QTime(12, 0, 0), Qt::UTC);

struct Filed {
    const char* call;
    float mhz;
    // A negative value stands for a spot received after noon, as happens when the clock was set
    // back.
    qint64 secondsAgo;
};

// A table holding these spots, filed in this order (the last is the newest), received the given seconds
// before noon.
SpotTable tableOf(std::initializer_list<Filed> spots) {
    SpotTable table;
    // The table does not sort by time: the filing order alone decides the slots, so a test can
    // place an old spot above a younger one.
    for (const Filed& s : spots) table.file(QLatin1String(s.call), s.mhz, kNoon.addSecs(-s.secondsAgo));
    return table;
}

QStringList calls(const SpotTable& table, const std::vector<ShownSpot>& shown) {
    QStringList listed;
    // A shown spot carries only its slot, so the call is looked up in the table it was made from.
    for (const ShownSpot& s : shown) listed << table.SpotCall[size_t(s.slot)];
    return listed;
}

std::array<MapScale, kSpectrumStripCount> stripScales(const SpotTable& table) {
    std::array<MapScale, kSpectrumStripCount> scales;
    // Each strip gets a scale of its own, narrowed only by the spots that lie on that strip.
    for (int s = 0; s < kSpectrumStripCount; ++s) scales[size_t(s)] = spectrumStripScale(s, table);
    return scales;
}

}  // namespace

TEST(SpotAgeColor, FollowsTheWholeSecondsSinceReception) {
    struct Case {
        qint64 age;
        std::optional<quint32> color;
    };
    // A limit belongs to the older group: 599 s is still fresh and 600 s is not. A negative age
    // counts as fresh.
    for (const Case& c :
         {Case{-30, SpotAgeColors::Fresh}, Case{0, SpotAgeColors::Fresh}, Case{599, SpotAgeColors::Fresh},
          Case{600, SpotAgeColors::Recent}, Case{1799, SpotAgeColors::Recent},
          Case{1800, SpotAgeColors::Older}, Case{3599, SpotAgeColors::Older}, Case{3600, std::nullopt}}) {
        EXPECT_EQ(spotAgeColor(c.age), c.color) << c.age;
    }
    EXPECT_EQ(SpotAgeColors::Fresh, 0x80FFFFu);
    EXPECT_EQ(SpotAgeColors::Older, 0xC0C0C0u);
}

TEST(SpotTooltip, NamesTheCallTheFrequencyAndTheUtcTimeOfReception) {
    // This stands for the operator's local clock, although it is marked as UTC. The last argument
    // is the number of hours to add to reach UTC: 13:00 plus 5.5 gives 18:30, and minus 2 gives
    // 11:00.
    const QDateTime oneLocal(QDate(2026, 2, 21), QTime(13, 0, 0), Qt::UTC);
    EXPECT_EQ(spotTooltip("DL1ABC", 14.025f, oneLocal, 5.5f), "DL1ABC  14.025  18:30:00");
    EXPECT_EQ(spotTooltip("G3XYZ", 7.0015f, oneLocal, -2), "G3XYZ  7.002  11:00:00");
    EXPECT_EQ(spotTooltip("JA1AA", 21.2f, oneLocal.addSecs(11 * 3600), 0), "JA1AA  21.200  00:00:00");
}

TEST(BandMapSpots, ShowsTheBandsSpotsNewestFirstUntilTheFirstAnHourOld) {
    struct Case {
        const char* name;
        SpotTable table;
        QStringList shown;
    };
    // In the second case G2AA, exactly 3600 s old, ends the walk before G1AA is reached, while
    // G3AA at 3599 s is still shown. In the deletion case, filing G1AA again on 7.01 deletes its
    // 20 m spot, which leaves G2AA alone on the band.
    const Case cases[] = {
        {"empty table", SpotTable(), {}},
        {"ages on the band",
         tableOf(
             {{"G1AA", 14.01f, 3700}, {"G2AA", 14.02f, 3600}, {"G3AA", 14.03f, 3599}, {"G4AA", 14.04f, 0}}),
         {"G4AA", "G3AA"}},
        {"other bands and edges are passed over, however old",
         tableOf({{"G1AA", 14.01f, 100},
                  {"F1AA", 7.01f, 7200},
                  {"F2AA", 14.f, 7200},
                  {"F3AA", 5.3f, 7200},
                  {"G2AA", 14.02f, 100}}),
         {"G2AA", "G1AA"}},
        {"a deleted spot is passed over",
         tableOf({{"G1AA", 14.01f, 100}, {"G2AA", 14.02f, 100}, {"G1AA", 7.01f, 50}}),
         {"G2AA"}},
        {"a spot received after now is fresh", tableOf({{"G1AA", 14.01f, -600}}), {"G1AA"}},
    };
    for (const Case& c : cases) {
        const std::vector<ShownSpot> shown = bandMapSpots(c.table, bandMapScale("20", c.table), kNoon, 0);
        EXPECT_EQ(calls(c.table, shown), c.shown) << c.name;
    }
}

TEST(BandMapSpots, EachSpotCarriesItsPlaceColourLabelAndTooltip) {
    const SpotTable table =
        tableOf({{"DL1ABC", 14.02f, 1800}, {"F5XYZ", 14.03f, 600}, {"G3AAA", 14.025f, 0}});
    // With five hours added, a spot received at noon reads 17:00:00, and one received 1800 s
    // earlier reads 16:30:00.
    const std::vector<ShownSpot> shown = bandMapSpots(table, bandMapScale("20", table), kNoon, 5);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].slot, 49);
    EXPECT_NEAR(shown[0].along, 0.5, 1e-4);
    EXPECT_EQ(shown[0].color, SpotAgeColors::Fresh);
    EXPECT_EQ(shown[0].caption, "G3");
    EXPECT_EQ(shown[0].tooltip, "G3AAA  14.025  17:00:00");
    // The scale runs from 14.019 to 14.031, so 14.030 lies 0.011 of 0.012 along it.
    EXPECT_NEAR(shown[1].along, 11.0 / 12, 1e-4);
    EXPECT_EQ(shown[1].color, SpotAgeColors::Recent);
    EXPECT_NEAR(shown[2].along, 1.0 / 12, 1e-4);
    EXPECT_EQ(shown[2].color, SpotAgeColors::Older);
    EXPECT_EQ(shown[2].tooltip, "DL1ABC  14.020  16:30:00");
}

TEST(SpectrumMapSpots, ShowsEveryStripsSpotsAndStopsAtTheFirstSlotAnHourOld) {
    struct Case {
        const char* name;
        SpotTable table;
        QStringList shown;
    };
    // A deleted spot keeps its reception time. In the last case the deleted G1AA, 3650 s old,
    // therefore ends the walk, and G9AA below it is not shown though it is only 100 s old. In the
    // second case F1AA does the same from a frequency that is on no strip.
    const Case cases[] = {
        {"fewer than fifty spots: the first never used slot ends the walk",
         tableOf({{"G1AA", 1.85f, 10}, {"G2AA", 14.02f, 10}, {"G3AA", 146.5f, 10}}),
         {"G3AA", "G2AA", "G1AA"}},
        {"a spot on no strip is not shown but its age counts",
         tableOf({{"G1AA", 14.01f, 100}, {"F1AA", 5.3f, 3600}, {"G2AA", 5.3f, 100}, {"G3AA", 21.1f, 100}}),
         {"G3AA"}},
        {"a deleted spot younger than an hour is passed over",
         tableOf({{"G1AA", 14.01f, 100}, {"G2AA", 7.01f, 100}, {"G1AA", 21.01f, 100}}),
         {"G1AA", "G2AA"}},
        {"a deleted spot an hour old ends the walk",
         tableOf({{"G9AA", 28.5f, 100}, {"G1AA", 14.01f, 3650}, {"G2AA", 7.01f, 100}, {"G1AA", 21.01f, 100}}),
         {"G1AA", "G2AA"}},
    };
    for (const Case& c : cases) {
        const std::vector<ShownSpot> shown = spectrumMapSpots(c.table, stripScales(c.table), kNoon, 0);
        EXPECT_EQ(calls(c.table, shown), c.shown) << c.name;
    }
}

TEST(SpectrumMapSpots, EachSpotStandsOnItsStripAgainstTheShownEdges) {
    const SpotTable table =
        tableOf({{"DL1ABC", 14.02f, 0}, {"F5XYZ", 14.03f, 0}, {"G3AAA", 14.025f, 0}, {"JA1XX", 1.9f, 0}});
    const std::vector<ShownSpot> shown = spectrumMapSpots(table, stripScales(table), kNoon, 0);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].strip, 0);
    // 1.9 is the only spot on its strip, so the strip keeps its full range of 1.8 to 2.0 and the
    // spot stands in the middle.
    EXPECT_NEAR(shown[0].along, 0.5, 1e-6);
    EXPECT_EQ(shown[1].strip, 4);
    EXPECT_NEAR(shown[1].along, 0.5, 1e-4);
    // The last entry is DL1ABC, the first one filed: 14.020 on a strip narrowed to 14.019 to
    // 14.031.
    EXPECT_NEAR(shown[3].along, 1.0 / 12, 1e-4);
}
