/*
 * Runs a real CwKeyer, which keys on a thread of its own, against a fake clock and a line that
 * records each change with its time, so that lengths can be compared exactly. A test sets timing
 * and output, queues text and waits in the Qt event loop, where the keyer's signals arrive as
 * well. To act in the middle of a character it holds the line at a numbered change, or holds the
 * clock, and lets go afterwards. The last test uses a line that notes the scheduling of the thread
 * that keys it.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "keying/CwKeyer.h"
#include "keying/KeyingClock.h"
#include "support/EventWait.h"
#include "support/FakeKeyingClock.h"
#include "support/RecordingKeyingLine.h"

namespace {

using std::chrono::nanoseconds;

// The line's spans from `start` to `end` as text: "+60 -180" is keyed 60 ms, then released 180 ms.
std::string spans(const std::vector<RecordingKeyingLine::Change>& changes, nanoseconds start,
                  nanoseconds end) {
    std::string text;
    nanoseconds from = start;
    bool keyed = false;
    auto add = [&](nanoseconds to) {
        // A change at the very start adds no span, so the text of a send begins with its first
        // key-down and not with a release of 0 ms.
        if (to == from) return;
        const double ms = std::chrono::duration<double, std::milli>(to - from).count();
        if (!text.empty()) text += ' ';
        text += (keyed ? "+" : "-") + QString::number(ms, 'g', 6).toStdString();
        from = to;
    };
    for (const auto& change : changes) {
        // The stretch up to the change still has the old state, so it is written before the new
        // state is taken over.
        add(change.at);
        keyed = change.keyed;
    }
    // The closing stretch matters: it shows the released units that the keyer lets pass after the
    // last element, such as the 180 ms after an E at 20 words per minute.
    add(end);
    return text;
}

class CwKeyerTest : public ::testing::Test {
protected:
    void keyAt(std::optional<double> wpm, double wordSpace = 0, CwTimingMode mode = CwTimingMode::Timer) {
        keyer->setTiming({wpm, wordSpace, mode, 0});
        keyer->setOutput({true, &line});
    }
    // Sends `text` and returns the spans it keyed.
    std::string send(const QString& text) {
        // Taken before the text is queued, so that time which passes without any change of the
        // line shows up as a released span.
        const nanoseconds start = clock.now();
        const size_t before = line.changes().size();
        keyer->enqueue(text);
        EXPECT_TRUE(waitUntilIdle());
        auto changes = line.changes();
        // The line records across the whole test. Cutting off what was there before lets one test
        // send several times and see each send alone.
        changes.erase(changes.begin(), changes.begin() + static_cast<long>(before));
        return spans(changes, start, clock.now());
    }
    bool waitUntilIdle() {
        // Waiting this way keeps the event loop running, without which signals queued from the
        // keyer's thread would not arrive.
        return QTest::qWaitFor([&] { return keyer->isIdle(); }, 5000);
    }

    // Clock and line are declared before the keyer and so are destroyed after it. The keyer's
    // thread uses both until the destructor has waited for the character under way.
    FakeKeyingClock clock;
    RecordingKeyingLine line{clock};
    std::unique_ptr<CwKeyer> keyer = std::make_unique<CwKeyer>(clock);
};

}  // namespace

TEST_F(CwKeyerTest, KeysElementsAndSpacesInUnitsOfTheSpeed) {
    struct Case {
        const char* text;
        double wpm;
        double wordSpace;
        const char* spans;
    };
    // The unit at 20 words per minute is 60 ms. A space makes no change on the line, so its time
    // joins the release before it: 180 + 8 * 60 = 660 ms. A word space of 3 makes that 180 + 11 *
    // 60 = 840, one of -3 gives 180 + 5 * 60 = 480, and one of -8 leaves only the 180.
    for (auto [text, wpm, wordSpace, expected] : {
             Case{"E", 20, 0, "+60 -180"},
             Case{"E", 40, 0, "+30 -90"},
             Case{"k", 20, 0, "+180 -60 +60 -60 +180 -180"},
             Case{"CQ", 20, 0, "+180 -60 +60 -60 +180 -60 +60 -180 +180 -60 +180 -60 +60 -60 +180 -180"},
             Case{"E E", 20, 0, "+60 -660 +60 -180"},
             Case{"E E", 20, 3, "+60 -840 +60 -180"},
             Case{"E E", 20, -3, "+60 -480 +60 -180"},
             Case{"E E", 20, -8, "+60 -180 +60 -180"},
             Case{"%E", 20, 0, "+60 -180"},  // no time for a character without a code
             Case{" ", 20, 0, "-480"},
         }) {
        keyAt(wpm, wordSpace);
        EXPECT_EQ(send(QString::fromLatin1(text)), expected)
            << text << " at " << wpm << ", word space " << wordSpace;
        // Whatever was sent, the line must be left released.
        EXPECT_FALSE(line.keyed());
    }
}

TEST_F(CwKeyerTest, ASpeedThatIsNotANumberAboveZeroKeysNothingAndTakesNoTime) {
    for (std::optional<double> wpm :
         {std::optional<double>(0), std::optional<double>(-3), std::optional<double>()}) {
        keyAt(wpm);
        // An empty text also proves that the clock stood still, since time without a change would
        // read as a released span.
        EXPECT_EQ(send(QStringLiteral("TEST")), "") << wpm.value_or(-999);
    }
    EXPECT_TRUE(line.changes().empty());
}

TEST_F(CwKeyerTest, WithoutAKeyerCharactersPassAtOnce) {
    keyer->setTiming({20.0, 0, CwTimingMode::Timer, 0});
    // The first field says that there is no keyer. The line is given all the same, to show that it
    // stays untouched.
    keyer->setOutput({false, &line});
    QSignalSpy done(keyer.get(), &CwKeyer::characterDone);
    EXPECT_EQ(send(QStringLiteral("CQ")), "");
    // Each character is still reported as done, and the signals may arrive after the keyer is
    // already idle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.size() == 2; }));
}

TEST_F(CwKeyerTest, WithoutALineCharactersStillTakeTheirTime) {
    keyer->setTiming({20.0, 0, CwTimingMode::Timer, 0});
    keyer->setOutput({true, nullptr});
    const nanoseconds start = clock.now();
    keyer->enqueue(QStringLiteral("E E"));
    ASSERT_TRUE(waitUntilIdle());
    // Each E takes 4 units of 60 ms and the space 8, although there is no line to record them, so
    // the time is read from the clock.
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(240 + 480 + 240));
}

TEST_F(CwKeyerTest, SleepModeWaitsWholeMillisecondsPerUnit) {
    // The release is counted from the rounded unit as well: 3 * 92 = 276 ms, not 277.
    keyAt(13, 0, CwTimingMode::Sleep);  // a unit of 92.3 ms sleeps 92
    EXPECT_EQ(send(QStringLiteral("E")), "+92 -276");
}

TEST_F(CwKeyerTest, LoopModeKeysTheSameElements) {
    keyer->setTiming({20.0, 0, CwTimingMode::Loop, 100});
    keyer->setOutput({true, &line});
    keyer->enqueue(QStringLiteral("A"));
    ASSERT_TRUE(waitUntilIdle());
    // Only the order of the states is compared. The length of a counted step is not something this
    // test can know.
    std::vector<bool> states;
    for (const auto& change : line.changes()) states.push_back(change.keyed);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CwKeyerTest, SettingsAreReadAfreshForEachCharacter) {
    keyAt(20);
    // The first E has its key-down as change 1 and its release as change 2. Held there, it has
    // already used the old speed for its element.
    line.holdAtChange(2);  // inside the first "E", after its element
    keyer->enqueue(QStringLiteral("EE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    keyer->setTiming({40.0, 0, CwTimingMode::Timer, 0});
    line.release();
    ASSERT_TRUE(waitUntilIdle());
    const auto changes = line.changes();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[1].at - changes[0].at, std::chrono::milliseconds(60));
    // The second E takes the unit of 40 words per minute, 30 ms, although it was queued while 20
    // was set.
    EXPECT_EQ(changes[3].at - changes[2].at, std::chrono::milliseconds(30));
}

TEST_F(CwKeyerTest, DroppingTheQueueLetsTheCharacterUnderWayFinish) {
    keyAt(20);
    QSignalSpy finished(keyer.get(), &CwKeyer::sendFinished);
    // Held at its first key-down, the first E is under way and the other three are pending.
    line.holdAtChange(1);
    keyer->enqueue(QStringLiteral("EEEE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    EXPECT_EQ(keyer->pending(), QStringLiteral("EEE"));
    keyer->dropPending();
    line.release();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(line.keyDownCount(), 1);
    EXPECT_FALSE(line.keyed());
    // The send that lost its queue still ends with one signal, like a send that ran to its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }));
}

TEST_F(CwKeyerTest, TextDroppedOrTakenBackBeforeItStartsStillEnds) {
    // Done at once after the text is given, the change nearly always comes before the thread has taken a
    // character; when the thread is first, the character is keyed and ends as usual. Either way the send
    // ends, once.
    struct Case {
        const char* what;
        std::function<void(CwKeyer&)> change;
    };
    const Case cases[] = {
        {"dropped", [](CwKeyer& k) { k.dropPending(); }},
        {"taken back", [](CwKeyer& k) { k.removeLastPending(); }},
        {"replaced by nothing", [](CwKeyer& k) { k.replacePending(QString()); }},
    };
    // Which thread comes first is up to the scheduler, so each change is tried often enough to
    // meet more than one order.
    constexpr int kTries = 20;
    keyAt(20);
    for (const Case& c : cases) {
        QSignalSpy finished(keyer.get(), &CwKeyer::sendFinished);
        for (int i = 1; i <= kTries; ++i) {
            keyer->enqueue(QStringLiteral("E"));
            c.change(*keyer);
            // The count must grow by one for each try, so a send that never ends shows up as a
            // timeout at that try.
            ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == i; }, 5000))
                << c.what << ", try " << i;
            EXPECT_TRUE(keyer->isIdle()) << c.what;
        }
        // Takes in signals that are still queued, so that a send reported twice would show in the
        // count below.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.size(), kTries) << c.what;
    }
    EXPECT_FALSE(line.keyed());
}

TEST_F(CwKeyerTest, TheNextCharacterIsTakenUpWhileTheLastOnesClosingUnitsRun) {
    // So that nothing is left to do at their end but key it. Until then it has not started: Esc still
    // drops it.
    for (const bool dropped : {false, true}) {
        keyAt(20);
        QSignalSpy done(keyer.get(), &CwKeyer::characterDone);
        // The record of the line goes on growing from one pass to the next, so changes and
        // key-downs are counted from here.
        const size_t before = line.changes().size();
        const int keyDownsBefore = line.keyDownCount();
        line.holdAtChange(before + 2);  // the first E's release
        keyer->enqueue(QStringLiteral("EE"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
        const nanoseconds released = line.changes().back().at;
        // The clock is held before the line is let go. In the other order the closing units could
        // pass before the test had a look at them.
        clock.hold();
        line.release();
        ASSERT_TRUE(clock.waitUntilHolding());
        EXPECT_TRUE(done.wait(5000)) << "the hand-over waits for nothing";
        // The first E is reported as done while the clock still stands at its release, so the
        // report came ahead of its closing units.
        EXPECT_EQ(clock.now(), released);
        // The second E has been taken up but still counts as pending, which is what allows it to
        // be dropped below.
        EXPECT_EQ(keyer->pending(), QStringLiteral("E"));
        if (dropped) keyer->dropPending();
        clock.release();
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(line.keyDownCount() - keyDownsBefore, dropped ? 1 : 2) << dropped;
        // One E takes 60 + 180 = 240 ms and two take 480. The dropped pass thus shows that the
        // closing units of the first are not cut short.
        EXPECT_EQ(clock.now() - line.changes()[before].at, std::chrono::milliseconds(dropped ? 240 : 480))
            << "the closing units still pass before the send ends";
    }
}

TEST_F(CwKeyerTest, ReplacingAndWithdrawingTouchOnlyCharactersNotStarted) {
    keyAt(20);
    line.holdAtChange(1);
    keyer->enqueue(QStringLiteral("EEEE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    keyer->replacePending(QStringLiteral("TIT"));
    EXPECT_TRUE(keyer->removeLastPending());
    EXPECT_EQ(keyer->pending(), QStringLiteral("TI"));
    // Counted from the first key-down, since the clock may stand anywhere when the test begins.
    const nanoseconds start = line.changes().front().at;
    line.release();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(spans(line.changes(), start, clock.now()), "+60 -180 +180 -180 +60 -60 +60 -180");
    // Nothing is pending any more, and the call says so instead of touching what has been keyed.
    EXPECT_FALSE(keyer->removeLastPending());
}

TEST_F(CwKeyerTest, CharacterDoneReportsTheTextStillToSend) {
    keyAt(60);
    QSignalSpy done(keyer.get(), &CwKeyer::characterDone);
    keyer->enqueue(QStringLiteral("CQ K"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 4; }));
    QStringList reported;
    for (const auto& args : done) reported << args.at(0).toString();
    // Each report leaves out the character just done. The last one is empty, which tells a
    // listener that nothing is left.
    EXPECT_EQ(reported,
              (QStringList{QStringLiteral("Q K"), QStringLiteral(" K"), QStringLiteral("K"), QString()}));
}

TEST_F(CwKeyerTest, ALogMarkHoldsKeyingUntilTheWindowThreadHasDealtWithIt) {
    keyAt(20);
    // Starts at -1 to tell a mark that has not been reached from one reached before any change of
    // the line.
    int changesWhenLogged = -1;
    // With the keyer as context the function runs on the thread the keyer object lives in, here
    // the test's, while the event loop below is running.
    QObject::connect(keyer.get(), &CwKeyer::logMarkReached, keyer.get(), [&] {
        changesWhenLogged = static_cast<int>(line.changes().size());
        // The keyer waits at the mark for this call; without it the T would never be keyed.
        keyer->continueAfterLogMark();
    });
    keyer->enqueue(QStringLiteral("E!T"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changesWhenLogged >= 0 && keyer->isIdle(); }));
    EXPECT_EQ(changesWhenLogged, 2);  // "E" keyed whole, "T" not begun
    EXPECT_EQ(line.keyDownCount(), 2);
}

TEST_F(CwKeyerTest, AFailingLineIsReleasedAndReportedOncePerSend) {
    keyAt(20);
    QSignalSpy failed(keyer.get(), &CwKeyer::failed);
    // From here on key-downs fail. The setting is not taken back, so the second send below fails
    // as well.
    line.failKeyDown(QStringLiteral("Input/output error"));
    keyer->enqueue(QStringLiteral("TEST"));
    ASSERT_TRUE(waitUntilIdle());
    // TEST has four characters, yet there is one report for the whole send.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }));
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Input/output error"));
    EXPECT_FALSE(line.keyed());

    keyer->enqueue(QStringLiteral("E"));
    ASSERT_TRUE(waitUntilIdle());
    // The next send reports anew: once per send does not mean once per keyer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed.size() == 2; }));
}

TEST_F(CwKeyerTest, DestructionFinishesTheCharacterUnderWayWithTheLineReleased) {
    keyAt(20);
    line.holdAtChange(1);
    keyer->enqueue(QStringLiteral("EEEE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    // Let go of the E under way once the destruction has dropped the rest, as it does before it waits.
    const CwKeyer* destroyed = keyer.get();
    std::thread releaser =
        thenOnOtherThread([destroyed] { return destroyed->pending().isEmpty(); }, [&] { line.release(); });
    // Blocks until the held character is finished, so the line has to be let go from another
    // thread.
    keyer.reset();
    releaser.join();
    EXPECT_EQ(line.keyDownCount(), 1);
    EXPECT_FALSE(line.keyed());
}

TEST_F(CwKeyerTest, AStoppedKeyerTakesNothingMore) {
    keyAt(20);
    line.holdAtChange(1);
    keyer->enqueue(QStringLiteral("TE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    std::thread release =
        thenOnOtherThread([&] { return keyer->pending().isEmpty(); }, [&] { line.release(); });
    // Waits for the character under way as the destructor does, hence the helper thread. The
    // unique_ptr stays filled here, so the helper can ask the keyer through it.
    keyer->stop();
    release.join();
    // After stop() neither queueing nor replacing leaves anything pending, and the calls do no
    // harm.
    keyer->enqueue(QStringLiteral("E"));
    keyer->replacePending(QStringLiteral("E"));
    EXPECT_EQ(keyer->pending(), "");
    EXPECT_EQ(line.keyDownCount(), 1) << "the T under way finished, nothing after it";
    EXPECT_FALSE(line.keyed());
}

namespace {

// A line that notes how the keyer thread is scheduled each time it keys.
class SchedulingLine final : public KeyingLine {
public:
    Status keyDown() override {
        std::lock_guard lock(mutex_);
        // Called on the keyer's thread, where 0 stands for the calling thread, so this is the
        // scheduling in force while the line is keyed.
        policies_.push_back(sched_getscheduler(0));
        return Status::ok();
    }
    Status keyUp() override { return Status::ok(); }
    std::vector<int> policies() const {
        // The test reads the list from its own thread while the keyer's thread may be adding to
        // it.
        std::lock_guard lock(mutex_);
        return policies_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int> policies_;
};

}  // namespace

TEST_F(CwKeyerTest, OnlyTheWaitingModesAskForRealTimeScheduling) {
    bool allowed = false;
    // Asked on a thread that ends at once, so that the test's own thread does not stay on
    // real-time scheduling.
    std::thread probe([&] { allowed = scheduleForPromptWakeUps(true); });
    probe.join();
    if (!allowed) GTEST_SKIP() << "this user has no real-time allowance";

    // The counting loop holds the processor for a whole character, so it must never shut others out; nor
    // may units too short for the clock to sleep between changes of the line.
    struct Case {
        CwTimingMode mode;
        double wpm;
        int policy;
    };
    SchedulingLine scheduling;
    // The wanted policy changes from case to case, so the thread must also give real-time
    // scheduling back. A unit lasts 2 ms at 600 words per minute and still gets it; at 1000 it
    // lasts 1.2 ms and does not.
    for (auto [mode, wpm, policy] :
         {Case{CwTimingMode::Timer, 20, SCHED_FIFO}, Case{CwTimingMode::Loop, 20, SCHED_OTHER},
          Case{CwTimingMode::Sleep, 20, SCHED_FIFO}, Case{CwTimingMode::Timer, 1000, SCHED_OTHER},
          Case{CwTimingMode::Timer, 600, SCHED_FIFO}}) {
        keyer->setTiming({wpm, 0, mode, 100});
        keyer->setOutput({true, &scheduling});
        keyer->enqueue(QStringLiteral("E"));
        ASSERT_TRUE(waitUntilIdle());
        // The list holds the entries of the earlier cases too, so the last one belongs to this
        // send.
        EXPECT_EQ(scheduling.policies().back(), policy) << int(mode) << " at " << wpm;
    }
}
