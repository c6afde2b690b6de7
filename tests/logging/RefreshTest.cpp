/*
 * Checks the periodic refresh that keeps a station's contact list in step with a log shared by
 * several stations, and the backup file it writes on every sixteenth tick. Tests call refreshTick
 * directly instead of waiting for the timer, and change the log file behind the application's back
 * to play another station. A tick loads a change at once, or marks it pending while a call is
 * being typed. The tests at the end cover the dialog that sets the interval between ticks and
 * saves it in the preferences.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "logging/BackupLog.h"
#include "logging/LogDatabase.h"
#include "platform/TextFiles.h"
#include "platform/VbColor.h"
#include "shell/MainWindow.h"
#include "support/ChildProcess.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

using LogFixture::row;

namespace {

// A station's main window over a loaded shared log, without its start-up.
struct Station {
    TestApp t;
    QString path = t.work("TarnelLog.MDB");
    QString backup = t.work("BckUpLog.Dat");
    MainWindow form{*t.app};

    explicit Station(const std::vector<LogRow>& rows) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(shared().open(path, t.clock));
        // Loads the log once, so that a later tick finds a difference only if a test made one.
        EXPECT_TRUE(form.Worklist());
    }
    SharedLog& shared() { return t.app->sharedLog; }
    // The ticks counted towards the next backup come to `count`.
    void countTicksTo(int count) {
        while (shared().RefreshTicks() < count) shared().countRefreshTick();
    }
    QStringList calls() const {
        QStringList out;
        for (const LogRow& r : t.app->sharedLog.contacts().rows) out << r.calls;
        return out;
    }
    // This and the delete below work on the file by its path and not through the shared log, so
    // the application learns of the change only by polling.
    void otherInserts(const LogRow& r) const { LogFixture::insertByOtherStation(path, r); }
    void otherDeletes(const LogRow& r) const { LogFixture::deleteByOtherStation(path, r); }
    QByteArray backupBytes() const {
        QByteArray bytes;
        EXPECT_TRUE(TextFiles::readBytes(backup, bytes));
        return bytes;
    }
};

const LogRow kDL1A = row("DL1A", "Germany", "20", "2026/02/21", "12:00:00");
const LogRow kF5B = row("F5B", "France", "20", "2026/02/21", "12:10:00");
// Its time lies between the two above, so a load in time order must place it in the middle and not
// at the end.
const LogRow kOH1C = row("OH1C", "Finland", "40", "2026/02/21", "12:05:00");

}  // namespace

TEST(BackupLog, OneLineOfNineQuotedValuesPerContact) {
    LogArrays log;
    EXPECT_EQ(BackupLog::bytes(log), QByteArray());
    // Quotes inside a value are dropped, while a comma stays because the value is quoted: K"1Z
    // becomes K1Z. An accented letter is written as one byte, é as E9, and each line ends in CR
    // LF. The expected text is split after \xE9 because the d that follows would be read as
    // another hex digit.
    log.rows = {LogRow{"DL1A", "599", "100", "579", "Germany", "2026/02/21", "12:00:00", "20", "1"},
                LogRow{"K\"1Z", "5\"9", "", "599", "Fédération, \"X\"", "2026/02/21", "12:01:00", "40", "2"}};
    EXPECT_EQ(BackupLog::bytes(log),
              "\"DL1A\",\"599\",\"100\",\"579\",\"Germany\",\"2026/02/21\",\"12:00:00\",\"20\",\"1\"\r\n"
              "\"K1Z\",\"59\",\"\",\"599\",\"F\xE9"
              "d\xE9ration, X\",\"2026/02/21\",\"12:01:00\",\"40\",\"2\"\r\n");
}

TEST(Refresh, AnotherStationsInsertOrDeleteIsLoadedAtTheNextTick) {
    Station s({kDL1A, kF5B});
    s.otherInserts(kOH1C);
    s.form.refreshTick();
    // The row count rose from 2 to 3, and the whole log is loaded in time order, not just the new
    // row appended.
    EXPECT_EQ(s.calls(), (QStringList{"DL1A", "OH1C", "F5B"}));
    EXPECT_EQ(s.form.contactList().contacts->topLevelItemCount(), 3);
    EXPECT_EQ(s.shared().KnownRowCount(), 3);
    EXPECT_FALSE(s.shared().NetworkChangePending());

    s.otherDeletes(kDL1A);
    s.form.refreshTick();
    EXPECT_EQ(s.calls(), (QStringList{"OH1C", "F5B"}));
    EXPECT_TRUE(s.t.prompter.shown.empty());
}

TEST(Refresh, APendingChangeLoadsWhenTheEmptyCallFieldGetsTheFocus) {
    Station s({kDL1A});
    s.form.show();
    s.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form));
    s.form.refreshTimer.start();
    // Text in the call field holds the load back: the tick notes the change, but the list must not
    // move while the operator types.
    s.form.entryLine().callSign->setText("JA1");
    s.otherInserts(kF5B);
    s.form.refreshTick();
    ASSERT_TRUE(s.shared().NetworkChangePending());

    // The operator clears the entry from the list, which pauses the refresh, then returns to the call field.
    s.form.entryLine().callSign->clear();
    // The click stops the timer, so the load that follows can come only from the focus and not
    // from a tick.
    QTest::mouseClick(s.form.contactList().contacts->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(s.form.refreshTimer.isActive());
    EXPECT_EQ(s.calls(), QStringList{"DL1A"});
    // Focus on the empty call field does two things at once: it loads the pending change and
    // starts the timer again.
    s.form.entryLine().callSign->setFocus();
    EXPECT_EQ(s.calls(), (QStringList{"DL1A", "F5B"}));
    EXPECT_TRUE(s.form.refreshTimer.isActive());
}

TEST(Refresh, WhileCWIsSentTicksPollNothingButEverySixteenthWritesTheBackup) {
    Station s({kDL1A});
    // Not echoed: this main window was not reached through the application object.
    s.t.app->devices().cwKeying().setEchoOnMainWindow(false);
    // Keeps the CW send in progress for the rest of the test, so every tick below falls into it.
    s.t.holdCwSend("CQ TEST");
    s.otherInserts(kF5B);
    for (int tick = 1; tick <= 15; ++tick) s.form.refreshTick();
    EXPECT_FALSE(QFile::exists(s.backup));
    s.form.refreshTick();
    // The backup comes from the contacts in memory. F5B is in the file but was never polled, so it
    // is missing here.
    EXPECT_EQ(s.backupBytes(),
              "\"DL1A\",\"599\",\"100\",\"599\",\"Germany\",\"2026/02/21\",\"12:00:00\",\"20\",\"1\"\r\n");
    // Writing the backup starts the count again from zero.
    EXPECT_EQ(s.shared().RefreshTicks(), 0);
    EXPECT_EQ(s.shared().PolledRowCount(), 0) << "never counted";
    EXPECT_EQ(s.calls(), QStringList{"DL1A"});
}

TEST(Refresh, AnEmptyLogGivesAnEmptyBackup) {
    Station s({});
    // Old content shows whether the file is really emptied; a skipped write would leave it in
    // place.
    TextFiles::writeBytes(s.backup, "old\r\n");
    s.form.WriteBackupLog();
    EXPECT_EQ(s.backupBytes(), QByteArray());
}

TEST(Refresh, AnUnreachableLogLeavesTheBackupAloneAndSaysSoOncePerTick) {
    Station s({kDL1A, kF5B});
    s.form.WriteBackupLog();
    const QByteArray good = s.backupBytes();
    ASSERT_EQ(good.count('\n'), 2);

    s.shared().close();
    // Counts to 14, so the tick below is the fifteenth and the one nested in its message the
    // sixteenth, on which a backup is due.
    s.countTicksTo(14);
    // The next tick, the sixteenth, comes while the first message is still open.
    int nested = 0;
    s.t.prompter.onShow = [&](const ScriptedPrompter::Shown&) {
        // Runs a tick only for the first message, otherwise each new message could start another
        // tick without end.
        if (nested++ == 0) s.form.refreshTick();
    };
    s.form.refreshTick();
    EXPECT_EQ(s.t.prompter.texts(), QStringList{"Error opening file."});
    EXPECT_EQ(s.shared().RefreshTicks(), 0) << "the sixteenth tick came";
    // The contacts in memory are gone after the failed load. A backup written from them would have
    // replaced the good one with an empty file.
    EXPECT_EQ(s.backupBytes(), good);
    EXPECT_EQ(s.t.app->sharedLog.contacts().LogCount(), 0);

    s.form.refreshTick();
    EXPECT_EQ(s.t.prompter.texts().size(), 2) << "the next tick tries again";

    // The log comes back: the next tick reloads it although its count never changed.
    s.t.prompter.clear();
    ASSERT_TRUE(s.shared().open(s.path, s.t.clock));
    // One row in and one out leaves the count at 2, so a comparison of counts alone would miss the
    // change. The failed load must make the next tick reload regardless.
    s.otherInserts(kOH1C);
    s.otherDeletes(kDL1A);
    s.form.refreshTick();
    EXPECT_EQ(s.calls(), (QStringList{"OH1C", "F5B"}));
    EXPECT_TRUE(s.t.prompter.shown.empty());
    // Brings the count to 15, so the next tick writes the backup. OH1C at 12:05 now comes before
    // F5B at 12:10.
    s.countTicksTo(15);
    s.form.refreshTick();
    EXPECT_TRUE(s.backupBytes().startsWith("\"OH1C\""));
}

namespace {

// A main window without a log, its refresh running every 30 s.
struct RateDialog {
    // The dialog offers the current interval, so the timer and the preference both start at 30000
    // to give a known value to fall back on.
    TestApp t;
    MainWindow form{*t.app};
    QString prefsFile = t.work("TarnelPrf.txt");
    RateDialog() {
        form.refreshTimer.setInterval(30000);
        t.app->prefs.RefreshInterval = 30000;
    }
    float saved() const {
        StationPreferences p;
        // No readable preferences file gives -1, which no accepted interval can equal, so it marks
        // that nothing was saved.
        if (!readStationPreferences(prefsFile, p)) return -1;
        return p.RefreshInterval;
    }
};

}  // namespace

TEST(Refresh, ABackupThatCannotBeWrittenKeepsTheEarlierOneAndSaysSo) {
    Station s({kDL1A, kF5B, kOH1C});
    ASSERT_TRUE(TextFiles::writeBytes(s.backup, "earlier"));
    // The disk fills up: the backup may grow to a few bytes only.
    const int code = runInChild({.fileSizeLimit = 16}, [&] {
        s.form.WriteBackupLog();
        const QLabel* status = s.form.entryLine().statusLine;
        return status->text().contains("BckUpLog.Dat") && backColor(status) == VbColors::Red ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "the failure went unsaid";
    EXPECT_EQ(s.backupBytes(), "earlier");
}

TEST(RefreshRate, AcceptsSixThousandToSixtyThousandAndRefusesWordsWithAMessage) {
    struct Case {
        const char* answer;  // null: the operator accepts the offered value
        int interval;
        float saved;  // -1: nothing written
        bool invalid;
    };
    // Both limits are included. 6000.4 runs the timer at 6000 but is saved with its fraction. A
    // number out of range, such as 5999, changes nothing and brings no message, while a word or an
    // empty answer brings a beep and "Invalid value."
    for (auto c : {Case{"6000", 6000, 6000, false}, Case{"60000", 60000, 60000, false},
                   Case{"6000.4", 6000, 6000.4f, false}, Case{nullptr, 30000, 30000, false},
                   Case{"5999", 30000, -1, false}, Case{"60001", 30000, -1, false},
                   Case{"abc", 30000, -1, true}, Case{"", 30000, -1, true}}) {
        RateDialog d;
        d.form.refreshTimer.start();
        // With no answer queued the prompter returns the offered 30000, which is then saved like a
        // typed value.
        if (c.answer) d.t.prompter.inputs = {c.answer};
        d.form.menus().refreshRateAction->trigger();
        const char* label = c.answer ? c.answer : "(offered)";
        EXPECT_EQ(d.form.refreshTimer.interval(), c.interval) << label;
        EXPECT_TRUE(d.form.refreshTimer.isActive()) << label;
        EXPECT_EQ(d.saved(), c.saved) << label;
        QStringList titles{"Refresh Rate Settings"};
        if (c.invalid) titles << "Invalid Value.";
        EXPECT_EQ(d.t.prompter.titles(), titles) << label;
        EXPECT_EQ(d.t.prompter.beeps(), c.invalid ? 1 : 0) << label;
        if (c.invalid) {
            EXPECT_EQ(d.t.prompter.texts().value(1), "Invalid value.");
        }
    }
}

TEST(RefreshRate, AsksWithTheFullPrompt) {
    RateDialog d;
    d.form.askRefreshRate();
    EXPECT_EQ(d.t.prompter.texts().value(0),
              "How often do you want the program to check the log to update the contact list and score "
              "statistics?  This does not effect dupe checking.  Dupe checking is always done in real time.  "
              "Use 60000 for slower PC's (less than 300 MHz)\r\n\r\n"
              "Please enter a value in milliseconds from 6000 (six seconds) to 60000 (one minute).");
}

TEST(RefreshRate, AnAnswerThatCannotBeSavedFallsBackToOneMinuteAndSaysSo) {
    RateDialog d;
    // A folder with the name of the preferences file makes the save fail. The valid answer 6000 is
    // then given up for 60000, in the timer and the preference alike.
    ASSERT_TRUE(QDir().mkdir(d.prefsFile));
    d.t.prompter.inputs = {"6000"};
    d.form.askRefreshRate();
    EXPECT_EQ(d.form.refreshTimer.interval(), 60000);
    EXPECT_EQ(d.t.app->prefs.RefreshInterval, 60000.f);
    EXPECT_EQ(d.t.prompter.titles(), (QStringList{"Refresh Rate Settings", "Unable to save preferences."}));
}
