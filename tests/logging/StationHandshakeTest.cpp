/*
 * Checks how stations sharing one log agree, through a side file of slots with a lock for each, on
 * who may write. A station joins by taking a slot, records that it only reads, waits for the slot
 * to settle and then judges the other records and locks. After that check() looks again and gives
 * a refusal or nothing, beat() renews the record and can let a reader start writing, and
 * takeSilences() with confirmEnded() bring in the operator. The tests write the other stations'
 * records and hold their locks themselves, and a fake clock moves the time.
 */
#include "logging/StationHandshake.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/StationSlots.h"

using namespace std::chrono_literals;

namespace {

// A station joining the side file of a log in a folder of its own; the other stations are records and
// locks that the test puts there, as other computers would.
struct Stations {
    // The order of these members matters. The path needs the folder, and beat() is called without
    // a clock, so the station relies on the one given to join(); declared last, the station is
    // destroyed before both.
    QTemporaryDir dir;
    QString side = dir.filePath("TarnelLog.MDB.stations");
    FakeClock clock;
    StationHandshake station;

    qint64 now() const { return clock.utcNow().toMSecsSinceEpoch(); }
    // A settling time of zero suits tests that do not play a race. Those that do pass 1s and
    // replace the station's pause hook.
    void join() { station.join(side, clock, 0ms); }
    // This is more than a query: check() may rewrite the station's own record or free another's
    // slot. Moving such a call changes what the later lines of a test see.
    bool writes() { return !station.check(); }
    // Gives the verdict as it stands without looking at the side file again, and an empty text
    // when there is no refusal.
    QString reason() const { return station.verdict() ? station.verdict()->reason : QString(); }
};

// A process of this computer that has ended.
qint64 endedProcess() {
    // The child leaves through _exit() so that it runs none of the test program's exit handlers.
    // The wait then reaps it; until that happens an ended child still exists as a zombie under its
    // process number.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

// A lock that is seen always allows writing. Without it, a live record forbids writing unless it
// provably belongs to an ended process of this computer; freed slots and unreadable bytes stop
// nobody.
TEST(StationHandshake, AnotherStationsSlotDecidesWhetherThisOneWrites) {
    struct Case {
        const char* name;
        // A function rather than fixed bytes, because the heartbeat must be relative to the clock
        // of the Stations object that the loop makes for the case.
        std::function<QByteArray(qint64 now)> record;
        bool lockSeen;
        bool writes;
        bool reclaimed;  // the slot is freed by this station
    };
    const QByteArray thisBoot = StationSlots::thisBoot();
    const qint64 ended = endedProcess();
    // The limit in the heartbeat cases is 3 x 60000 + 60000 = 240000 ms, and 250001 lies beyond it
    // in either direction. The answer is still no: age alone never shows that a station has ended.
    const std::vector<Case> cases = {
        {"a live station whose lock is seen", [](qint64 now) { return StationSlots::live("a1", now); }, true,
         true, false},
        {"a live station whose lock cannot be seen", [](qint64 now) { return StationSlots::live("a1", now); },
         false, false, false},
        {"the same a minute and a half ahead of this clock",
         [](qint64 now) { return StationSlots::live("a1", now + 90000, 60000); }, false, false, false},
        {"a heartbeat older than three intervals and a minute (a computer asleep), lock free",
         [](qint64 now) { return StationSlots::live("a1", now - 250001, 60000); }, false, false, false},
        {"a heartbeat as far ahead", [](qint64 now) { return StationSlots::live("a1", now + 250001, 60000); },
         false, false, false},
        {"a station of this computer before it booted again, its heartbeat fresh",
         [](qint64 now) {
             // The process number is that of this running test, so only the different boot on the
             // same machine can show that the recorded station is gone.
             return StationSlots::live("a1", now, 60000, ::getpid(), "an-earlier-boot",
                                       StationSlots::thisHost(), 0, StationSlots::thisMachine());
         },
         false, true, true},
        {"a station of another computer of this one's name, booted otherwise",
         [](qint64 now) {
             // Host name and boot are as in a restarted computer, but this machine's identity is
             // not given. An equal name is no proof, so the slot must not be reclaimed.
             return StationSlots::live("a1", now, 60000, 4242, "its-boot", StationSlots::thisHost());
         },
         false, false, false},
        {"an old heartbeat whose lock is still held (a stalled station)",
         [](qint64 now) { return StationSlots::live("a1", now - 3600000); }, true, true, false},
        {"an ended process of this computer, its heartbeat fresh",
         [&](qint64 now) { return StationSlots::live("a1", now, 60000, ended, thisBoot, "here"); }, false,
         true, true},
        {"a running process of this computer on a mount whose locks it cannot see",
         [&](qint64 now) { return StationSlots::live("a1", now, 60000, ::getpid(), thisBoot, "here"); },
         false, false, false},
        {"a slot freed", [](qint64) { return StationSlots::freed(17, "pc2"); }, false, true, false},
        {"bytes that are no record", [](qint64) { return QByteArray("TARNEL-STATION live x 12 abc"); }, false,
         true, false},
    };
    for (const Case& c : cases) {
        Stations s;
        const QByteArray record = c.record(s.now());
        StationSlots::write(s.side, 5, record);
        std::unique_ptr<StationSlots::Holder> other;
        if (c.lockSeen) other = std::make_unique<StationSlots::Holder>(s.side, 5);
        s.join();
        // Joining and writing are separate matters: even a station that may not write holds a slot
        // and is visible to the others.
        ASSERT_TRUE(s.station.joined()) << c.name;
        EXPECT_EQ(s.writes(), c.writes) << c.name;
        const QByteArray after = StationSlots::read(s.side, 5);
        if (c.reclaimed) {
            EXPECT_NE(after, record) << c.name;
        } else if (s.station.slot() != 5) {
            EXPECT_EQ(after, record) << c.name;
        }
    }
}

TEST(StationHandshake, TheRefusalNamesTheStationItCannotSeeAndWhatToDo) {
    Stations s;
    // The interval of 6000 ms belongs to the unseen station's record. The waiting time in the
    // advice is worked out from it: 2 x 6 + 10 = 22 seconds.
    StationSlots::write(s.side, 3, StationSlots::live("a1", s.now(), 6000, 31337, "boot", "contest-pc2"));
    s.join();
    // join() already leaves a verdict, so no check() is needed before reading it.
    ASSERT_TRUE(s.station.verdict());
    const WriteRefusal r = *s.station.verdict();
    EXPECT_EQ(r.title, "Log File Not Written");
    EXPECT_TRUE(r.reason.contains("contest-pc2 (process 31337)")) << r.reason.toStdString();
    EXPECT_TRUE(r.advice.contains("SMB with byte-range locks")) << r.advice.toStdString();
    EXPECT_TRUE(r.advice.contains("22 seconds")) << "two of its 6 s intervals and ten seconds";
}

TEST(StationHandshake,
     AnUnseenStationWritingOnIsRefusedForGoodAndOneStandingStillEndsOnlyWhenTheOperatorSaysSo) {
    // Both runs last 60 x 6 = 360 seconds, far beyond the 22 after which a station counts as
    // silent. They differ solely in whether the other record's heartbeat moves on.
    for (const bool beating : {true, false}) {
        Stations s;
        StationSlots::write(s.side, 2, StationSlots::live("a1", s.now(), 6000));
        const qint64 lastBeat = s.now();
        s.join();
        ASSERT_FALSE(s.writes());
        // Two of its intervals and ten seconds pass, and far more, in steps of one of this station's
        // refreshes.
        for (int step = 0; step < 60; ++step) {
            s.clock.advance(6s);
            // The other station's heartbeat is renewed before this one's beat, so that the beat
            // finds a changed record.
            if (beating) StationSlots::write(s.side, 2, StationSlots::live("a1", s.now(), 6000));
            s.station.beat(6s);
            if (step == 0) {
                EXPECT_TRUE(s.station.takeSilences().empty()) << "not silent yet";
            }
        }
        // Silence by itself never gives permission to write. It only produces a question for the
        // operator.
        EXPECT_FALSE(s.writes()) << (beating ? "beating" : "standing still: it may write again any moment");
        const std::vector<StationHandshake::Silence> silences = s.station.takeSilences();
        if (beating) {
            EXPECT_TRUE(silences.empty());
            continue;
        }
        ASSERT_EQ(silences.size(), 1u);
        EXPECT_EQ(silences[0].token, "a1");
        EXPECT_EQ(silences[0].station, "pc2 (process 4242)");
        // The time reported is that of the heartbeat in the record, not the moment at which the
        // silence was noticed.
        EXPECT_EQ(silences[0].lastHeard.toMSecsSinceEpoch(), lastBeat);
        s.station.beat(6s);
        EXPECT_TRUE(s.station.takeSilences().empty()) << "each silence is asked about once";
        // Until the operator confirms, the silent station's record stays in its slot.
        EXPECT_TRUE(StationSlots::read(s.side, 2).startsWith("TARNEL-STATION live a1"));

        // The confirmation frees the slot and lifts the refusal at once; no further heartbeat is
        // needed in between.
        s.station.confirmEnded("a1");
        EXPECT_TRUE(s.writes());
        EXPECT_TRUE(StationSlots::read(s.side, 2).startsWith("TARNEL-STATION free"));
    }
}

// A tool that plays two computers on one machine gives each station a computer of its own.
TEST(StationHandshake, AStationOnAComputerOfItsOwnTakesThisMachinesOtherStationsForAnotherComputers) {
    Stations s;
    // This station gets a host, boot and machine of its own, so the fixture's own station is never
    // joined here and supplies just the folder and the clock.
    StationHandshake played({.host = "pc7", .boot = "pc7-boot", .machine = "pc7-machine"});
    // A running process of this machine, as the real computer records it, whose lock cannot be seen.
    StationSlots::write(s.side, 2,
                        StationSlots::live("a1", s.now(), 6000, ::getpid(), StationSlots::thisBoot(),
                                           StationSlots::thisHost(), 0, StationSlots::thisMachine()));
    played.join(s.side, s.clock, 0ms);
    ASSERT_TRUE(played.joined());
    // The record ends with boot, host, joining number and machine. The other station carries
    // joining number 0, so this one has 1 and comes after it.
    EXPECT_TRUE(QString::fromLatin1(StationSlots::read(s.side, played.slot()))
                    .contains(QRegularExpression(" pc7-boot pc7 1 pc7-machine$")))
        << StationSlots::read(s.side, played.slot()).toStdString();
    EXPECT_TRUE(played.check()) << "a station of another computer joined first";
    // Its process is not asked after: standing still, it is the operator's question.
    s.clock.advance(30s);
    // 30 seconds exceed the limit of 2 x 6 + 10 = 22, so one beat is enough to raise the silence.
    // The recorded process is this running test, which must make no difference.
    played.beat(6s);
    ASSERT_EQ(played.takeSilences().size(), 1u);
}

// Six steps of 6 seconds make 36, past the limit of 22, so the silence is there to be asked about.
TEST(StationHandshake, AConfirmationCountsOnlyForTheSilenceItWasGivenFor) {
    Stations s;
    StationSlots::write(s.side, 2, StationSlots::live("a1", s.now(), 6000));
    s.join();
    for (int step = 0; step < 6; ++step) {
        s.clock.advance(6s);
        s.station.beat(6s);
    }
    ASSERT_EQ(s.station.takeSilences().size(), 1u);
    // While the operator reads the question, the station comes back.
    StationSlots::write(s.side, 2, StationSlots::live("a1", s.now(), 6000));
    // This beat sees that the heartbeat has moved and withdraws the silence, so the confirmation
    // that follows finds nothing to apply to and must leave the live record alone.
    s.station.beat(6s);
    s.station.confirmEnded("a1");
    EXPECT_FALSE(s.writes());
    EXPECT_TRUE(StationSlots::read(s.side, 2).startsWith("TARNEL-STATION live a1"));
    // A new silence is asked about again.
    for (int step = 0; step < 6; ++step) {
        s.clock.advance(6s);
        s.station.beat(6s);
    }
    // The count starts again from the renewed heartbeat, and the same token can be asked about a
    // second time.
    EXPECT_EQ(s.station.takeSilences().size(), 1u);
}

TEST(StationHandshake, AStationThatOnlyReadsStopsNoWriterButAWriterUnseenStopsEveryOther) {
    Stations s;
    s.join();
    ASSERT_TRUE(s.writes());
    // The next slot, wrapping at the end of the file, can never be the station's own.
    const int other = (s.station.slot() + 1) % StationHandshake::kSlots;
    // A station that cannot see this one's lock came later and only reads.
    StationSlots::write(s.side, other, StationSlots::reading("b2", s.now()));
    s.station.beat(6s);
    EXPECT_TRUE(s.writes());
    EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION live"));

    // One that writes, unseen: this station stops and says in its record that it only reads.
    StationSlots::write(s.side, other, StationSlots::live("b2", s.now()));
    // The call does two things: it refuses, and it changes this station's own record from live to
    // read, which the next line relies on.
    EXPECT_FALSE(s.writes());
    EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION read"));
    // Gone back to reading, the other no longer stops it, but it starts again only at its heartbeat.
    StationSlots::write(s.side, other, StationSlots::reading("b2", s.now()));
    EXPECT_FALSE(s.writes());
    s.station.beat(6s);
    EXPECT_FALSE(s.writes()) << "a reading station starts writing only when it can see every other";
    StationSlots::write(s.side, other, StationSlots::freed(4242, "pc2"));
    // The obstacle is gone, yet check() does not turn a reader back into a writer. The next beat()
    // does, and the record says live again afterwards.
    EXPECT_FALSE(s.writes());
    s.station.beat(6s);
    EXPECT_TRUE(s.writes());
    EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION live"));
}

// A joining station is stricter than one already writing: an unseen station that merely reads
// holds it back here, while in the test above it did not stop the writer.
TEST(StationHandshake, AStationJoinsReadingAndWritesOnlyWhenItSeesEveryOthersLock) {
    struct Case {
        const char* name;
        bool otherWrites;
        bool lockSeen;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"beside a writing station whose lock it sees", true, true, true},
        {"beside a reading station whose lock it sees", false, true, true},
        {"beside a writing station whose lock it cannot see", true, false, false},
        {"beside a reading station whose lock it cannot see", false, false, false},
    };
    for (const Case& c : cases) {
        // The pause hook runs between writing the record and judging the others. At that point the
        // record must still say read, even in the cases that end with permission to write.
        Stations s;
        // The record as this station's join reads it, and as the pause shows it: its own says it reads.
        s.station.pause = [&](std::chrono::milliseconds) {
            EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION read"))
                << c.name;
        };
        StationSlots::write(
            s.side, 9,
            c.otherWrites ? StationSlots::live("a1", s.now()) : StationSlots::reading("a1", s.now()));
        // The lock is taken after the record has been written, so that it counts as the lock of
        // the station in that record.
        std::unique_ptr<StationSlots::Holder> other;
        if (c.lockSeen) other = std::make_unique<StationSlots::Holder>(s.side, 9);
        s.station.join(s.side, s.clock, 1s);
        EXPECT_EQ(s.writes(), c.writes) << c.name;
        EXPECT_TRUE(StationSlots::read(s.side, s.station.slot())
                        .startsWith(c.writes ? "TARNEL-STATION live" : "TARNEL-STATION read"))
            << c.name;
    }
}

// Order of joining decides, by the number at the end of the records: this station gets 1, so 0
// comes before it and 2 after. Equal numbers are settled by the token, the lower one winning.
TEST(StationHandshake, AmongStationsThatCannotSeeEachOtherTheOneThatJoinedFirstWrites) {
    struct Case {
        const char* name;
        QByteArray other;  // the other station's record, as it shows while this one settles
        bool writes;
    };
    // This station joins an empty file: it is the first to have joined, as far as it knows.
    const std::vector<Case> cases = {
        {"another that joined at the same moment, its token lower", StationSlots::reading("0", 0, 60000, 1),
         false},
        {"another that joined at the same moment, its token higher", StationSlots::reading("~", 0, 60000, 1),
         true},
        {"another that joined before it", StationSlots::reading("b2", 0, 60000, 0), false},
        {"another that joined after it", StationSlots::reading("b2", 0, 60000, 2), true},
        {"a writing station that joined after it",
         StationSlots::live("b2", 0, 60000, 4242, "0b1c2d3e-other-computer", "pc2", 2), false},
    };
    for (const Case& c : cases) {
        Stations s;
        s.station.pause = [&](std::chrono::milliseconds) {
            // The record appears during the pause, after this station has taken its slot, as if
            // both had joined without knowing of each other.
            StationSlots::write(s.side, (s.station.slot() + 1) % StationHandshake::kSlots, c.other);
        };
        s.station.join(s.side, s.clock, 1s);
        EXPECT_EQ(s.writes(), c.writes) << c.name;
    }
}

// The restarted station has a new token and joining number 2, so it has lost its earlier rank. It
// now stands behind the station that stayed, which takes over the writing at its next beat.
TEST(StationHandshake, AStationKilledAndStartedAgainOnItsComputerLeavesTheWritingToTheOneThatStayed) {
    Stations s;
    StationSlots::write(s.side, 3, StationSlots::live("w1", s.now(), 6000));
    s.join();
    ASSERT_FALSE(s.writes());
    // Its computer finds the killed station's process gone and joins again in its place, after this one.
    StationSlots::write(s.side, 3, StationSlots::reading("w2", s.now(), 6000, 2));
    s.station.beat(6s);
    EXPECT_TRUE(s.writes()) << s.reason().toStdString();
}

// The station joined an empty file and so comes before the other's joining number 5. Being first
// and already writing, it need not stop; the later one has to.
TEST(StationHandshake, AWritingStationGoesOnBesideAWritingStationItCannotSeeThatJoinedAfterIt) {
    Stations s;
    s.join();
    ASSERT_TRUE(s.writes());
    StationSlots::write(s.side, (s.station.slot() + 1) % StationHandshake::kSlots,
                        StationSlots::live("l1", s.now(), 60000, 4242, "0b1c2d3e-other-computer", "pc2", 5));
    EXPECT_TRUE(s.writes()) << "that one gives way: " << s.reason().toStdString();
    s.station.beat(6s);
    EXPECT_TRUE(s.writes());
}

// The lock seen in slot 20 shows that locks are shared here. The damage therefore cannot come from
// a station that failed to see this one's lock, and the place may simply be written again.
TEST(StationHandshake, AStationThatLosesItsPlaceWhereItSeesTheOthersLocksWritesItAgainAndGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const QString& side)> lose;
    };
    // An ASSERT that fails in one of these lambdas leaves the lambda alone, and the test goes on.
    const std::vector<Case> cases = {
        {"the file overwritten",
         [](const QString& side) {
             QFile file(side);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Slots times slot size covers the whole file, so the neighbour's record is wiped as
             // well as this station's own.
             file.write(QByteArray(StationHandshake::kSlots * StationHandshake::kSlotBytes, 'x'));
         }},
        {"the file emptied", [](const QString& side) { ASSERT_TRUE(QFile::resize(side, 0)); }},
        {"the file deleted", [](const QString& side) { ASSERT_TRUE(QFile::remove(side)); }},
        {"the file replaced",
         [](const QString& side) {
             QFile other(side + ".new");
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.close();
             // After the rename the path leads to a new, empty file, while a descriptor opened
             // earlier still refers to the old one. The station has to notice that the two differ.
             ASSERT_EQ(
                 ::rename(QFile::encodeName(side + ".new").constData(), QFile::encodeName(side).constData()),
                 0);
         }},
    };
    for (const Case& c : cases) {
        Stations s;
        StationSlots::write(s.side, 20, StationSlots::live("a1", s.now()));
        StationSlots::Holder other(s.side, 20);
        s.join();
        ASSERT_TRUE(s.writes()) << c.name;
        c.lose(s.side);
        // check() itself puts the record back, so the place is restored before the next heartbeat.
        EXPECT_TRUE(s.writes()) << c.name << ": " << s.reason().toStdString();
        EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION live")) << c.name;
        s.clock.advance(6s);
        s.station.beat(6s);
        // The heartbeat must go to the file now at the path, with the advanced time followed by
        // the 6 second interval.
        EXPECT_TRUE(StationSlots::read(s.side, s.station.slot())
                        .contains(" " + QByteArray::number(s.now()) + " 6000 "))
            << c.name;
        EXPECT_TRUE(s.writes()) << c.name;
    }
}

TEST(StationHandshake, TheStationFileIsAsWritableAsTheLogForWhoeverJoinsNext) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two user accounts";
    struct Case {
        const char* name;
        mode_t mode;  // the log's permissions, and its folder's with the search bits
        gid_t group;  // the log's group, and both users'
    };
    for (const Case& c :
         {Case{"a log every user may write", 0666, 0}, Case{"a log its group may write", 0660, 4711}}) {
        Stations s;
        const QString log = s.dir.filePath("TarnelLog.MDB");
        QFile(log).open(QIODevice::WriteOnly);
        ASSERT_EQ(::chown(QFile::encodeName(log).constData(), 0, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), c.mode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(s.dir.path()).constData(), 0, c.group), 0);
        // A folder needs search permission before files in it can be opened, so 0666 becomes 0777
        // and 0660 becomes 0771.
        ASSERT_EQ(::chmod(QFile::encodeName(s.dir.path()).constData(), c.mode | 0111), 0);
        // Each user joins with the usual mask, which leaves others no write permission on a file it makes.
        const auto joinAs = [&](uid_t user) {
            // Each user is played in a child process, because a process that has given up root
            // cannot take it back for the next one.
            return runInChild({}, [&] {
                ::umask(022);
                // The order is fixed: after setuid() the process may no longer change its groups.
                // The log's group is a supplementary one here, and exit code 2 marks a failed
                // set-up as opposed to a failed join.
                if (::setgroups(1, &c.group) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) return 2;
                StationHandshake station;
                station.join(s.side, s.clock, 0ms);
                return station.joined() && !station.check() ? 0 : 1;
            });
        };
        EXPECT_EQ(joinAs(65534), 0) << c.name << ": the first user";
        // The second user depends on the file the first one left. With mask 022 alone it would be
        // writable by its owner only, and this join would fail.
        EXPECT_EQ(joinAs(65533), 0) << c.name << ": the second user";
    }
}

TEST(StationHandshake, AStationWhoseLockWasSeenAndIsGoneHasEndedAtOnce) {
    Stations s;
    StationSlots::write(s.side, 7, StationSlots::live("a1", s.now()));
    // Held through a pointer so that the lock can be released in the middle of the test while the
    // record stays as it was.
    auto other = std::make_unique<StationSlots::Holder>(s.side, 7);
    ASSERT_TRUE(other->held());
    s.join();
    ASSERT_TRUE(s.writes());
    // It crashes: its record stays fresh, its lock goes with its process.
    other.reset();
    // Having seen the lock before, the station can take its disappearance as proof of the end. It
    // frees the slot during this check, without waiting for a silence or asking the operator.
    EXPECT_TRUE(s.writes());
    EXPECT_TRUE(StationSlots::read(s.side, 7).startsWith("TARNEL-STATION free"));
}

// On a share whose locks the computers do not share (another station's lock is unseen here), whatever
// happened to this station's place may be a station's doing that could not see its lock.
TEST(StationHandshake, AStationWhoseOwnSlotWasTakenStopsWriting) {
    struct Case {
        const char* name;
        QByteArray record;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"taken by a live station", StationSlots::live("b2", 1000, 60000, 777, "boot", "pc3"),
         "pc3 (process 777)"},
        {"freed by a station that took this one for ended", StationSlots::freed(778, "pc4"),
         "pc4 (process 778)"},
        {"overwritten", QByteArray(10, 'x'), "overwritten"},
    };
    for (const Case& c : cases) {
        Stations s;
        s.join();
        // This unseen reader is what makes the difference from the test where the place is
        // restored: it shows that locks are not shared, yet does not stop the station from writing
        // by itself.
        StationSlots::write(s.side, (s.station.slot() + 1) % StationHandshake::kSlots,
                            StationSlots::reading("r9", s.now()));
        ASSERT_TRUE(s.writes()) << c.name;
        StationSlots::write(s.side, s.station.slot(), c.record);
        EXPECT_FALSE(s.writes()) << c.name;
        // The culprit is read from the bytes now in the slot: a live record names its taker, a
        // freed one names who freed it, and bytes that are no record name nobody.
        EXPECT_TRUE(s.reason().contains(c.named)) << c.name << ": " << s.reason().toStdString();
        // Its heartbeat does not write over the record that is there now.
        s.station.beat(6s);
        EXPECT_EQ(StationSlots::read(s.side, s.station.slot()), c.record.trimmed()) << c.name;
    }
}

// After the pause the station must read its slot again before trusting it. The hook overwrites
// whichever slot the station holds each time it runs, so there is no pause after which the slot is
// still its own.
TEST(StationHandshake, TwoStationsTakingOneSlotAtOnceFindOutBeforeEitherWrites) {
    Stations s;
    // Another computer read the slot as free just before this station wrote it, and writes its own record
    // over this one while this station waits for its slot to settle.
    s.station.pause = [&](std::chrono::milliseconds settle) {
        EXPECT_EQ(settle, 1s);
        StationSlots::write(s.side, s.station.slot(),
                            StationSlots::live("b2", s.now(), 60000, 99, "b", "pc9"));
    };
    s.station.join(s.side, s.clock, 1s);
    EXPECT_FALSE(s.writes());
    EXPECT_TRUE(s.reason().contains("pc9 (process 99)")) << s.reason().toStdString();
}

TEST(StationHandshake, AJoiningStationWhoseSlotAnotherComputerTookAtTheSameMomentMovesToAnother) {
    Stations s;
    // -1 means that no slot has been taken yet. The guard in the hook lets the other computer
    // strike once, so the second slot survives its pause.
    int taken = -1;
    s.station.pause = [&](std::chrono::milliseconds) {
        if (taken >= 0) return;
        taken = s.station.slot();
        StationSlots::write(s.side, taken, StationSlots::reading("b2", s.now()));
    };
    s.station.join(s.side, s.clock, 1s);
    ASSERT_TRUE(s.station.joined());
    EXPECT_NE(s.station.slot(), taken);
    // The station that moves must leave the winner's record in the slot it gives up.
    EXPECT_TRUE(StationSlots::read(s.side, taken).startsWith("TARNEL-STATION read b2"));
    EXPECT_TRUE(StationSlots::read(s.side, s.station.slot()).startsWith("TARNEL-STATION"));
    EXPECT_TRUE(s.reason().startsWith("This station cannot see the file locks of the station on pc2"))
        << "the other came first: " << s.reason().toStdString();
}

// sshfs answers the station that loses a race to create a file with EPERM instead of EEXIST.
TEST(StationHandshake, ACreateOfTheStationFileThatFailsWhereTheFileNowExistsJoinsIt) {
    struct Case {
        const char* name;
        bool otherCreatedIt;
        bool joins;
    };
    for (const Case& c : {Case{"another station created it at the same moment", true, true},
                          Case{"nobody created it", false, false}}) {
        Stations s;
        StationHandshake other;
        // The other station joins inside the hook, so the file appears after this station decided
        // to create it and before the attempt fails.
        s.station.createFile = [&](const QByteArray&) {
            if (c.otherCreatedIt) other.join(s.side, s.clock, 0ms);
            // Set last, because the system calls made while the other station joins may change
            // errno.
            errno = EPERM;
            return -1;
        };
        s.join();
        EXPECT_EQ(s.station.joined(), c.joins) << c.name << ": " << s.reason().toStdString();
        if (c.joins) {
            EXPECT_TRUE(other.joined()) << c.name;
            EXPECT_NE(s.station.slot(), other.slot()) << c.name;
            EXPECT_TRUE(s.writes()) << c.name << ": " << s.reason().toStdString();
        } else {
            // The text in brackets is the system's message for EPERM, which shows that the
            // original error is still reported when no file turned up.
            EXPECT_TRUE(s.reason().contains("cannot be used (Operation not permitted)"))
                << c.name << ": " << s.reason().toStdString();
        }
    }
}

// The order of set-up is the point. The lock is taken before the record of a1 is written, the
// reverse of the tests where a lock counts as seen, so it does not vouch for a1.
TEST(StationHandshake, ALockOnAStationsSlotHeldBySomeoneElseIsNoSightOfThatStation) {
    Stations s;
    // The lock of a station of this computer that took slot 5 at the moment another computer wrote its
    // record there, which only that other computer's stations could not see.
    StationSlots::Holder loser(s.side, 5);
    ASSERT_TRUE(loser.held());
    StationSlots::write(s.side, 5, StationSlots::live("a1", s.now()));
    s.join();
    EXPECT_FALSE(s.writes());
    EXPECT_TRUE(s.reason().contains("cannot see the file locks of the station on pc2"))
        << s.reason().toStdString();
}

TEST(StationHandshake, StationsSeeingEachOthersLocksAllWriteAndTheHeartbeatKeepsTheirSlotsCurrent) {
    Stations s;
    // Declared after the fixture, so this station is destroyed while the folder and the clock
    // still exist.
    StationHandshake second;
    s.join();
    second.join(s.side, s.clock, 0ms);
    ASSERT_NE(s.station.slot(), second.slot());
    EXPECT_TRUE(s.writes());
    EXPECT_FALSE(second.check());

    const QByteArray joined = StationSlots::read(s.side, s.station.slot());
    EXPECT_TRUE(joined.contains(" 60000 ")) << "the longest interval until the first heartbeat";
    // Ten minutes without a heartbeat make both records old, but each station sees the other's
    // lock, and that outweighs the age.
    s.clock.advance(10min);
    s.station.beat(6s);
    const QByteArray beaten = StationSlots::read(s.side, s.station.slot());
    EXPECT_TRUE(beaten.contains(QByteArray::number(s.now()) + " 6000 ")) << beaten.toStdString();
    EXPECT_TRUE(s.writes());
    // The second station has not beaten at all since joining and may still write.
    EXPECT_FALSE(second.check());
}

TEST(StationHandshake, LeavingFreesTheSlotForTheNextStation) {
    Stations s;
    s.join();
    // The slot number is noted first, because the station gives the slot up in the next line.
    const int slot = s.station.slot();
    s.station.leave();
    EXPECT_FALSE(s.station.joined());
    // Having left is no obstacle: there is no verdict, unlike after a join that failed.
    EXPECT_FALSE(s.station.verdict());
    EXPECT_TRUE(
        StationSlots::read(s.side, slot).startsWith("TARNEL-STATION free " + QByteArray::number(getpid())));
    StationSlots::Holder next(s.side, slot);
    EXPECT_TRUE(next.held()) << "the lock went with the slot";
}

TEST(StationHandshake, WithoutAUsableStationFileNothingIsWritten) {
    struct Case {
        const char* name;
        std::function<QString(Stations&)> side;
        const char* says;
    };
    // The locks live outside the cases because they must last beyond the lambda that takes them,
    // until the join has been tried.
    std::vector<std::unique_ptr<StationSlots::Holder>> holders;
    const std::vector<Case> cases = {
        {"a folder that is not there",
         [](Stations& s) { return s.dir.filePath("gone/TarnelLog.MDB.stations"); }, "cannot be used"},
        {"every slot held by a running station",
         [&](Stations& s) {
             for (int i = 0; i < StationHandshake::kSlots; ++i) {
                 StationSlots::write(s.side, i, StationSlots::live("x", s.now()));
                 // A live record alone would not do here; the lock makes each place count as held
                 // by a running station.
                 holders.push_back(std::make_unique<StationSlots::Holder>(s.side, i));
             }
             return s.side;
         },
         "All 32 places"},
    };
    for (const Case& c : cases) {
        Stations s;
        s.station.join(c.side(s), s.clock, 0ms);
        EXPECT_FALSE(s.station.joined()) << c.name;
        // A station without a slot must still get a refusal from check(), otherwise a failed join
        // would look like permission to write.
        EXPECT_FALSE(s.writes()) << c.name;
        EXPECT_TRUE(s.reason().contains(c.says)) << c.name << ": " << s.reason().toStdString();
        // Released while the fixture of this round still exists, and before the next case starts.
        holders.clear();
    }
}

// refusalOf() builds its texts from the obstacle alone, so no side file, lock or clock is needed.
// Comparing whole texts also pins the blanks where the shared passages are joined.
TEST(StationHandshake, EachObstacleIsToldInItsOwnWords) {
    using Kind = StationHandshake::Obstacle::Kind;
    const QString share =
        "Share the log from one station's own disk over SMB with byte-range locks or over NFS with its lock "
        "service (the README says how), then open it again with Setup.";
    const QString unsure =
        "Without it this station cannot tell whether the other stations see its file locks, and two stations "
        "writing at once unseen would damage the log.  " +
        share;
    const QString placeLost =
        "That station could not see this station's file lock: the computers do not share file locks on this "
        "share, and two stations writing at once would damage the log.  This station still shows the log as "
        "the others write it, but stores, changes and deletes no contact.  " +
        share;
    struct Case {
        StationHandshake::Obstacle obstacle;
        QString reason;
        QString advice;
    };
    // Fields that are not named keep their defaults. The stations are joined with commas and a
    // final "and", and the noun becomes plural for more than one. The 130 seconds match an
    // interval of 60: 2 x 60 + 10.
    const Case cases[] = {
        {{.kind = Kind::StationFileFailed,
          .file = "/log/L.MDB.stations",
          .failedTo = "read",
          .error = "Gone"},
         "The station file '/log/L.MDB.stations' beside the log cannot be read (Gone), so this station "
         "writes "
         "nothing to the log.",
         unsure},
        {{.kind = Kind::LocksRefused, .error = "No locks available"},
         "The share of the log refuses file locks (No locks available), so this station writes nothing to "
         "the "
         "log.",
         unsure},
        {{.kind = Kind::AllPlacesHeld, .file = "/log/L.MDB.stations"},
         "All 32 places of the station file '/log/L.MDB.stations' are held by running stations, so this "
         "station writes nothing to the log.",
         unsure},
        {{.kind = Kind::PlaceOverwritten},
         "Another station has overwritten this station's place in the station file, so this station writes "
         "nothing to the log.",
         placeLost},
        {{.kind = Kind::PlaceFreed, .stations = {"pc2 (process 7)"}},
         "The station on pc2 (process 7) has freed this station's place in the station file, so this station "
         "writes nothing to the log.",
         placeLost},
        {{.kind = Kind::PlaceTaken, .stations = {"pc2 (process 7)"}},
         "The station on pc2 (process 7) has taken this station's place in the station file, so this station "
         "writes nothing to the log.",
         placeLost},
        {{.kind = Kind::LocksUnseen,
          .stations = {"pc2 (process 7)", "pc3 (process 8)", "pc4 (process 9)"},
          .askedAfter = 130s},
         "This station cannot see the file locks of the stations on pc2 (process 7), pc3 (process 8) and pc4 "
         "(process 9), so it writes nothing to the log.",
         "The computers do not share file locks on this share, and two stations writing at once would damage "
         "the log.  This station still shows the log as the others write it, but stores, changes and deletes "
         "no contact.  " +
             share +
             "  If that station has stopped without closing the log, you are asked whether its computer is "
             "switched off once its heartbeat has stood still for 130 seconds."},
    };
    for (const Case& c : cases) {
        const WriteRefusal r = StationHandshake::refusalOf(c.obstacle);
        EXPECT_EQ(r.title, "Log File Not Written") << c.reason.toStdString();
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.advice, c.advice) << c.reason.toStdString();
    }
}
