/*
 * Checks the helpers behind editing a contact: turning typed dates and times into their stored
 * form, finding other rows with the same call and band, and locating a contact again after the log
 * has changed. Rows are numbered from 1, and 0 stands for no row. The functions work on a plain
 * LogArrays, so no window or database is needed.
 */
#include "logging/ContactEdit.h"

#include <gtest/gtest.h>

#include "support/LogFixture.h"

using LogFixture::row;

TEST(ContactEdit, DatesAndTimesAreStoredInTheLogsForms) {
    struct Case {
        const char* typed;
        const char* date;  // nullptr: not a date
        const char* time;  // nullptr: not a time
    };
    // Dates may be typed year first or month first and are padded to full width. A time typed
    // without seconds is stored without them: 7:30 becomes 07:30, not 07:30:00.
    for (Case c :
         {Case{"2026/02/21", "2026/02/21", nullptr}, Case{"2026/2/3", "2026/02/03", nullptr},
          Case{"2/21/2026", "2026/02/21", nullptr}, Case{"2026/02/30", nullptr, nullptr},
          Case{"2026/02", nullptr, nullptr}, Case{"", nullptr, nullptr},
          Case{"12:05:09", nullptr, "12:05:09"}, Case{"1:5:9", nullptr, "01:05:09"},
          Case{"12:05", nullptr, "12:05"}, Case{"7:30", nullptr, "07:30"}, Case{"24:00", nullptr, nullptr},
          Case{"12:60", nullptr, nullptr}, Case{"12", nullptr, nullptr}, Case{"12:05:", nullptr, nullptr}}) {
        const auto date = ContactEdit::storedDate(c.typed);
        const auto time = ContactEdit::storedTime(c.typed);
        // A dash stands for "rejected" on both sides, so an unexpected acceptance fails as well.
        EXPECT_EQ(date.value_or("-"), c.date ? c.date : "-") << c.typed;
        EXPECT_EQ(time.value_or("-"), c.time ? c.time : "-") << c.typed;
    }
}

TEST(ContactEdit, DuplicatesAreTheOtherRowsOfTheCallOnTheBand) {
    LogArrays log;
    log.rows = {row("DL1A", "Germany", "20"), row("DL1A", "Germany", "40", "2026/02/21", "13:00:00"),
                row("DL1A", "Germany", "40", "2026/02/21", "14:00:00"), row("dl1a", "Germany", "40"),
                row("DL1A", "Germany", "15")};
    // Row 1 is on 20 and is asked about as if it were moving to 40, so both DL1A rows on 40 are
    // reported.
    EXPECT_EQ(ContactEdit::duplicateRows(log, 1, "DL1A", "40"), (std::vector<int>{2, 3})) << "case counts";
    EXPECT_EQ(ContactEdit::duplicateRows(log, 2, "DL1A", "40"), std::vector<int>{3});
    EXPECT_EQ(ContactEdit::duplicateRows(log, 1, "DL1A", "20"), std::vector<int>{});
    // Row 0 excludes nothing, as for a contact that is not in the log yet.
    EXPECT_EQ(ContactEdit::duplicateRows(log, 0, "DL1A", "20"), std::vector<int>{1});
}

TEST(ContactEdit, FindsTheContactWhereItNowStands) {
    LogArrays log;
    const LogRow a = row("DL1A", "Germany", "20", "2026/02/21", "12:00:00");
    const LogRow b = row("OH1B", "Finland", "20", "2026/02/21", "12:05:00");
    log.rows = {a, b};
    EXPECT_EQ(ContactEdit::currentRow(log, 2, b), 2);
    log.rows = {row("G3C", "England", "20", "2026/02/21", "11:00:00"), a, b};
    EXPECT_EQ(ContactEdit::currentRow(log, 2, b), 3) << "moved by an earlier contact";
    // Both rows match by value, so the row number passed in decides between them.
    log.rows = {b, b};
    EXPECT_EQ(ContactEdit::currentRow(log, 2, b), 2) << "the same contact logged twice: the chosen one";
    log.rows = {a};
    EXPECT_EQ(ContactEdit::currentRow(log, 2, b), 0) << "gone";
}
