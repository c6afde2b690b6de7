/*
 * Checks the two menu functions that touch the whole log file: starting a new log, which erases
 * it, and archiving, which copies it. A scripted prompter supplies the typed answer or the file
 * name and records what was shown. Results are read back from the files over a separate
 * connection, so a test sees what is on disk and not what the window remembers. After an archive,
 * successful or not, the log must still accept a contact and the refresh timer must run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "logging/LogDatabase.h"
#include "logging/NewContact.h"
#include "platform/TextFiles.h"
#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

using LogFixture::row;

namespace {

// The times ascend in the order of the list, so a read sorted by date and time gives the calls
// back in this same order.
const std::vector<LogRow> kLog = {row("DL1ABC", "Germany", "20", "2026/02/21", "12:00:00"),
                                  row("OH2BB", "Finland", "40", "2026/02/21", "12:05:00"),
                                  row("G3ZZ", "England", "15", "2026/02/21", "12:10:00")};

// A main window over an open shared log, its refresh running, without its start-up.
struct LogStation {
    // The order of the members matters: app refers into t, the paths are built from both, and form
    // is constructed on app. On destruction the window goes first, while the application it uses
    // still exists.
    TestApp t;
    App& app = *t.app;
    QString path = t.work("TarnelLog.MDB");
    QString backup = app.folders.DataFolder + "/BACKUP";
    MainWindow form{app};

    LogStation() {
        LogFixture::create(path, kLog);
        EXPECT_TRUE(app.sharedLog.open(path, t.clock));
        app.prefs.StationCall = "W1AW";
        // Both copies of the operating time start at one hour, so a test can tell a reset to zero
        // from a value left alone. The timer is started here by hand because expectLogInUse
        // expects it active.
        app.prefs.OperatingSeconds = 3600;
        app.entry.OperatingSecondsNow = 3600;
        form.refreshTimer.start();
    }
    // The contacts of a log file, in date and time order; empty when it is no readable log.
    static QStringList contacts(const QString& file) {
        // Opens its own connection to the file, so it also works while the shared log is closed
        // and does not see another station's uncommitted rows. A file that fails to open gives the
        // same empty list as an empty log.
        LogDatabase db;
        QStringList calls;
        if (!db.open(file)) return calls;
        db.SelectLogByDateTime([&](LogRow&& r) {
            calls << r.calls;
            return true;
        });
        return calls;
    }
    void archiveTo(const QString& target) {
        // The target has to be queued before the call, because archiveLog asks for it while it
        // runs. With nothing queued the dialog counts as cancelled.
        t.prompter.files.push_back(target);
        form.archiveLog();
    }
    // The connection and the refresh are back whatever the archive did.
    void expectLogInUse() {
        EXPECT_TRUE(form.refreshTimer.isActive());
        // Compares with the count just before, since a test may have changed the number of rows.
        // The contact is stored through the application and counted through the separate
        // connection, so it must really have reached the file. This adds a row, so call it after
        // any check of the log's size.
        const qsizetype before = contacts(path).size();
        EXPECT_TRUE(app.sharedLog.store(
            NewContact{"K9Z", "599", "100", "599", "USA", "2026/02/21", "13:00:00", "20", "1"}, false));
        EXPECT_EQ(contacts(path).size(), before + 1);
    }
    // Hidden files are listed too, so that a temporary file with a leading dot would not go
    // unnoticed.
    QStringList backupFiles() const { return QDir(backup).entryList(QDir::Files | QDir::Hidden); }
};

}  // namespace

TEST(NewLog, OnlyTheTypedYesErasesTheLog) {
    struct Case {
        const char* answer;
        bool erased;
    };
    // The answer is compared without regard to letter case but is not trimmed: "yes" erases, "YES
    // " with its trailing space does not. An empty answer counts as a refusal.
    for (Case c :
         {Case{"yes", true}, Case{"YES", true}, Case{"YES ", false}, Case{"Y", false}, Case{"", false}}) {
        // Every answer gets a fresh station, since an erased log would spoil the next case.
        LogStation s;
        s.t.prompter.inputs.push_back(c.answer);
        s.form.NewLog();
        ASSERT_EQ(s.t.prompter.shown.front().title, "WARNING - Your existing log file will be ERASED!");
        EXPECT_EQ(
            s.t.prompter.shown.front().text,
            "Are you sure that you want to start a new log file?  This function will ERASE the existing log "
            "file!\r\n\r\nTo verify that you want to start a new log file, please type: YES");
        EXPECT_EQ(LogStation::contacts(s.path).size(), c.erased ? 0 : 3) << c.answer;
        EXPECT_EQ(s.app.sharedLog.contacts().LogCount(), c.erased ? 0 : 3)
            << c.answer << ": the log is reloaded either way";
        EXPECT_EQ(s.app.prefs.OperatingSeconds, c.erased ? 0.f : 3600.f) << c.answer;
        EXPECT_EQ(s.app.entry.OperatingSecondsNow, c.erased ? 0.f : 3600.f) << c.answer;
        EXPECT_EQ(QFile::exists(s.t.work("TarnelPrf.txt")), c.erased)
            << c.answer << ": the zero time is saved";
    }
}

TEST(NewLog, AFailedEraseIsSaidAndKeepsTheOperatingTime) {
    LogStation s;
    // With the shared log closed the erase fails even though the answer is yes. The file itself is
    // intact, and the last check still reads its three contacts.
    s.app.sharedLog.close();
    s.t.prompter.inputs.push_back("yes");
    s.form.NewLog();
    EXPECT_TRUE(s.t.prompter.titles().contains("Unable to start a new log."));
    EXPECT_EQ(s.app.prefs.OperatingSeconds, 3600.f);
    EXPECT_EQ(s.app.entry.OperatingSecondsNow, 3600.f);
    // The preferences are written only after a successful erase, so no file may appear here.
    EXPECT_FALSE(QFile::exists(s.t.work("TarnelPrf.txt")));
    EXPECT_EQ(LogStation::contacts(s.path).size(), 3);
}

TEST(Archive, ProposesACopyNamedForTheCallAndTheLocalDate) {
    LogStation s;
    s.form.archiveLog();  // the file dialog is cancelled
    EXPECT_EQ(s.t.prompter.titles(), QStringList{"Archive Information"});
    EXPECT_EQ(
        s.t.prompter.texts().front(),
        "This function is designed to create a permanent copy of your currently open log file following the "
        "contest.  It can only be run if this is the only PC connected to the log file.  If others are also "
        "connected, you will receive a 'Permission Denied' error.\r\n\r\nThis program also creates a backup "
        "of your log file automatically every 15 minutes during the contest.\r\n\r\nTo open your log file at "
        "a later date, click File > Combine or Restore from Backup.");
    ASSERT_EQ(s.t.prompter.fileRequests.size(), 1u);
    const FileDialogRequest& request = s.t.prompter.fileRequests.front();
    // The fake clock stands at 21:30 local on the 18th, already the 19th in UTC.
    EXPECT_EQ(request.initialPath, s.backup + "/W1AW2012-02-18.mdb");
    EXPECT_EQ(request.filter, "Log Files (*.mdb) | *.mdb");
    EXPECT_TRUE(request.confirmOverwrite);
    // Cancelling must not leave even an empty file behind.
    EXPECT_TRUE(s.backupFiles().isEmpty());
    s.expectLogInUse();
}

TEST(Archive, CopiesTheLogAndKeepsItInUse) {
    LogStation s;
    s.archiveTo(s.backup + "/W1AW2012-02-18.mdb");
    EXPECT_EQ(s.t.prompter.titles(), QStringList{"Archive Information"});
    EXPECT_EQ(LogStation::contacts(s.backup + "/W1AW2012-02-18.mdb"),
              (QStringList{"DL1ABC", "OH2BB", "G3ZZ"}));
    EXPECT_EQ(s.backupFiles(), QStringList{"W1AW2012-02-18.mdb"}) << "nothing left beside it";
    s.expectLogInUse();
}

TEST(Archive, TheCopyIsConsistentWhileAnotherStationWrites) {
    LogStation s;
    // Another station is in the middle of writing contacts, not yet committed.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-station");
    other.setDatabaseName(s.path);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.transaction());
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO tblLog SELECT * FROM tblLog")) << q.lastError().text().toStdString();

    s.archiveTo(s.backup + "/copy.mdb");
    // Checked before the commit: the copy holds the three committed contacts and none of the
    // pending ones.
    EXPECT_EQ(LogStation::contacts(s.backup + "/copy.mdb"), (QStringList{"DL1ABC", "OH2BB", "G3ZZ"}));
    ASSERT_TRUE(other.commit());
    // Qt wants no query or database object to use a connection when it is removed, so the query is
    // dropped first, then the connection is closed and its handle released.
    q = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other-station");
    // The commit doubles the log from 3 to 6 rows, while the finished copy stays at 3.
    EXPECT_EQ(LogStation::contacts(s.path).size(), 6);
    EXPECT_EQ(LogStation::contacts(s.backup + "/copy.mdb").size(), 3);
    s.expectLogInUse();
}

TEST(Archive, NeverWritesOverTheOpenLog) {
    LogStation s;
    ASSERT_TRUE(QFile::link(s.path, s.t.work("link.mdb")));
    // Three names lead to the same file: its own path, a detour through the parent folder and a
    // link. Comparing the texts of the paths would catch only the first.
    for (const QString& target : {s.path, s.t.work("../work/TarnelLog.MDB"), s.t.work("link.mdb")}) {
        // Drops the messages of the previous target, so the titles below belong to this one alone.
        s.t.prompter.clear();
        s.archiveTo(target);
        EXPECT_EQ(s.t.prompter.titles(), (QStringList{"Archive Information", "Error Archiving Log"}))
            << target.toStdString();
        EXPECT_EQ(LogStation::contacts(s.path).size(), 3) << target.toStdString();
    }
    s.expectLogInUse();
}

TEST(Archive, AnOlderCopyIsReplacedOnlyByACompleteOne) {
    LogStation s;
    const QString target = s.backup + "/W1AW2012-02-18.mdb";
    // The earlier copy is plain text and not a log, so any change to it shows in a comparison of
    // bytes.
    ASSERT_TRUE(TextFiles::writeBytes(target, "the copy of an earlier day"));

    // The log cannot be read: the older copy stays as it was.
    const QString damaged = s.t.work("damaged.mdb");
    ASSERT_TRUE(TextFiles::writeBytes(damaged, QByteArray(4096, 'x')));
    // The failed open leaves the application without a readable log, which makes the following
    // archive fail at its source and not at its target.
    EXPECT_FALSE(s.app.sharedLog.open(damaged, s.t.clock));
    s.archiveTo(target);
    EXPECT_EQ(s.t.prompter.titles().last(), "Error Archiving Log");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the copy of an earlier day");
    old.close();
    EXPECT_EQ(s.backupFiles(), QStringList{"W1AW2012-02-18.mdb"}) << "no half-made copy left behind";

    // With a readable log again, the same target is now replaced, and it opens as a log of three
    // contacts.
    ASSERT_TRUE(s.app.sharedLog.open(s.path, s.t.clock));
    s.t.prompter.clear();
    s.archiveTo(target);
    EXPECT_EQ(s.t.prompter.titles(), QStringList{"Archive Information"});
    EXPECT_EQ(LogStation::contacts(target).size(), 3);
    s.expectLogInUse();
}

TEST(Archive, AFailureIsShownUnderItsTitle) {
    LogStation s;
    // The folder does not exist, so the copy cannot be created there; the wording of the reason is
    // left open and only has to be present.
    s.archiveTo(s.backup + "/missing folder/copy.mdb");
    ASSERT_EQ(s.t.prompter.titles(), (QStringList{"Archive Information", "Error Archiving Log"}));
    EXPECT_FALSE(s.t.prompter.texts().last().isEmpty());
    s.expectLogInUse();
}
