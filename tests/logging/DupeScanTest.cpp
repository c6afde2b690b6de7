/*
 * Checks the scans that look for earlier contacts with a call: the list of possible duplicates
 * shown while a call is typed, the test for a missing digit, and the search for a real duplicate
 * with its message. The logs are built in memory, without a database. The list object is kept
 * between calls in one test, because it has to follow a log that grows or is emptied and refilled.
 */
#include <gtest/gtest.h>

#include "logging/DupeScan.h"
#include "support/LogFixture.h"

using LogFixture::row;

namespace {

LogArrays logOf(std::vector<LogRow> rows) {
    LogArrays log;
    log.rows = std::move(rows);
    return log;
}

}  // namespace

TEST(PossibleDupes, ListsTheCallsOfTheBandThatBeginWithTheTextLatestFirst) {
    const LogArrays log =
        logOf({row("DL1ABC", "Germany", "20"), row("DL1ABD", "Germany", "40"), row("dl1abe", "Germany", "20"),
               row("DL2XX", "Germany", "20"), row("DL1ABF", "Germany", "20"), row("DL1AB", "Germany", "20"),
               row("ÄL1A", "Nowhere", "20")});
    PossibleDupes dupes;
    struct Case {
        const char* band;
        const char* typed;
        const char* list;
    };
    // Matching ignores letter case, also for Ä, but the list shows each call as it was logged. For
    // "DL1AB" on 20, DL1ABD is left out because it was logged on 40, and DL2XX because it begins
    // differently.
    for (Case c : {Case{"20", "DL1AB", "DL1AB DL1ABF dl1abe DL1ABC "}, Case{"20", "dl1abc", "DL1ABC "},
                   Case{"40", "DL1", "DL1ABD "}, Case{"20", "DL1ABX", ""}, Case{"15", "DL", ""},
                   Case{"20", "DL1ABCDEFGHIJKLMNOP", ""}, Case{"20", "äl", "ÄL1A "}}) {
        EXPECT_EQ(dupes.list(log, QString::fromUtf8(c.band), QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.list))
            << c.band << " " << c.typed;
    }
}

TEST(PossibleDupes, StopsAtTheMatchThatTakesTheListPastOneHundredCharacters) {
    std::vector<LogRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(row(QString("K1X%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData(), "USA", "20"));
    const QString list = PossibleDupes().list(logOf(rows), "20", "K1");
    // Each call and its space take 6 characters: the 17th match passes 100 and is the last one kept.
    EXPECT_EQ(list.size(), 17 * 6);
    // The scan starts at the oldest row and puts each match in front of the earlier ones. It
    // therefore stops at K1X16, with 16 * 6 = 96 still under the limit and 17 * 6 = 102 over it,
    // and the newer K1X17 to K1X39 are not listed.
    EXPECT_TRUE(list.startsWith("K1X16 K1X15 ")) << list.toStdString();
    EXPECT_TRUE(list.endsWith("K1X00 "));
}

TEST(PossibleDupes, FollowsAppendedRowsAndNoticesAReload) {
    LogArrays log = logOf({row("DL1ABC", "Germany", "20")});
    PossibleDupes dupes;
    EXPECT_EQ(dupes.list(log, "20", "DL"), "DL1ABC ");
    log.rows.push_back(row("DL2ABC", "Germany", "20"));
    EXPECT_EQ(dupes.list(log, "20", "DL"), "DL2ABC DL1ABC ");
    // A reload empties the log and fills it afresh, here with as many rows as before.
    log.clear();
    // Two rows before and two after: a row count alone could not reveal that the contents changed.
    log.rows = {row("F5AAA", "France", "20"), row("DL9XX", "Germany", "20")};
    EXPECT_EQ(dupes.list(log, "20", "DL"), "DL9XX ");
    log.clear();
    EXPECT_EQ(dupes.list(log, "20", "DL"), "");
}

TEST(DupeScan, ACallLacksItsDigitWhenNeitherSecondNorThirdCharacterIsOne) {
    struct Case {
        const char* call;
        bool lacks;
    };
    // A digit in first place does not count, so "1AB" lacks one. A slash in second place passes
    // like a digit, while a full stop does not.
    for (Case c : {Case{"DLA", true}, Case{"DL1", false}, Case{"K1A", false}, Case{"K/A", false},
                   Case{"1AB", true}, Case{"W.A", true}}) {
        EXPECT_EQ(lacksEarlyDigit(c.call), c.lacks) << c.call;
    }
}

TEST(DupeScan, TheDuplicateIsTheFirstRowOfTheCallOnTheBand) {
    const std::vector<LogRow> rows = {row("DL1ABC", "Germany", "40", "2012/02/17", "10:00:00"),
                                      row("dl1abc", "Germany", "20", "2012/02/18", "14:22:05"),
                                      row("DL1ABC", "Germany", "20", "2012/02/19", "01:00:00")};
    // The first row has the call but is on 40, so the second is found, although its call is in
    // small letters. The message turns its date from year/month/day to month/day/year.
    const LogRow* dupe = findDuplicate(rows, "DL1ABC", "20");
    ASSERT_NE(dupe, nullptr);
    EXPECT_EQ(duplicateMessage(*dupe), "Duplicate dl1abc 02/18/2012 14:22:05 ON 20");
    EXPECT_EQ(findDuplicate(rows, "DL1ABC", "15"), nullptr);
    LogRow odd = rows[0];
    // A date that cannot be read goes into the message unchanged.
    odd.flddate = "someday";
    EXPECT_EQ(duplicateMessage(odd), "Duplicate DL1ABC someday 10:00:00 ON 40");
}
