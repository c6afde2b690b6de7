/*
 * Checks the table of received spots, kept as parallel arrays in which one index stands for one
 * spot. Filing moves the spots down by one slot and puts the new one in slot 49, so that the
 * oldest falls out at slot 0. A spot is deleted by setting its frequency to 0, while its other
 * fields stay; filing a call again does this to an earlier spot of the same call. Ages are worked
 * out from a time the caller passes in, which lets the tests use a fixed noon.
 */
#include <gtest/gtest.h>

#include "spots/SpotTable.h"

namespace {

const QDateTime kNoon(QDate(2026, 2, 21), QTime(12, 0, 0), Qt::UTC);

// The calls of slots 45..49, oldest first, with "-" for a deleted spot.
QStringList newestFive(const SpotTable& t) {
    // A slot that was never filled has frequency 0 as well, so it also reads "-".
    QStringList calls;
    for (int i = 45; i < SpotTable::kUsedSlots; ++i)
        calls << (t.SpotFreq[size_t(i)] == 0 ? QStringLiteral("-") : t.SpotCall[size_t(i)]);
    return calls;
}

}  // namespace

TEST(SpotTable, StartsEmptyAndNeverReceived) {
    const SpotTable t;
    for (int i = 0; i < SpotTable::kSlotCount; ++i) {
        EXPECT_TRUE(t.SpotCall[size_t(i)].isEmpty());
        EXPECT_EQ(t.SpotFreq[size_t(i)], 0.0f);
        // An unfilled slot must already count as at least an hour old, or it could pass for a
        // fresh spot.
        EXPECT_GE(t.ageSeconds(i, kNoon), 3600);
    }
}

TEST(SpotTable, NewestSpotGoesToSlot49AndTheOthersMoveDown) {
    SpotTable t;
    t.file("DL1ABC", 14.025f, kNoon);
    t.file("G3XYZ", 7.005f, kNoon.addSecs(30));
    EXPECT_EQ(t.SpotCall[49], "G3XYZ");
    EXPECT_FLOAT_EQ(t.SpotFreq[49], 7.005f);
    EXPECT_EQ(t.SpotTime[49], kNoon.addSecs(30));
    // In both labels here the call is cut after its digit: G3XYZ gives "G3" and DL1ABC gives
    // "DL1".
    EXPECT_EQ(t.SpotLabel[49], "G3");
    EXPECT_EQ(t.SpotCall[48], "DL1ABC");
    EXPECT_FLOAT_EQ(t.SpotFreq[48], 14.025f);
    EXPECT_EQ(t.SpotTime[48], kNoon);
    EXPECT_EQ(t.SpotLabel[48], "DL1");
    // Slots 50 and 51 exist in the arrays but lie past the used ones, and filing must leave them
    // empty.
    EXPECT_TRUE(t.SpotCall[50].isEmpty());
    EXPECT_TRUE(t.SpotCall[51].isEmpty());
}

TEST(SpotTable, TheFiftyFirstSpotPushesTheOldestOut) {
    SpotTable t;
    // The calls run from K0AA to K50AA. After 51 spots, slot i holds number i + 1, so K0AA is gone
    // and K1AA is the oldest.
    for (int n = 0; n < 51; ++n)
        t.file(QStringLiteral("K%1AA").arg(n), 14.0f + n / 1000.0f, kNoon.addSecs(n));
    EXPECT_EQ(t.SpotCall[0], "K1AA");
    EXPECT_EQ(t.SpotCall[49], "K50AA");
    EXPECT_TRUE(t.SpotCall[50].isEmpty());
}

TEST(SpotTable, AnOlderSpotOfTheSameCallIsDeletedOnce) {
    struct Case {
        const char* name;
        std::vector<const char*> calls;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"second spot deletes the first", {"DL1ABC", "G3XYZ", "dl1abc"}, {"", "", "-", "G3XYZ", "dl1abc"}},
        {"a third spot deletes only the second",
         {"DL1ABC", "DL1ABC", "DL1ABC"},
         {"", "", "-", "-", "DL1ABC"}},
        {"other calls stay", {"DL1ABC", "G3XYZ", "F5AB"}, {"", "", "DL1ABC", "G3XYZ", "F5AB"}},
    };
    for (const Case& c : cases) {
        SpotTable t;
        for (const char* call : c.calls) t.file(QLatin1String(call), 14.025f, kNoon);
        // The cases write "" for a slot never filled and "-" for a deleted spot, but newestFive()
        // gives "-" for both, so the empty ones are changed before comparing.
        QStringList expected = c.expected;
        for (QString& e : expected)
            if (e.isEmpty()) e = QStringLiteral("-");
        EXPECT_EQ(newestFive(t), expected) << c.name;
    }
}

TEST(SpotTable, ADeletedSpotKeepsItsCallTimeAndLabel) {
    SpotTable t;
    t.file("DL1ABC", 14.025f, kNoon);
    t.file("DL1ABC", 14.030f, kNoon.addSecs(60));
    // The first spot was moved from slot 49 to 48 by the second and has lost its frequency there.
    EXPECT_EQ(t.SpotFreq[48], 0.0f);
    EXPECT_EQ(t.SpotCall[48], "DL1ABC");
    EXPECT_EQ(t.SpotTime[48], kNoon);
    EXPECT_EQ(t.SpotLabel[48], "DL1");
}

TEST(SpotTable, TheSameCallIsFoundEvenInTheOldestSlot) {
    SpotTable t;
    t.file("DL1ABC", 14.025f, kNoon);
    // These 48 spots move DL1ABC from slot 49 down to slot 1, so the next filing brings it to slot
    // 0, the last place where it can still be found.
    for (int n = 0; n < 48; ++n) t.file(QStringLiteral("K%1AA").arg(n), 7.0f, kNoon);
    ASSERT_EQ(t.SpotCall[1], "DL1ABC");
    t.file("DL1ABC", 14.030f, kNoon);  // the old spot moves to slot 0 and is found there
    EXPECT_EQ(t.SpotCall[0], "DL1ABC");
    EXPECT_EQ(t.SpotFreq[0], 0.0f);
    EXPECT_FLOAT_EQ(t.SpotFreq[49], 14.030f);
}

TEST(SpotTable, AClickDeletesOnlyTheFrequency) {
    SpotTable t;
    t.file("DL1ABC", 14.025f, kNoon);
    // Deleting by slot clears the frequency without closing the gap, so the indexes of the other
    // spots stay valid.
    t.deleteSpot(49);
    EXPECT_EQ(t.SpotFreq[49], 0.0f);
    EXPECT_EQ(t.SpotCall[49], "DL1ABC");
}

TEST(SpotTable, AgeInWholeSeconds) {
    SpotTable t;
    t.file("DL1ABC", 14.025f, kNoon);
    EXPECT_EQ(t.ageSeconds(49, kNoon.addSecs(599)), 599);
    EXPECT_EQ(t.ageSeconds(49, kNoon.addSecs(3600)), 3600);
    // The age is a signed difference and is not raised to zero.
    EXPECT_EQ(t.ageSeconds(49, kNoon.addSecs(-5)), -5);  // the clock was set back
}
