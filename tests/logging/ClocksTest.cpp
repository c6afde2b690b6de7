/*
 * Drives the station panel's clocks, its operating-time counter and its log on/off button against
 * a clock that the tests set by hand. The usual order is to move the test clock, call tickClocks
 * and then read the labels, since the shown time and the running total are brought up to date by a
 * tick. Logging on starts counting from the stored total, and logging off writes the total to the
 * preferences file, which savedSeconds reads back from disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "shell/MainWindow.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using namespace std::chrono_literals;

namespace {

// Local times are labelled as UTC so that the host's time zone and its daylight saving changes
// cannot shift the arithmetic.
QDateTime local(int h, int m, int s, QDate date = QDate(2012, 2, 18)) {
    return QDateTime(date, QTime(h, m, s), Qt::UTC);
}

// A main window without its start-up, shown so that the focus can be watched.
struct Clocks {
    TestApp t;
    MainWindow form{*t.app};
    Clocks() {
        // hasFocus is true only in an active window, so the focus checks depend on this wait.
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    EntryState& entry() { return t.app->entry; }
    // Reads the file and not the preferences in memory, so a total that was updated but not
    // written shows up as a difference.
    float savedSeconds() const {
        StationPreferences p;
        EXPECT_TRUE(readStationPreferences(t.work("TarnelPrf.txt"), p));
        return p.OperatingSeconds;
    }
};

}  // namespace

TEST(Clocks, TheUtcClockIsTheLocalClockPlusTheOffset) {
    struct Case {
        float offset;
        QDateTime local;
        const char* utc;
    };
    // Half-hour offsets count too: 09:15:59 with -3.5 gives 05:45:59. A sum past midnight wraps,
    // so 21:30 plus 5 hours reads 02:30.
    for (auto [offset, now, utc] :
         {Case{5, local(21, 30, 0), "02:30:00"}, Case{5.5f, local(21, 30, 0), "03:00:00"},
          Case{-8, local(3, 0, 0), "19:00:00"}, Case{0, local(0, 0, 5), "00:00:05"},
          Case{-3.5f, local(9, 15, 59), "05:45:59"}}) {
        Clocks c;
        c.t.app->prefs.UtcOffsetHours = offset;
        c.t.clock.set(now);
        c.form.stationPanel().tickClocks();
        EXPECT_EQ(c.form.stationPanel().utcClock->text(), utc) << offset;
    }
}

TEST(Clocks, TheLocalClockShowsTwelveHoursWithItsDesignatorBeside) {
    struct Case {
        QDateTime local;
        const char* time;
        const char* designator;
    };
    // Both ends of the twelve-hour clock are covered: hour 0 reads 12 AM and hour 12 reads 12 PM.
    // Hours of one digit have no leading zero.
    for (auto [now, time, designator] :
         {Case{local(15, 15, 0), "3:15:00", "PM"}, Case{local(0, 5, 9), "12:05:09", "AM"},
          Case{local(9, 0, 0), "9:00:00", "AM"}, Case{local(12, 0, 0), "12:00:00", "PM"},
          Case{local(23, 59, 59), "11:59:59", "PM"}}) {
        Clocks c;
        c.t.clock.set(now);
        c.form.stationPanel().tickClocks();
        EXPECT_EQ(c.form.stationPanel().localClock->text(), time);
        EXPECT_EQ(c.form.stationPanel().localClockAmPm->text(), designator);
    }
}

TEST(Clocks, TimeOnCountsFromTheStoredTotalAndTimeOffStoresIt) {
    Clocks c;
    c.t.app->prefs.OperatingSeconds = 3600;
    c.t.app->prefs.UtcOffsetHours = 5;
    c.t.clock.set(local(21, 28, 30));
    c.form.stationPanel().logOnButton->click();
    EXPECT_TRUE(c.entry().LoggedOn);
    EXPECT_EQ(c.form.stationPanel().logOnButton->text(), "&Log \"Time Off\"");
    EXPECT_EQ(c.form.entryLine().statusLine->text(), " ");
    EXPECT_TRUE(c.form.entryLine().callSign->hasFocus());

    // 90 seconds on top of the stored 3600 make 3690, shown as 01:01:30, and bring the local clock
    // to 21:30:00.
    c.t.clock.advance(90s);
    c.form.stationPanel().tickClocks();
    EXPECT_EQ(c.form.stationPanel().operatingTime->text(), "01:01:30");
    // No tick follows this step, so the extra 400 ms must not appear in the stored total.
    c.t.clock.advance(400ms);
    c.form.stationPanel().logOnButton->click();
    EXPECT_FALSE(c.entry().LoggedOn);
    EXPECT_EQ(c.form.stationPanel().logOnButton->text(), "&Log \"Time On\"");
    EXPECT_EQ(c.t.app->prefs.OperatingSeconds, 3690.f) << "the value of the last tick";
    EXPECT_EQ(c.savedSeconds(), 3690.f);
    // 21:30:00 local is the next day's 02:30:00 UTC.
    EXPECT_EQ(c.form.entryLine().statusLine->text(),
              "Logged Off at " + QLocale().toString(QDate(2012, 2, 19), QLocale::ShortFormat) + " 02:30:00");
    EXPECT_TRUE(c.form.entryLine().callSign->hasFocus());

    c.t.clock.advance(3600s);
    c.form.stationPanel().tickClocks();
    EXPECT_EQ(c.form.stationPanel().operatingTime->text(), "01:01:30")
        << "logged off: the display stands still";
}

TEST(Clocks, TheOperatingTimeShowsTwoDigitsAPartAndNeverANegativeTime) {
    struct Case {
        float stored;
        std::chrono::seconds sinceTimeOn;
        const char* shown;
    };
    // Hours are shown modulo 100: 360061 s is 100 h 1 min 1 s and reads 00:01:01, while 123 h plus
    // one more reads 24:00:00. If the clock is set back, 30 - 100 = -70 s is shown without its
    // sign as 00:01:10.
    for (auto [stored, since, shown] : {Case{0, 59s, "00:00:59"}, Case{360000 + 61, 0s, "00:01:01"},
                                        Case{3600 * 123, 3600s, "24:00:00"}, Case{30, -100s, "00:01:10"}}) {
        Clocks c;
        c.t.app->prefs.OperatingSeconds = stored;
        c.form.stationPanel().toggleLogOn();
        c.t.clock.set(c.t.clock.now().addSecs(since.count()));
        c.form.stationPanel().tickClocks();
        EXPECT_EQ(c.form.stationPanel().operatingTime->text(), shown) << stored;
    }
}

TEST(Clocks, TheTotalStoredAtTimeOffIsShownAtTheNextStart) {
    QString prefs;
    {
        StartedApp first;
        first.start();
        MainWindow* main = first.app.loaded<MainWindow>();
        ASSERT_NE(main, nullptr);
        main->stationPanel().toggleLogOn();
        first.t.clock.advance(125s);
        // The tick has to come before logging off, because the total that gets stored is the one
        // from the last tick.
        main->stationPanel().tickClocks();
        main->stationPanel().toggleLogOn();
        QFile file(first.work + "/TarnelPrf.txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The contents are carried over in a string, as the first application is destroyed at the
        // end of this block and the next one has its own work folder.
        prefs = QString::fromLatin1(file.readAll());
    }
    StartedApp next;
    ASSERT_TRUE(TextFiles::writeBytes(next.work + "/TarnelPrf.txt", prefs.toLatin1()));
    next.start();
    MainWindow* main = next.app.loaded<MainWindow>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(next.app.prefs.OperatingSeconds, 125.f);
    EXPECT_EQ(main->stationPanel().operatingTime->text(), "00:02:05");
}

TEST(Clocks, ATotalThatCannotBeSavedAtTimeOffIsSaid) {
    Clocks c;
    // A directory with the name of the preferences file makes the save fail.
    ASSERT_TRUE(QDir().mkdir(c.t.work("TarnelPrf.txt")));
    c.form.stationPanel().toggleLogOn();
    c.t.clock.advance(60s);
    c.form.stationPanel().tickClocks();
    c.form.stationPanel().toggleLogOn();
    EXPECT_EQ(c.t.prompter.titles(), QStringList{"Unable to save preferences."});
    EXPECT_TRUE(c.t.prompter.texts().value(0).startsWith("The operating time could not be saved.  "));
    // A failed save does not keep the operator logged on, and the total stays in memory.
    EXPECT_FALSE(c.entry().LoggedOn);
    EXPECT_EQ(c.t.app->prefs.OperatingSeconds, 60.f) << "kept for the next save";
}
