/*
 * Runs a station over a shared log and checks when it may write, when it must only read, and what
 * the operator is told. Other stations are played by slot records in the side file beside the log,
 * and damage is done to the file directly. SharedLog's handshake judges those records, its verdict
 * decides whether the connection may write, and the entry line and prompter show the reason. Time
 * comes from a test clock, and refreshTick is called by hand, so nothing waits for a real timer.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>

#include "logging/EditContactDialog.h"
#include "logging/StationHandshake.h"
#include "platform/TextFiles.h"
#include "platform/VbColor.h"
#include "shell/AppendWindow.h"
#include "shell/MainWindow.h"
#include "support/ChildProcess.h"
#include "support/StartedApp.h"
#include "support/StationSlots.h"

using namespace std::chrono_literals;
using LogFixture::Damage;
using LogFixture::row;

namespace {

// A station started the whole way over a shared log that another station has written one contact into.
// `beforeStart` prepares the log's folder as the other computers have left it.
struct Station {
    // Must stay the first member: app, log and the constructor body all reach into it.
    StartedApp s;
    App& app = s.app;
    QString log = s.work + "/TarnelLog.MDB";
    QString side = StationHandshake::sideFileOf(log);
    MainWindow* main = nullptr;

    // The hook runs once the log holds its first contact but before the application starts, so
    // whatever it leaves in the log or side file is met by the station's very first open.
    explicit Station(const std::function<void(Station&)>& beforeStart = {}) {
        s.logOtherStation({row("DL1ABC", "Germany", "20")});
        if (beforeStart) beforeStart(*this);
        s.start();
        main = app.loaded<MainWindow>();
    }
    ScriptedPrompter& prompter() { return s.t.prompter; }
    // Uses the test's clock, so a record stamped with it is fresh at that moment and grows old
    // only when a test advances the clock.
    qint64 now() const { return s.t.clock.utcNow().toMSecsSinceEpoch(); }
    // A station on another computer whose lock this one cannot see: its record is fresh, its slot unlocked.
    void unseenStation(int slot) { StationSlots::write(side, slot, StationSlots::live("a1", now())); }
    // Gives the slot after this station's own, wrapping from the last one to 0, so that writing a
    // foreign record there never overwrites this station's.
    int freeSlot() const { return (app.sharedLog.handshake().slot() + 1) % StationHandshake::kSlots; }
    // The operator types a whole contact and presses Enter.
    void enter(const char* call) {
        EntryLine& line = main->entryLine();
        line.callSign->setText(call);
        line.reportReceived->setText("599");
        line.power->setText("100");
        line.reportSent->setText("599");
        line.country->setText("France");
        // Called directly in place of the key press. Callers judge the outcome by the call sign
        // field, which is emptied after logging and keeps its text after a refusal.
        line.Mains();
    }
    // Reads through a separate read-only connection, so tests see what is in the file rather than
    // the list the application holds in memory.
    QStringList table() const {
        LogDatabase db;
        EXPECT_TRUE(db.open(log, LogDatabase::Access::ReadOnly));
        QStringList calls;
        db.SelectWholeLog([&](LogRow&& r) {
            calls << r.calls;
            return true;
        });
        return calls;
    }
    // The raw file lets a test prove that nothing was written at all, which a comparison of rows
    // could not. A file that cannot be opened gives an empty array.
    QByteArray bytes() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString status() const { return main->entryLine().statusLine->text(); }
};

// The table's page as a station that reads meets it while another, whose locks it cannot see, writes it:
// not yet a page at all. The file's change counter moves on, as after that station's write.
void halfWrittenTablePage(const QString& log) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(log).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    // The root page is where SQLite starts reading the table, so spoiling it makes the table
    // unreadable while the schema can still be read.
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE name = 'tblLog'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(query, 0), pageSize = sqlite3_column_int64(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1, so page 3 of 4096 bytes would start at offset 8192.
    file.seek((page - 1) * pageSize);
    // A table or index page begins with a type byte of 2, 5, 10 or 13; 0x5a is none of these, so
    // SQLite cannot take this for a valid page.
    file.write(QByteArray(int(pageSize), char(0x5a)));
    // Bytes 24 to 27 of the header hold the change counter, high byte first. A connection compares
    // it to decide whether its cached pages still hold, so without this step a reader could go on
    // using the old page. A last byte of 255 wraps to 0 with no carry, and the counter still
    // differs.
    file.seek(24);
    QByteArray counter = file.read(4);
    counter[3] = char(counter[3] + 1);
    file.seek(24);
    file.write(counter);
}

}  // namespace

TEST(LogSafety, AStationThatCannotSeeAnothersLockSaysWhyOnceWritesNothingAndStillShowsTheLog) {
    // The record is in slot 0 before the start, so the station has to find it while opening the
    // log, not at a later refresh.
    Station st([](Station& st) { st.unseenStation(0); });
    ASSERT_EQ(st.prompter().titles().count("Log File Not Written"), 1);
    EXPECT_TRUE(st.prompter().texts().join("|").contains("station on pc2 (process 4242)"));
    // Its connection cannot write, so reading never rolls back the unseen station's journal.
    EXPECT_EQ(st.app.sharedLog.LogConnection().access(), LogDatabase::Access::ReadOnly);
    // Empties the record of prompts, so the later check for the same title covers only what was
    // said after the start.
    st.prompter().clear();

    // The other station logs on; this one goes on showing what it logs.
    st.s.logOtherStation({row("OH2BB", "Finland", "20")});
    // The read-only connection still picks up the other station's row: one contact at the start
    // and one more make two.
    st.main->refreshTick();
    EXPECT_EQ(st.app.sharedLog.contacts().LogCount(), 2);

    st.enter("F5XX");
    EXPECT_EQ(st.main->entryLine().callSign->text(), "F5XX") << "the contact stays in the line";
    EXPECT_TRUE(
        st.status().startsWith("Contact NOT logged: This station cannot see the file locks of the "
                               "station on pc2 (process 4242)"))
        << st.status().toStdString();
    EXPECT_EQ(backColor(st.main->entryLine().statusLine), VbColors::Red);
    EXPECT_FALSE(st.prompter().titles().contains("Log File Not Written")) << "said once";
    EXPECT_EQ(st.table(), (QStringList{"DL1ABC", "OH2BB"}));

    // The other station closes the log: its slot is free, and this station writes again.
    StationSlots::write(st.side, 0, StationSlots::freed(4242, "pc2"));
    // No restart is needed: the refresh looks at the slots again and reopens the log for writing.
    st.main->refreshTick();
    EXPECT_EQ(st.app.sharedLog.LogConnection().access(), LogDatabase::Access::ReadWrite);
    st.enter("F5XX");
    EXPECT_EQ(st.main->entryLine().callSign->text(), "") << st.status().toStdString();
    EXPECT_EQ(st.table(), (QStringList{"DL1ABC", "OH2BB", "F5XX"}));
}

TEST(LogSafety, EveryWriteToTheLogRefusesWithTheSameReasonOnceAnUnseenStationAppears) {
    struct Case {
        const char* name;
        std::function<QString(Station&)> write;  // what the operator is shown afterwards
    };
    // Each case returns the text the operator ends up with, the status line for logging and the
    // prompts for the rest, so one loop can look for the same reason in all of them.
    const std::vector<Case> cases = {
        {"logging a contact",
         [](Station& st) {
             st.enter("F5XX");
             return st.status();
         }},
        {"deleting a contact",
         [](Station& st) {
             st.main->contactList().chosenContact = ChosenContact{1, st.app.sharedLog.contacts().row(1)};
             // Answers are queued before the click, because the prompt is answered while the click
             // is still being handled.
             st.prompter().answers.push_back(MsgAnswer::Yes);
             st.main->contactList().cmdDelete_Click();
             return st.prompter().texts().join("|");
         }},
        {"editing a contact",
         [](Station& st) {
             EditContactDialog& edit = st.app.reach<EditContactDialog>();
             edit.edit(ChosenContact{1, st.app.sharedLog.contacts().row(1)});
             edit.power->setText("5");
             edit.doneButton->click();
             return st.prompter().texts().join("|");
         }},
        {"starting a new log",
         [](Station& st) {
             st.prompter().inputs.push_back("YES");
             st.main->NewLog();
             return st.prompter().texts().join("|");
         }},
        {"appending a backup",
         [](Station& st) {
             const QString backup = st.s.work + "/restore.Dat";
             // One well-formed backup line of nine quoted fields, so a refusal has to come from
             // the state of the log and not from the file's content.
             TextFiles::writeBytes(backup,
                                   R"("JA1ZZZ","599","100","599","Japan","2026/02/21","13:00:00","20","2")"
                                   "\r\n");
             AppendWindow& append = st.app.reach<AppendWindow>();
             append.filePath->setText(backup);
             append.appendButton->click();
             return st.prompter().texts().join("|");
         }},
    };
    for (const Case& c : cases) {
        Station st;
        // The record appears after a normal start and no refresh follows, so every write path has
        // to look at the slots itself just before writing.
        st.unseenStation(st.freeSlot());
        st.prompter().clear();
        const QByteArray before = st.bytes();
        const QString shown = c.write(st);
        // Asserted before the reason is read, because the verdict is optional and reading it while
        // empty would be undefined.
        ASSERT_TRUE(st.app.sharedLog.handshake().verdict()) << c.name;
        const QString reason = st.app.sharedLog.handshake().verdict()->reason;
        EXPECT_TRUE(shown.contains(reason)) << c.name << ": " << shown.toStdString();
        EXPECT_EQ(st.bytes(), before) << c.name;
    }
}

TEST(LogSafety, ADamagedLogIsToldOfAtOpenShownAsFarAsItCanBeReadAndNeverWritten) {
    // The damage is done before the start, so it is found while opening. The one contact can still
    // be read and shown, which is why the log opens at all.
    Station st([](Station& st) { LogFixture::damage(st.log, Damage::IndexRowsMissing); });
    ASSERT_EQ(st.prompter().titles().count("Log File Damaged"), 1);
    EXPECT_TRUE(st.prompter().texts().join("|").contains("\"BckUpLog.Dat\""));
    EXPECT_EQ(st.app.sharedLog.contacts().LogCount(), 1);
    const QByteArray damaged = st.bytes();
    st.enter("F5XX");
    EXPECT_TRUE(st.status().startsWith("Contact NOT logged: The log file")) << st.status().toStdString();
    EXPECT_EQ(st.main->entryLine().callSign->text(), "F5XX");
    EXPECT_EQ(st.bytes(), damaged);
    EXPECT_FALSE(st.app.sharedLog.handshake().joined()) << "a damaged log gives up its place to write";
    // Its record must be gone from the side file too, not just the joined flag in memory.
    EXPECT_FALSE(StationSlots::anyLive(st.side));
}

TEST(LogSafety, DamageMetWhileLoggingStopsWritingAndIsToldOnce) {
    Station st;
    st.prompter().clear();
    // Here the damage comes after a sound start and no refresh runs, so it is the attempt to log
    // that meets it.
    LogFixture::damage(st.log, Damage::GarbledIndexPage);
    const QByteArray damaged = st.bytes();
    // The second Enter shows that the refusal lasts and that no second prompt is raised; the title
    // list below must hold exactly one entry.
    for (int enter = 0; enter < 2; ++enter) {
        st.enter("F5XX");
        EXPECT_TRUE(st.status().startsWith("Contact NOT logged")) << st.status().toStdString();
        EXPECT_EQ(st.main->entryLine().callSign->text(), "F5XX");
    }
    EXPECT_EQ(st.prompter().titles(), QStringList{"Log File Damaged"});
    EXPECT_EQ(st.bytes(), damaged);
}

TEST(LogSafety, DamageDoneFromAnywhereIsToldAtTheNextRefreshAndNothingMoreIsWritten) {
    Station st;
    st.prompter().clear();
    LogFixture::damage(st.log, Damage::IndexRowsMissing);
    const QByteArray damaged = st.bytes();
    // The refresh alone has to notice the damage, before anything is typed. The Enter that follows
    // is then refused from what is already known.
    st.main->refreshTick();
    EXPECT_EQ(st.prompter().titles(), QStringList{"Log File Damaged"});
    st.enter("F5XX");
    EXPECT_TRUE(st.status().startsWith("Contact NOT logged: The log file")) << st.status().toStdString();
    EXPECT_EQ(st.main->entryLine().callSign->text(), "F5XX");
    EXPECT_EQ(st.bytes(), damaged);
}

TEST(LogSafety, TheOperatorIsAskedOnceWhetherAStationThatStoppedAnsweringIsOffAndNeverWhileACallIsTyped) {
    struct Case {
        const char* answer;
        bool takesOver;
    };
    // Only "off" lets this station take over. An empty answer and any other text, here a call
    // sign, leave the log read-only.
    for (const Case& c : {Case{"", false}, Case{"YU1AB", false}, Case{"off", true}}) {
        const char* name = c.answer;
        Station st([](Station& st) { st.unseenStation(0); });
        // Matches the 6 seconds by which the clock moves for each refresh below.
        st.main->refreshTimer.setInterval(6000);
        st.prompter().clear();
        const auto refreshes = [&st](int count) {
            for (int i = 0; i < count; ++i) {
                st.s.t.clock.advance(6s);
                st.main->refreshTick();
            }
        };
        const auto asked = [&st] { return st.prompter().titles().count("Station Not Answering"); };
        // Its heartbeat stands still for longer than two of its one-minute intervals and ten seconds, while a
        // call is being typed here.
        st.main->entryLine().callSign->setText("F5X");
        // 25 refreshes of 6 seconds make 150 seconds, past the limit of 130, so only the typed
        // call can be holding the question back.
        refreshes(25);
        EXPECT_EQ(asked(), 0) << name;
        st.main->entryLine().callSign->clear();
        st.prompter().inputs.push_back(c.answer);
        // With the line empty again, the very next refresh asks. The answer has to be queued
        // before it.
        refreshes(1);
        ASSERT_EQ(asked(), 1) << name;
        EXPECT_TRUE(st.prompter().texts().join("|").contains(
            "The station on pc2 (process 4242) has not answered since 2012/02/19 02:30:10 UTC.\r\n"))
            << st.prompter().texts().join("|").toStdString();
        refreshes(3);
        EXPECT_EQ(asked(), 1) << name << ": asked once";

        // Whether the contact reaches the table shows if the answer really gave back the right to
        // write, beyond what the prompt said.
        st.enter("F5XX");
        EXPECT_EQ(st.table().contains("F5XX"), c.takesOver) << name << ": " << st.status().toStdString();
    }
}

TEST(LogSafety, AStationFileDeletedWhileTheStationsRunIsWrittenAgainAndLoggingGoesOn) {
    Station st;
    st.prompter().clear();
    // Only the station's record is lost, not the log. With no foreign record to be seen, the
    // contact must go in and a live record must be back after the refresh, without any prompt.
    ASSERT_TRUE(QFile::remove(st.side));
    st.enter("F5XX");
    EXPECT_EQ(st.main->entryLine().callSign->text(), "") << st.status().toStdString();
    st.main->refreshTick();
    EXPECT_TRUE(StationSlots::anyLive(st.side));
    EXPECT_TRUE(st.prompter().titles().isEmpty()) << st.prompter().texts().join("|").toStdString();
    EXPECT_EQ(st.table(), (QStringList{"DL1ABC", "F5XX"}));
}

TEST(LogSafety, OnARefusedComputerAReloadThatMeetsAHalfWrittenPageSaysWhyThisStationOnlyReads) {
    Station st([](Station& st) { st.unseenStation(0); });
    st.prompter().clear();
    // The station that writes, unseen, has logged a contact and is in the middle of writing a page.
    st.s.logOtherStation({row("OH2BB", "Finland", "20")});
    // Comes after the other station's insert, since that insert needs a readable table. It is also
    // the last change before the refresh, which therefore meets the spoiled page.
    halfWrittenTablePage(st.log);
    st.main->refreshTick();
    // The unreadable page must not be reported as damage: for a station that cannot see the
    // writer's locks, a page caught in mid-write looks the same. The prompt from the start was
    // cleared, so this one comes from the reload.
    EXPECT_EQ(st.prompter().titles(), QStringList{"Log File Not Written"});
    EXPECT_TRUE(st.prompter().texts().join("|").startsWith(
        "This station cannot see the file locks of the station on pc2 (process 4242)"))
        << st.prompter().texts().join("|").toStdString();
}

TEST(LogSafety, OnlyALogThisStationCanWriteIsJoinedAndItsHeartbeatGoesWithTheRefresh) {
    struct Case {
        const char* name;
        std::function<void(const QString& log)> make;
        bool opens;
        bool joins;
    };
    // Opening and joining are separate results. The damaged log opens for reading but is not
    // joined, so its side file exists without a live record, while a path that fails to open gets
    // no side file.
    const std::vector<Case> cases = {
        {"a log", [](const QString& log) { LogFixture::create(log); }, true, true},
        {"a mistyped path", [](const QString&) {}, false, false},
        {"a file that is no log",
         [](const QString& log) { TextFiles::writeBytes(log, QByteArray(4096, 'x')); }, false, false},
        {"a damaged log",
         [](const QString& log) {
             LogFixture::create(log, {row("DL1ABC", "Germany", "20")});
             LogFixture::damage(log, Damage::IndexRowsMissing);
         },
         true, false},
    };
    for (const Case& c : cases) {
        TestApp t;
        const QString log = t.work("TarnelLog.MDB");
        c.make(log);
        SharedLog& shared = t.app->sharedLog;
        EXPECT_EQ(bool(shared.open(log, t.clock)), c.opens) << c.name;
        EXPECT_EQ(shared.handshake().joined(), c.joins) << c.name;
        EXPECT_EQ(StationSlots::anyLive(StationHandshake::sideFileOf(log)), c.joins) << c.name;
        EXPECT_EQ(QFile::exists(StationHandshake::sideFileOf(log)), c.opens) << c.name << ": no other file";
        if (!c.joins) continue;

        const int slot = shared.handshake().slot();
        // Moves the clock well past the time of joining, so the stamp found below can only come
        // from the refresh.
        t.clock.advance(1h);
        MainWindow form(*t.app);
        form.refreshTimer.setInterval(6000);
        form.refreshTick();
        const QByteArray record = StationSlots::read(StationHandshake::sideFileOf(log), slot);
        // The record holds the clock's time in milliseconds followed by the refresh interval. The
        // surrounding spaces make sure that whole fields are matched.
        EXPECT_TRUE(
            record.contains(" " + QByteArray::number(t.clock.utcNow().toMSecsSinceEpoch()) + " 6000 "))
            << record.toStdString();
        // Closing must mark the slot as free, so that other stations do not take this one for
        // live.
        shared.close();
        EXPECT_TRUE(
            StationSlots::read(StationHandshake::sideFileOf(log), slot).startsWith("TARNEL-STATION free"));
    }
}

TEST(LogSafety, AReadOnlyLogIsNotJoined) {
    TestApp t;
    const QString log = t.work("TarnelLog.MDB");
    LogFixture::create(log);
    ASSERT_TRUE(QFile::setPermissions(log, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Exit code 0 means the log opened and was not joined; the parent then checks that no side
    // file was left behind.
    const int code = runInChild({.keepPermissions = true}, [&] {
        const bool opened = bool(t.app->sharedLog.open(log, t.clock));
        return opened && !t.app->sharedLog.handshake().joined() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(StationHandshake::sideFileOf(log)));
}

TEST(LogSafety, TheOperatorIsToldOnceOfEachSharedLogsVolume) {
    TestApp t;
    const QString log = t.work("TarnelLog.MDB");
    LogFixture::create(log);
    SharedLog& local = t.app->sharedLog;
    ASSERT_TRUE(local.open(log, t.clock));
    local.tellVolume(t.prompter);
    EXPECT_TRUE(t.prompter.shown.empty()) << "a local disk is not told of";
    local.close();

    // The volume lookup is passed in and ignores the path, so a network share can be played on a
    // local disk.
    SharedLog shared([](const QString&) {
        return LogVolume::from(0x65735546, "42 29 0:52 / /mnt/log rw - fuse.sshfs op@pc1:/log rw");
    });
    // No station file can be made beside this log, so the open does not wait for stations joining at the
    // same moment, as it would on a share.
    ASSERT_TRUE(QFile::remove(StationHandshake::sideFileOf(log)));
    // A folder at the side file's path keeps a file from being created there. The one left by the
    // first SharedLog has to be removed beforehand, or the folder could not be made.
    ASSERT_TRUE(QDir().mkpath(StationHandshake::sideFileOf(log)));
    ASSERT_TRUE(shared.open(log, t.clock));
    shared.tellVolume(t.prompter);
    // The second call must add nothing; the list below expects a single title.
    shared.tellVolume(t.prompter);
    EXPECT_EQ(t.prompter.titles(), QStringList{"Log File on a Network Share"});
}
