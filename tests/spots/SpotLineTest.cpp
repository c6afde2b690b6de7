/*
 * Checks how a cluster line is cut by column into frequency, call and record, how a spot line is
 * recognised, and the two text helpers for trimming and for taking the first line. Lines that end
 * early must give short or empty fields.
 */
#include <gtest/gtest.h>

#include "ClusterLines.h"
#include "platform/PlainChars.h"
#include "spots/SpotLine.h"

TEST(SpotLine, TakesTheFieldsFromTheirColumns) {
    struct Case {
        QString line;
        const char* frequency;
        const char* call;
        const char* record;
    };
    const QString usual = clusterLine("K1ABC", "14025.0", "DL1ABC");
    // In the lines written out here the frequency starts at offset 17 and the call at offset 26,
    // both counted from the "D" of the marker.
    for (const Case& c : {
             Case{usual, "14025.0", "DL1ABC", ""},
             Case{clusterLine("W3LPL", "1830.5", "VP2E/K1ABC/P"), "1830.5", "VP2E/K1ABC/P", ""},
             Case{"DX de K1ABC:", "", "", "de K1ABC:"},  // fewer than 16 characters: no frequency
             Case{"DX", "", "", ""},
             Case{"DX de K1ABC:     14025.0  DL1A", "14025.0", "DL1A", "de K1ABC:     14025.0  DL1A"},
             // A payload whose first line ends inside the call's columns: the call ends with it.
             Case{"DX de K1ABC:     14025.0  K1\r\nABC next line", "14025.0", "K1", ""},
         }) {
        const SpotLine spot = SpotLine::of(c.line);
        EXPECT_EQ(spot.frequency, QLatin1String(c.frequency)) << c.line.toStdString();
        EXPECT_EQ(spot.call, QLatin1String(c.call)) << c.line.toStdString();
        // An empty record in a case means that it is not compared, not that it should be empty.
        if (*c.record) {
            EXPECT_EQ(spot.record, QLatin1String(c.record)) << c.line.toStdString();
        }
    }
    EXPECT_EQ(SpotLine::of(usual).record, usual.mid(3));
}

TEST(SpotLine, ASpotLineBeginsWithDxInAnyCase) {
    // The two letters are enough, with nothing after them, but they must be the first two.
    for (const char* line : {"DX de K1ABC", "dx de", "Dx"}) EXPECT_TRUE(SpotLine::isSpot(line)) << line;
    for (const char* line : {" DX de", "To ALL de K1ABC", "D", ""})
        EXPECT_FALSE(SpotLine::isSpot(line)) << line;
}

TEST(SpotLine, TrimmingTakesSpacesOnly) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    // Tabs and line ends stay, unlike with QString::trimmed().
    EXPECT_EQ(trimSpaces("\ta\r\n"), "\ta\r\n");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(firstLine("one\r\ntwo"), "one");
    EXPECT_EQ(firstLine("one\ntwo"), "one");
    EXPECT_EQ(firstLine("one"), "one");
}
