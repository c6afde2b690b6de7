/*
 * Exercises SharedLog without a window, over a log file in a temporary folder, while LogFixture
 * plays the other stations by changing that file directly. A log is opened and reloaded first;
 * after that store() adds this station's contacts, and poll() or afterCount() only decides whether
 * a reload is due, which the caller then makes. The tests follow the counts that tie this
 * together: the rows in the table, the known row count, the contacts in memory and the score. The
 * last ones cover a damaged log and a station that comes to write when another gives up its place.
 */
#include "logging/SharedLog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

#include "logging/NewContact.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/LogFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/StaleJournal.h"
#include "support/StationSlots.h"

using namespace std::chrono_literals;
using LogFixture::row;
using Refresh = SharedLog::Refresh;

namespace {

// A station's shared log over a log file of its own, loaded, without any window.
struct Station {
    // Members are destroyed in reverse order, so the shared log goes before the clock it was
    // opened with and before the folder that holds its file. Keep the folder first and the shared
    // log last.
    QTemporaryDir dir;
    QString path = dir.filePath("TarnelLog.MDB");
    FakeClock clock;
    SharedLog shared;

    // The file has to exist with its rows before it is opened. The checks are EXPECT because
    // ASSERT returns from the function, which googletest does not allow in a constructor.
    explicit Station(const std::vector<LogRow>& rows = {}) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(shared.open(path, clock));
        EXPECT_TRUE(shared.reload());
    }
    // Another station logged `count` contacts (LogFixture::insertNumbered), and the log is loaded.
    void loggedElsewhere(int count, const char* country) {
        // The country goes in as an SQL expression and not as plain text: "'USA'" brings its own
        // quotes, and "'C' || i" gives the rows different countries.
        LogFixture::insertNumbered(path, count, country);
        // A failed ASSERT leaves only this function, and the calling test goes on after it.
        ASSERT_TRUE(shared.reload());
    }
    // Counts over a connection of its own, so the result is what the file holds and not what the
    // SharedLog remembers. If the count fails, -1 remains, which no real count can equal.
    int tableRows() const {
        LogDatabase table;
        int rows = -1;
        EXPECT_TRUE(table.open(path));
        EXPECT_TRUE(table.CountLogRows(rows));
        return rows;
    }
    QStringList calls() const {
        QStringList out;
        for (const LogRow& r : shared.contacts().rows) out << r.calls;
        return out;
    }
    void otherInserts(const LogRow& r) const { LogFixture::insertByOtherStation(path, r); }
    void otherDeletes(const LogRow& r) const { LogFixture::deleteByOtherStation(path, r); }
};

// The times matter where the order of calls is checked: OH1C at 12:05 falls between DL1A at 12:00
// and F5B at 12:10.
const LogRow kDL1A = row("DL1A", "Germany", "20", "2026/02/21", "12:00:00");
const LogRow kF5B = row("F5B", "France", "20", "2026/02/21", "12:10:00");
const LogRow kOH1C = row("OH1C", "Finland", "40", "2026/02/21", "12:05:00");

NewContact contactOf(const char* call, const char* country, const char* band = "20") {
    return NewContact{call, "599", "100", "599", country, "2026/02/21", "13:00:00", band, "1"};
}

}  // namespace

TEST(SharedLogReload, ReadsTheTableInDateAndTimeOrderAndCountsTheScoreAfresh) {
    // The rows are given out of date order, and the third has its country in lower case. All three
    // must load, but "usa" must not score, which leaves two scored contacts.
    Station s({row("DL1A", "Germany", "20", "2026/02/21", "12:00:00"),
               row("OH1A", "Finland", "20", "2026/02/20", "23:00:00"),
               row("W1AW", "usa", "40", "2026/02/21", "13:00:00")});
    // A refresh counted another number of rows while a call was typed.
    ASSERT_EQ(s.shared.afterCount(4, false), Refresh::Pending);
    // At this point the known count is 4 and a change is pending. The reload has to replace both,
    // with the 3 rows really read and no pending change.
    ASSERT_TRUE(s.shared.reload());
    EXPECT_EQ(s.calls(), (QStringList{"OH1A", "DL1A", "W1AW"}));
    EXPECT_EQ(s.shared.KnownRowCount(), 3);
    EXPECT_FALSE(s.shared.NetworkChangePending()) << "a reload takes in every change so far";
    EXPECT_EQ(s.shared.scores().totalContacts(), 2);
    EXPECT_EQ(s.shared.scores().countries(3), (QStringList{"Finland", "Germany"}));
    EXPECT_FALSE(s.shared.lastReloadFailed());
}

TEST(Reload, ANullColumnReadsAsEmptyAndTheLoadGoesOn) {
    Station s({row("DL1A", "Germany", "20", "2026/02/21", "12:00:00")});
    // The insert names only four columns, so the country is left null, unlike in the rows that
    // LogFixture::row makes.
    LogFixture::exec(
        s.path,
        "INSERT INTO tblLog (calls, flddate, fldtime, uband) VALUES ('F5A', '2026/02/21', '13:00:00', '20')");
    ASSERT_TRUE(s.shared.reload());
    ASSERT_EQ(s.shared.contacts().LogCount(), 2);
    // Rows are numbered from 1. F5A at 13:00 sorts after DL1A at 12:00, so row 2 is the one with
    // the null country.
    EXPECT_EQ(s.shared.contacts().row(2).countryworked, "");
}

TEST(SharedLogReload, AFailureIsRememberedUntilAReloadSucceeds) {
    Station s({kDL1A});
    // A closed connection makes the reload fail. The contact loaded before does not survive it:
    // the list in memory is empty afterwards.
    s.shared.close();
    EXPECT_FALSE(s.shared.reload());
    EXPECT_TRUE(s.shared.lastReloadFailed());
    EXPECT_EQ(s.shared.contacts().LogCount(), 0);
    EXPECT_FALSE(s.shared.backupText()) << "the earlier backup is worth more than an empty log";

    ASSERT_TRUE(s.shared.open(s.path, s.clock));
    ASSERT_TRUE(s.shared.reload());
    EXPECT_FALSE(s.shared.lastReloadFailed());
    // backupText() may hold nothing, and value_or turns that into 0 lines, so a missing backup
    // fails the check instead of throwing. One contact makes one line.
    EXPECT_EQ(s.shared.backupText().value_or(QByteArray()).count('\n'), 1);
}

// Runs one store per case on a fresh station and compares the table, the known count, the contacts
// and the score before and after. A stored contact raises each of them by one; a refused one must
// leave all four as they were, whether the table or a limit in memory refused it.
TEST(SharedLogStore, StoresInTheTableThenTheLogAndTheScoreOrRefusesWithoutATrace) {
    struct Case {
        const char* name;
        std::function<void(Station&)> prepare;
        const char* refusal;  // null: stored
    };
    const Case cases[] = {
        {"room", [](Station&) {}, nullptr},
        {"insert refused",
         [](Station& s) {
             // The trigger aborts the insert while the table can still be read and counted, so the
             // test sees a write that fails on its own. Its text 'disk full' must reach the
             // operator in the refusal.
             LogFixture::exec(
                 s.path,
                 "CREATE TRIGGER refuse BEFORE INSERT ON tblLog BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         "Contact NOT logged: disk full"},
        {"log full", [](Station& s) { s.loggedElsewhere(LogArrays::kCapacity - 1, "'USA'"); },
         "The log is full (14000 contacts).  Contact NOT logged!"},
        {"band full", [](Station& s) { s.loggedElsewhere(BandScore::kCapacity - 1, "'C' || i"); },
         "No room for another country on 20 m (2000).  Contact NOT logged!"},
    };
    for (const Case& c : cases) {
        // The cases count on this one French contact. With 13999 more rows the log holds its
        // 14000, and France with 1999 made-up countries fills the 2000 places of the 20 m band, so
        // Germany finds no room.
        Station s({kF5B});
        c.prepare(s);
        // The values to compare with are taken after prepare(), which may itself have added
        // thousands of contacts.
        const int logCount = s.shared.contacts().LogCount();
        const int contacts = s.shared.scores().totalContacts();
        const int known = s.shared.KnownRowCount();
        const int rowsBefore = s.tableRows();
        // The call is given with a space on either side, and store() must drop both: the contact
        // is checked as "DL1ABC" below.
        const Status stored = s.shared.store(contactOf(" DL1ABC ", "Germany"), true);
        const int rows = s.tableRows();
        if (!c.refusal) {
            ASSERT_TRUE(stored) << c.name;
            EXPECT_EQ(rows, rowsBefore + 1) << c.name;
            // The station's own contact moves the known count along with the table. Otherwise the
            // next poll would take it for another station's change and reload for nothing.
            EXPECT_EQ(s.shared.KnownRowCount(), known + 1) << c.name;
            EXPECT_EQ(s.shared.contacts().row(logCount + 1).calls, "DL1ABC") << c.name;
            EXPECT_EQ(s.shared.scores().totalContacts(), contacts + 1) << c.name;
            EXPECT_TRUE(s.shared.scores().hasCountry("20", "Germany")) << c.name;
            continue;
        }
        // Only the start of the text is compared, so a refusal may go on with further detail.
        EXPECT_TRUE(stored.description().startsWith(c.refusal))
            << c.name << ": " << stored.description().toStdString();
        EXPECT_EQ(rows, rowsBefore) << c.name;
        EXPECT_EQ(s.shared.KnownRowCount(), known) << c.name;
        EXPECT_EQ(s.shared.contacts().LogCount(), logCount) << c.name;
        EXPECT_EQ(s.shared.scores().totalContacts(), contacts) << c.name;
    }
}

TEST(SharedLogStore, OnlyScoringCountriesCount) {
    Station s;
    // The USA contact is logged but scores nothing, and the second German one on the same band
    // adds a contact but no multiplier. That gives 3 logged, 2 scored and 1 multiplier.
    ASSERT_TRUE(s.shared.store(contactOf("W1AW", "USA"), false));
    ASSERT_TRUE(s.shared.store(contactOf("DL1A", "Germany"), true));
    ASSERT_TRUE(s.shared.store(contactOf("DL2A", "Germany"), false));
    EXPECT_EQ(s.shared.contacts().LogCount(), 3);
    EXPECT_EQ(s.shared.scores().totalContacts(), 2);
    EXPECT_EQ(s.shared.scores().totalMultipliers(), 1);
}

TEST(SharedLogRefresh, TheDecisionFollowsTheCountTheCallFieldAndTheLastReload) {
    // A reload is due when the polled count differs from the known one, when a change is still
    // pending, or when the last reload failed. An empty call field then gives ReloadNow and a
    // typed call gives Pending. Known 5 and polled 4 is a change too: a deleted contact counts
    // like a new one.
    struct Case {
        const char* name;
        int known;
        int polled;
        bool pendingBefore;
        bool reloadFailed;
        bool callFieldEmpty;
        Refresh decision;
        // True after ReloadNow as well, because the decision loads nothing; the flag is cleared by
        // the reload that succeeds.
        bool pendingAfter;
    };
    for (const Case& c : {
             Case{"unchanged", 5, 5, false, false, true, Refresh::Nothing, false},
             Case{"changed, call empty", 5, 6, false, false, true, Refresh::ReloadNow, true},
             Case{"changed, call typed", 5, 4, false, false, false, Refresh::Pending, true},
             Case{"pending from before", 5, 5, true, false, true, Refresh::ReloadNow, true},
             Case{"after a failed reload", 5, 5, false, true, true, Refresh::ReloadNow, true},
             Case{"after a failed reload, call typed", 5, 5, false, true, false, Refresh::Pending, true},
         }) {
        // A log of `known` contacts, loaded; a change met while a call was typed may be pending, and the
        // last reload may have failed.
        Station s;
        // For a pending change one contact less is loaded, 4 of 5, and a count of 5 with a call
        // typed then makes 5 the known count. The poll of 5 that follows finds no difference, so
        // only the pending flag can ask for the reload.
        s.loggedElsewhere(c.pendingBefore ? c.known - 1 : c.known, "'USA'");
        if (c.pendingBefore) {
            ASSERT_EQ(s.shared.afterCount(c.known, false), Refresh::Pending) << c.name;
        }
        if (c.reloadFailed) {
            s.shared.close();
            // The failed reload leaves the known count at 5, as checked next, so an equal poll has
            // nothing but the failure to act on.
            ASSERT_FALSE(s.shared.reload()) << c.name;
        }
        ASSERT_EQ(s.shared.KnownRowCount(), c.known) << c.name;
        SharedLog& shared = s.shared;
        EXPECT_EQ(shared.afterCount(c.polled, c.callFieldEmpty), c.decision) << c.name;
        EXPECT_EQ(shared.NetworkChangePending(), c.pendingAfter) << c.name;
        // The polled count becomes the known one at once, before any reload. From then on the
        // pending flag alone remembers that the contacts in memory are behind.
        EXPECT_EQ(shared.KnownRowCount(), c.polled) << c.name;
        EXPECT_EQ(shared.PolledRowCount(), c.polled) << c.name;
    }
}

TEST(SharedLogRefresh, NothingIsCountedWhileCWIsSentOrAReloadMessageIsOpenAndAFailedCountReloads) {
    Station s({kDL1A});
    s.otherInserts(kF5B);
    // The arguments say whether the call field is empty and whether CW is being sent. Another
    // station's row is already waiting, so without the sending this poll would ask for a reload.
    EXPECT_EQ(s.shared.poll(true, true), Refresh::Nothing);
    ScriptedPrompter prompter;
    // Polls from inside the message, as a refresh timer would while the operator has not yet
    // answered it. The polled count of 0 shows that the poll returned before it counted anything.
    prompter.onShow = [&](const ScriptedPrompter::Shown&) {
        EXPECT_EQ(s.shared.poll(true, false), Refresh::Nothing);
        EXPECT_EQ(s.shared.PolledRowCount(), 0) << "never counted";
    };
    s.shared.tellReloadFailure(prompter);
    // Proves that the message was shown; otherwise the checks in the callback might never have
    // run.
    EXPECT_EQ(prompter.titles(), QStringList{"File Error"});

    s.shared.close();
    EXPECT_EQ(s.shared.poll(true, false), Refresh::ReloadNow) << "the reload reports the failure";
}

TEST(Refresh, AnUnchangedCountLoadsNothing) {
    Station s({kDL1A, kF5B});
    // Another station inserts one contact and deletes another within one interval: the count is the same.
    s.otherInserts(kOH1C);
    // The table goes from 2 rows to 3 and back to 2. Only the count is compared, so the poll sees
    // no change and the list keeps F5B until a later reload.
    s.otherDeletes(kF5B);
    EXPECT_EQ(s.shared.poll(true, false), Refresh::Nothing);
    EXPECT_EQ(s.calls(), (QStringList{"DL1A", "F5B"}));
    EXPECT_EQ(s.shared.PolledRowCount(), 2);
    EXPECT_FALSE(s.shared.NetworkChangePending());
}

TEST(Refresh, TheReloadWaitsWhileACallIsTyped) {
    Station s({kDL1A});
    s.otherInserts(kF5B);
    EXPECT_EQ(s.shared.poll(false, false), Refresh::Pending);
    // The first poll has already made 2 the known count, so this one finds no difference and
    // answers Pending from the flag alone.
    EXPECT_EQ(s.shared.poll(false, false), Refresh::Pending);
    EXPECT_EQ(s.calls(), QStringList{"DL1A"});
    EXPECT_TRUE(s.shared.NetworkChangePending());
    EXPECT_EQ(s.shared.KnownRowCount(), 2);

    ASSERT_EQ(s.shared.poll(true, false), Refresh::ReloadNow);
    ASSERT_TRUE(s.shared.reload());
    EXPECT_EQ(s.calls(), (QStringList{"DL1A", "F5B"}));
    EXPECT_FALSE(s.shared.NetworkChangePending());
}

TEST(SharedLogRefresh, TwoStationsSeeEachOthersContactsButNotTheirOwnAsAChange) {
    Station first;
    SharedLog second;
    ASSERT_TRUE(second.open(first.path, first.clock));
    ASSERT_TRUE(second.reload());

    ASSERT_TRUE(first.shared.store(contactOf("F5XYZ", "France"), true));
    ASSERT_TRUE(second.store(contactOf("G4ABC", "England"), true));
    ASSERT_TRUE(second.store(contactOf("DL2XX", "Germany"), true));
    // Each station counts only its own stores, 1 and 2, while the table holds 3. If store() took
    // over the table's count instead, the second station would already know 3 and would never
    // notice the first one's contact.
    EXPECT_EQ(first.shared.KnownRowCount(), 1);
    EXPECT_EQ(second.KnownRowCount(), 2);

    ASSERT_EQ(first.shared.poll(true, false), Refresh::ReloadNow);
    ASSERT_TRUE(first.shared.reload());
    ASSERT_EQ(second.poll(true, false), Refresh::ReloadNow);
    ASSERT_TRUE(second.reload());
    EXPECT_EQ(first.shared.contacts().LogCount(), 3);
    EXPECT_EQ(second.contacts().LogCount(), 3);
    EXPECT_EQ(first.shared.scores().totalMultipliers(), second.scores().totalMultipliers());
    EXPECT_EQ(first.shared.poll(true, false), Refresh::Nothing) << "nothing new since";
}

TEST(SharedLogSafety, DamageDoneFromAnywhereStopsEveryWritingStationWithinOneRefresh) {
    Station first({kDL1A});
    SharedLog second;
    ASSERT_TRUE(second.open(first.path, first.clock));
    // The damage is done after both stations have opened the log, so neither can have met it on
    // opening; each has to find it at its own heartbeat.
    LogFixture::damage(first.path, LogFixture::Damage::IndexRowsMissing);
    for (SharedLog* station : {&first.shared, &second}) {
        station->heartbeat(6s);
        // ASSERT and not EXPECT, because the next statement reads the reason through damage().
        ASSERT_TRUE(station->LogConnection().damage());
        EXPECT_EQ(station->store(contactOf("F5XX", "France"), true).description(),
                  "Contact NOT logged: " + station->LogConnection().damage()->reason);
        EXPECT_FALSE(station->handshake().joined()) << "a damaged log gives up its place to write";
    }
}

TEST(SharedLogSafety, AStationThatHasJustComeToWriteStoresThoughTheLogCouldOnlyBeReadAtThatRefresh) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelLog.MDB");
    LogFixture::create(path);
    const QString side = StationHandshake::sideFileOf(path);
    FakeClock clock;
    // A station whose lock this one cannot see writes the log when this one opens it.
    StationSlots::write(side, 0, StationSlots::live("a1", clock.utcNow().toMSecsSinceEpoch()));
    // The body runs in a child process, where the file modes set below have to take effect. Its
    // exit code is the result: 0 for stored, 1 for refused, 2 when the set-up did not come about.
    const int code = runInChild({.keepPermissions = true}, [&] {
        SharedLog shared;
        // While the live station in slot 0 writes, verdict() must hold something against this one.
        // Without that the station would not be coming to write later, and the test would show
        // nothing.
        if (!shared.open(path, clock) || !shared.handshake().verdict()) return 2;
        // It closes the log; at the refresh that lets this one write, the log is held read-only a moment.
        StationSlots::write(side, 0, StationSlots::freed(4242, "pc2"));
        ::chmod(QFile::encodeName(path).constData(), 0444);
        shared.heartbeat(6s);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // The file can be written again by now, so a refusal here could only come from something
        // the station kept from the moment when it was read-only.
        const Status stored = shared.store(contactOf("DL1ABC", "Germany"), true);
        std::fprintf(stderr, "%s\n", qPrintable(stored.description()));
        return stored ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// On a share that caches names (sshfs), a station that has just come to write, because a station of another
// computer closed the log, meets for a moment that station's last journal, which its computer removed and
// this one still shows: its first changes cannot make their own.
TEST(SharedLogSafety, AStationThatHasJustComeToWriteWaitsWhileTheShareStillShowsARemovedJournal) {
    struct Case {
        const char* name;
        // After 5 refusals the store must still succeed, so it has to try again; -1 makes the
        // refusals outlast its patience.
        int refusals;
        bool stored;
    };
    for (const Case& c :
         {Case{"for a moment", 5, true}, Case{"for longer than a busy log is waited for", -1, false}}) {
        StaleJournal share;
        QTemporaryDir dir;
        const QString path = dir.filePath("TarnelLog.MDB");
        LogFixture::create(path);
        const QString side = StationHandshake::sideFileOf(path);
        FakeClock clock;
        StationSlots::write(side, 0, StationSlots::live("a1", clock.utcNow().toMSecsSinceEpoch()));
        SharedLog shared;
        ASSERT_TRUE(shared.open(path, clock));
        ASSERT_TRUE(shared.handshake().verdict()) << c.name;
        StationSlots::write(side, 0, StationSlots::freed(4242, "pc2"));
        shared.heartbeat(6s);
        ASSERT_FALSE(shared.handshake().verdict()) << c.name;

        // The refusals start only after the heartbeat has let this station write, so they meet the
        // store and not the set-up.
        share.refuseCreates(c.refusals);
        const Status stored = shared.store(contactOf("DL1ABC", "Germany"), true);
        // Without at least one refusal the first case would pass as an ordinary store.
        EXPECT_GT(share.refused(), 0) << c.name;
        EXPECT_EQ(bool(stored), c.stored) << c.name << ": " << stored.description().toStdString();
        LogDatabase table;
        int rows = -1;
        // Opened read-only because journals may still be refused here in the second case, and
        // counting rows needs none.
        ASSERT_TRUE(table.open(path, LogDatabase::Access::ReadOnly));
        ASSERT_TRUE(table.CountLogRows(rows));
        EXPECT_EQ(rows, c.stored ? 1 : 0) << c.name;
        if (!c.stored) {
            // The operator is told why, in words of this program.
            EXPECT_TRUE(stored.description().startsWith(
                "Contact NOT logged: This station could not make or open the log's journal"))
                << c.name << ": " << stored.description().toStdString();
            EXPECT_TRUE(stored.description().contains("try again")) << c.name;
        }
    }
}
