/*
 * Checks how dates and times typed for contacts entered after the contest are brought into the
 * form of the log. A time takes two steps: the colon is put in first, then the result is parsed.
 * Unreadable input gives no value, which the tests compare as an empty text.
 */
#include <gtest/gtest.h>

#include "logging/PostContest.h"

TEST(PostContest, DatesReadYearFirstOrMonthFirst) {
    struct Case {
        const char* typed;
        const char* date;
    };
    // The year needs four digits, so 12/2/18 is refused as ambiguous, and 2012/02/30 because there
    // is no such day.
    for (Case c :
         {Case{"2012/02/18", "2012/02/18"}, Case{"2012/2/8", "2012/02/08"}, Case{"2/18/2012", "2012/02/18"},
          Case{"2012/02/30", ""}, Case{"12/2/18", ""}, Case{"20120218", ""}, Case{"", ""}}) {
        EXPECT_EQ(postContestDate(c.typed).value_or(QString()), QString(c.date)) << c.typed;
    }
}

TEST(PostContest, TimesOfThreeOrFourDigitsGetTheirColonAndTwoDigitHours) {
    struct Case {
        const char* typed;
        const char* withColon;
        const char* time;
    };
    // 930 becomes 9:30 and then 09:30. The colon step looks only at the number of digits, so 2460
    // still becomes 24:60 and is refused by the second step.
    for (Case c :
         {Case{"1234", "12:34", "12:34"}, Case{"930", "9:30", "09:30"}, Case{"9:30", "9:30", "09:30"},
          Case{"12", "12", ""}, Case{"5", "5", ""}, Case{"2460", "24:60", ""}, Case{"2400", "24:00", ""},
          Case{"12345", "12345", ""}, Case{"", "", ""}}) {
        const QString withColon = withTimeColon(c.typed);
        EXPECT_EQ(withColon, QString(c.withColon)) << c.typed;
        EXPECT_EQ(postContestTime(withColon).value_or(QString()), QString(c.time)) << c.typed;
    }
}
