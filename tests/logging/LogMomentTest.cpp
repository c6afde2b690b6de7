/*
 * Feeds the log's date and time texts through the parsers, accepted and refused forms side by side
 * in one table, then checks that logMoment joins both into one UTC moment.
 */
#include <gtest/gtest.h>

#include "logging/LogMoment.h"

TEST(LogMoment, ReadsTheDatesTheLogHolds) {
    struct Case {
        const char* text;
        QDate date;  // invalid when the text is no date
    };
    // The year may stand first or last, but both separators must match. 2026/02/30 has the right
    // shape and is refused because no such day exists.
    for (const Case& c :
         {Case{"2026/02/21", QDate(2026, 2, 21)}, Case{" 2026/2/1 ", QDate(2026, 2, 1)},
          Case{"2026-02-21", QDate(2026, 2, 21)}, Case{"02/21/2026", QDate(2026, 2, 21)},
          Case{"2026/02/30", QDate()}, Case{"2026/02", QDate()}, Case{"2026/02/21/1", QDate()},
          Case{"2026/0a/21", QDate()}, Case{"20260/02/21", QDate()}, Case{"21/02/26", QDate()},
          Case{"2026//21", QDate()}, Case{"", QDate()}, Case{"2026/02-21", QDate()}}) {
        const auto date = parseLogDate(QString::fromLatin1(c.text));
        // A refused text becomes an invalid QDate, which equals the QDate() in the table.
        EXPECT_EQ(date.value_or(QDate()), c.date) << c.text;
    }
}

TEST(LogMoment, ReadsTheTimesTheLogHolds) {
    struct Case {
        const char* text;
        QTime time;  // invalid when the text is no time
    };
    for (const Case& c :
         {Case{"12:05:30", QTime(12, 5, 30)}, Case{"9:42:17", QTime(9, 42, 17)}, Case{"12:01", QTime(12, 1)},
          Case{" 23:59:59 ", QTime(23, 59, 59)}, Case{"24:00:00", QTime()}, Case{"12:5:00", QTime(12, 5)},
          Case{"12:005:00", QTime()}, Case{"12:05:300", QTime()}, Case{"12", QTime()},
          Case{"12:05:30:00", QTime()}, Case{"-5", QTime()}, Case{"", QTime()}, Case{"12:0x", QTime()}}) {
        // Seconds may be left out and count as zero, so "12:01" reads as 12:01:00.
        const auto time = parseLogTime(QString::fromLatin1(c.text));
        EXPECT_EQ(time.value_or(QTime()), c.time) << c.text;
    }
    EXPECT_EQ(logMoment("2026/02/21", "12:00:00"), QDateTime(QDate(2026, 2, 21), QTime(12, 0), Qt::UTC));
    // One unreadable half is enough to give no moment.
    EXPECT_FALSE(logMoment("2026/02/21", "noon"));
}
