/*
 * Checks the steps a new contact passes on its way into the log: the UTC stamp, the room check and
 * the two row forms. The same contact yields one row for the database table and one for the log in
 * memory, and they differ in how the call is trimmed. The rest is plain value tests without a
 * window or a database.
 */
#include <gtest/gtest.h>

#include "logging/BandScore.h"
#include "logging/NewContact.h"

TEST(NewContact, TheTableKeepsTheCallAsTypedTheLogTrimsItAndBothTrimTheCountry) {
    const NewContact contact{" DL1ABC ",   "599",      "100", "579", " Germany ",
                             "2012/02/19", "02:30:10", "20",  "2"};
    EXPECT_EQ(contact.tableRow().calls, " DL1ABC ");
    EXPECT_EQ(contact.tableRow().countryworked, "Germany");
    const LogRow memory = contact.memoryRow();
    EXPECT_EQ(memory.calls, "DL1ABC");
    EXPECT_EQ(memory.countryworked, "Germany");
    EXPECT_EQ(memory.rsts, "579");
    EXPECT_EQ(memory.trn, "2");
}

TEST(NewContact, UtcDateAndTimeComeFromOneReadingOfTheClock) {
    struct Case {
        QTime local;
        float offset;
        const char* date;
        const char* time;
    };
    // The offset in hours is added to the local time and the date follows: 21:30:10.900 plus 5 is
    // 02:30:10 on the 19th, the fraction cut and not rounded. With -5.5, 00:30 becomes 19:00 on
    // the 17th.
    for (Case c : {Case{QTime(21, 30, 10, 900), 5, "2012/02/19", "02:30:10"},
                   Case{QTime(23, 59, 59), 0, "2012/02/18", "23:59:59"},
                   Case{QTime(18, 59, 59), 5, "2012/02/18", "23:59:59"},
                   Case{QTime(19, 0, 0), 5, "2012/02/19", "00:00:00"},
                   Case{QTime(0, 30, 0), -5.5f, "2012/02/17", "19:00:00"}}) {
        const ContactMoment m = contactMomentAt(QDateTime(QDate(2012, 2, 18), c.local, Qt::UTC), c.offset);
        EXPECT_EQ(m.date, QString(c.date)) << c.local.toString().toStdString();
        EXPECT_EQ(m.time, QString(c.time)) << c.local.toString().toStdString();
    }
}

TEST(NewContact, AFullLogOrAFullBandHasNoRoom) {
    LogArrays log;
    BandScores scores;
    EXPECT_TRUE(roomForContact(log, scores, "20", true));
    // Index 3 is the 20 band. Its full country list blocks only a contact that would add a
    // country.
    scores.bands[3].BandMultCount = BandScore::kCapacity;
    EXPECT_FALSE(roomForContact(log, scores, "20", true));
    EXPECT_TRUE(roomForContact(log, scores, "20", false)) << "a country already counted needs no slot";
    EXPECT_TRUE(roomForContact(log, scores, "6", true)) << "a band that is none of the six counts nothing";
    log.rows.resize(LogArrays::kCapacity);
    // The contact brings no new country, so only the row limit can refuse it.
    const Status full = roomForContact(log, scores, "40", false);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.description(), "The log is full (14000 contacts).  Contact NOT logged!");
}
