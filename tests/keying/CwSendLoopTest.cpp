/*
 * Drives a CwSendLoop through a real keyer that takes its time from a fake clock and keys a
 * recording line, then reads back the Morse, the status texts and the failures. Characters are
 * keyed apart from the test's own thread, while the keyer's report of the end waits for the event
 * queue, so a send normally ends only while the test handles events. Tests that need a character
 * under way hold the line at its first change, act on the loop and then release the line. The
 * closing tests use MessageRepeat alone, which times the pause before a message is due again.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "keying/CwSendLoop.h"
#include "keying/MessageRepeat.h"
#include "support/FakeKeyingClock.h"
#include "support/RecordingKeyingLine.h"

namespace {

// A send loop keying a recording line at 20 words per minute, with the window around it played by
// plain values the test sets.
class CwSendLoopTest : public ::testing::Test {
protected:
    CwSendLoopTest() {
        // At 20 words per minute a dot lasts 1200 / 20 = 60 ms and a dash 180 ms. keyedElements()
        // tells them apart at 60 ms, so another speed here needs another limit there.
        keyer.setTiming({20.0, 0, CwTimingMode::Timer, 0});
        // The lambda runs at the moment of the signal, so the stored count tells how much had been
        // keyed when the contact was logged.
        QObject::connect(&loop, &CwSendLoop::logContact,
                         [this] { logged.push_back(static_cast<int>(line.changes().size())); });
        QObject::connect(&loop, &CwSendLoop::statusText, [this](const QString& text) { status << text; });
        QObject::connect(&loop, &CwSendLoop::failed, [this](const QString& text) { failures << text; });
    }

    // Each hook reads the fixture's field when it is called, not when the loop is built, so a test
    // can change the call, the echo or the port afterwards.
    CwSendHooks hooks() {
        return {[this] { return start; }, [this] { return !call.isEmpty(); }, [this] { return echo; },
                [this] { return keyboardCw; }};
    }
    // Waiting here also handles events, which is what lets the keyer's report reach the loop. The
    // result is false if the send is still on after five seconds.
    bool waitUntilDone() {
        return QTest::qWaitFor([&] { return !loop.CWSending(); }, 5000);
    }
    // The Morse the line keyed, one "." or "-" per key-down at 20 words per minute.
    QString keyedElements() const {
        QString elements;
        const auto changes = line.changes();
        // Changes come in pairs, key down and then key up, so the time within a pair is the length
        // of the element. A key-down whose key-up is not recorded yet is left out.
        for (size_t i = 0; i + 1 < changes.size(); i += 2)
            elements += changes[i + 1].at - changes[i].at > std::chrono::milliseconds(60) ? u'-' : u'.';
        return elements;
    }

    FakeKeyingClock clock;
    RecordingKeyingLine line{clock};
    CwKeyer keyer{clock};
    MessageRepeat repeat;
    CwSendHooks::Start start{{true, &line}, QString()};
    QString call = QStringLiteral("DL1ABC");
    bool echo = true;
    bool keyboardCw = false;
    // Declared after the keyer, the repeat and the values its hooks read, because members are
    // built in this order and the loop takes references to them.
    CwSendLoop loop{keyer, repeat, hooks()};

    std::vector<int> logged;  // line changes at each logging
    QStringList status;
    QStringList failures;
};

}  // namespace

TEST_F(CwSendLoopTest, SendsAMessageAndShowsWhatIsLeftAfterEachCharacter) {
    loop.sendMessage(QStringLiteral("TE"));
    EXPECT_TRUE(loop.CWSending());
    ASSERT_TRUE(waitUntilDone());
    EXPECT_EQ(keyedElements(), QStringLiteral("-."));
    // "E" is left once the "T" is taken and nothing once the "E" is. The third, empty text is the
    // closing one of the send.
    EXPECT_EQ(status, (QStringList{QStringLiteral("E"), QString(), QString()}));
}

TEST_F(CwSendLoopTest, TheEndOfASendNamesKeyboardCwWhenItIsOn) {
    keyboardCw = true;
    // Appending while nothing is being sent starts a send by itself.
    loop.append(QStringLiteral("E"));
    ASSERT_TRUE(waitUntilDone());
    EXPECT_EQ(status.last(), QStringLiteral("Keyboard CW Mode is on.  Press F12 to exit."));
}

TEST_F(CwSendLoopTest, AWindowBusyWhileTheKeyerRunsAheadStillEndsOnTheKeyboardCwText) {
    keyboardCw = true;
    QSignalSpy finished(&keyer, &CwKeyer::sendFinished);
    // The window thread handles no event while two typed characters are keyed one after the other, so
    // the first character's end of send reaches it only after the second character was keyed too.
    const auto keyedWithoutEvents = [&] {
        // A plain spin is used because a Qt wait would handle events and deliver the first report
        // too early. The deadline keeps a stuck keyer from hanging the test, and the idle state
        // returned below tells the two endings apart.
        QDeadlineTimer deadline(5000);
        while (!keyer.isIdle() && !deadline.hasExpired()) std::this_thread::yield();
        return keyer.isIdle();
    };
    loop.append(QStringLiteral("E"));
    ASSERT_TRUE(keyedWithoutEvents());
    loop.append(QStringLiteral("E"));
    ASSERT_TRUE(keyedWithoutEvents());
    ASSERT_TRUE(waitUntilDone());
    // Both ends of send have come in, the second one stale by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 5000));
    EXPECT_EQ(keyedElements(), QStringLiteral(".."));
    EXPECT_EQ(status.last(), QStringLiteral("Keyboard CW Mode is on.  Press F12 to exit."));
}

TEST_F(CwSendLoopTest, WithoutTheEchoTheStatusLineIsLeftAlone) {
    echo = false;
    loop.sendMessage(QStringLiteral("EE"));
    ASSERT_TRUE(waitUntilDone());
    // The closing text is held back as well, not just the remaining characters.
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(CwSendLoopTest, ALogMarkLogsTheContactAtItsPlaceOnlyWithACall) {
    struct Case {
        const char* call;
        std::vector<int> logged;
    };
    for (const auto& [callText, expected] : {Case{"DL1ABC", {14}}, Case{"", {}}}) {
        call = QString::fromLatin1(callText);
        logged.clear();
        // Both cases use the same line, which has 16 changes behind it when the second starts, so
        // counts are taken relative to this value.
        const size_t before = line.changes().size();
        loop.sendMessage(QStringLiteral("5N !E"));
        ASSERT_TRUE(waitUntilDone());
        std::vector<int> at;
        // "5" has five elements and "N" two, which makes 7 x 2 = 14 changes; the space adds none.
        // The "E" brings the total to 16, and the mark itself is never keyed, with or without a
        // call.
        for (int changes : logged) at.push_back(changes - static_cast<int>(before));
        // After "5", "N" and the space have been keyed (14 changes), before the "E".
        EXPECT_EQ(at, expected) << callText;
        EXPECT_EQ(line.changes().size() - before, 16u) << callText;
    }
}

TEST_F(CwSendLoopTest, ANewMessageCutsOffTheOldOneAfterTheCharacterBeingKeyed) {
    // Holding at the first change freezes the keyer within the first "E", so the new message
    // surely arrives while that character is under way.
    line.holdAtChange(1);
    loop.sendMessage(QStringLiteral("EEEE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    loop.sendMessage(QStringLiteral("T"));
    line.release();
    ASSERT_TRUE(waitUntilDone());
    // The dot is the "E" that was being keyed, the dash is the "T"; the other three "E" are gone.
    EXPECT_EQ(keyedElements(), QStringLiteral(".-"));
}

TEST_F(CwSendLoopTest, EscEmptiesWhatIsNotStartedAndTypingJoinsTheSend) {
    line.holdAtChange(1);
    loop.sendMessage(QStringLiteral("EEEE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    loop.clearBuffer();
    // The held "E" has already left the buffer, so clearing empties it without ending the send,
    // and the letters typed next join that send.
    EXPECT_TRUE(loop.CWBuffer().isEmpty());
    loop.append(QStringLiteral("TT"));
    loop.removeLast();  // backspace withdraws what has not been keyed
    EXPECT_EQ(loop.CWBuffer(), QStringLiteral("T"));
    line.release();
    ASSERT_TRUE(waitUntilDone());
    EXPECT_EQ(keyedElements(), QStringLiteral(".-"));
    EXPECT_FALSE(line.keyed());
}

TEST_F(CwSendLoopTest, ASendDroppedOrTakenBackAtOnceEnds) {
    struct Case {
        const char* what;
        std::function<void(CwSendLoop&)> send;
        std::function<void(CwSendLoop&)> change;
    };
    const Case cases[] = {
        {"a message, then Esc", [](CwSendLoop& l) { l.sendMessage(QStringLiteral("TEST")); },
         [](CwSendLoop& l) { l.clearBuffer(); }},
        {"a typed letter, then Backspace", [](CwSendLoop& l) { l.append(QStringLiteral("E")); },
         [](CwSendLoop& l) { l.removeLast(); }},
    };
    // Whether the keyer has taken up the first character before the change comes is a race, so
    // each pair of calls is repeated to give both orders a chance.
    constexpr int kTries = 20;
    for (const Case& c : cases) {
        QSignalSpy ended(&loop, &CwSendLoop::sendEnded);
        for (int i = 1; i <= kTries; ++i) {
            c.send(loop);
            c.change(loop);
            ASSERT_TRUE(waitUntilDone()) << c.what << ", try " << i;
            // The spy is new for each case and the tries count from 1, so every try must add
            // exactly one end, neither none nor two.
            EXPECT_EQ(ended.size(), i) << c.what;
        }
    }
    EXPECT_FALSE(line.keyed());
}

TEST_F(CwSendLoopTest, EscWithNoCharacterUnderWayEndsTheSendThere) {
    // So that the close box, which empties the buffer and then asks, is not refused for a send that is
    // over. A character under way still holds the send until it has been keyed.
    QSignalSpy ended(&loop, &CwSendLoop::sendEnded);
    line.holdAtChange(1);
    loop.sendMessage(QStringLiteral("EE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isHeld(); }));
    loop.clearBuffer();
    EXPECT_TRUE(loop.CWSending()) << "the first E is under way";
    line.release();
    ASSERT_TRUE(waitUntilDone());
    EXPECT_EQ(ended.size(), 1);

    // The keyer has run dry, and the window has not yet handled its report of the end.
    loop.sendMessage(QStringLiteral("E"));
    // Again no events are handled while waiting, so the loop still counts the send as on although
    // the keyer is idle.
    const QDeadlineTimer deadline(5000);
    while (!keyer.isIdle() && !deadline.hasExpired()) std::this_thread::yield();
    ASSERT_TRUE(keyer.isIdle());
    ASSERT_TRUE(loop.CWSending());
    loop.clearBuffer();
    EXPECT_FALSE(loop.CWSending());
    EXPECT_EQ(ended.size(), 2);
    EXPECT_EQ(status.last(), QString()) << "the closing text of the send";
    // This delivers the report that was left waiting; it must not end the send a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.size(), 2) << "the keyer's own report finds the send over";
}

TEST_F(CwSendLoopTest, APortThatCannotBeOpenedIsReportedOncePerSendWhileTheCharactersTakeTheirTime) {
    // With no line to key, the start carries an error text instead. The keyer still runs through
    // the characters, so the send keeps its normal length.
    start = {{true, nullptr}, QStringLiteral("The port you have selected for CW keying is invalid.")};
    const auto before = clock.now();
    loop.sendMessage(QStringLiteral("EE"));
    loop.append(QStringLiteral("E"));
    ASSERT_TRUE(waitUntilDone());
    EXPECT_EQ(failures.size(), 1);
    // Each "E" takes a dot of 60 ms and a gap of 180 ms, 240 ms on the fake clock. The appended
    // one belongs to the same send, which is why three characters give one failure.
    EXPECT_EQ(clock.now() - before, std::chrono::milliseconds(3 * 240));
    EXPECT_TRUE(line.changes().empty());

    loop.sendMessage(QStringLiteral("E"));
    ASSERT_TRUE(waitUntilDone());
    // The failure is remembered per send only, so a new send reports it again.
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(CwSendLoopTest, AnEmptyMessageStartsNoSend) {
    loop.sendMessage(QString());
    EXPECT_FALSE(loop.CWSending());
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(CwSendLoopTest, TheEndOfASendStartsTheRepeatPauseWhileTheLoopIsOn) {
    // Both calls are needed: leaving the box sets the length of the pause, 20 ms here, and
    // starting for F1 turns the loop on.
    repeat.leavePauseBox(QStringLiteral("0.02"));
    repeat.startForF1(QStringLiteral("0.02"));
    QSignalSpy due(&repeat, &MessageRepeat::repeatDue);
    loop.sendMessage(QStringLiteral("E"));
    // The pause runs from the end of the send, not from its start, so a long message does not eat
    // into it.
    EXPECT_FALSE(repeat.isPausing());
    ASSERT_TRUE(waitUntilDone());
    EXPECT_TRUE(repeat.isPausing());
    EXPECT_TRUE(due.wait(2000));
    EXPECT_FALSE(repeat.isPausing());
}

TEST(MessageRepeat, PauseBoxTakesZeroUpToSixtySeconds) {
    struct Case {
        const char* text;
        const char* shown;
        int intervalMs;
    };
    // Zero is allowed and 60 is not: "59.5" gives 59500 ms, while "60", a negative value and text
    // that is no number all fall back to "0" in the box and no interval.
    for (auto [text, shown, intervalMs] :
         {Case{"5", "5", 5000}, Case{"59.5", "59.5", 59500}, Case{"0", "0", 0}, Case{"60", "0", 0},
          Case{"-1", "0", 0}, Case{"1.5.", "0", 0}}) {
        MessageRepeat repeat;
        EXPECT_EQ(repeat.leavePauseBox(QString::fromLatin1(text)).toStdString(), shown) << text;
        EXPECT_EQ(repeat.intervalMs(), intervalMs) << text;
    }
}

TEST(MessageRepeat, ThePauseIsTimedToTheMillisecond) {
    // Qt's default, coarse timer may end a pause 5 % early or late: 951 or 1051 ms for a second.
    MessageRepeat repeat;
    repeat.setPauseSeconds(1);
    EXPECT_EQ(repeat.timerType(), Qt::PreciseTimer);
}

TEST(MessageRepeat, F1StartsTheLoopOnlyWithAPauseAndAnyKeyEndsIt) {
    struct Case {
        const char* pause;
        bool loopOn;
    };
    for (auto [pause, loopOn] : {Case{"5", true}, Case{"0", false}, Case{"", false}, Case{"x", false}}) {
        MessageRepeat repeat;
        // The stored pause is 5 seconds in every case, so only the box text handed to startForF1()
        // can decide whether the loop goes on.
        repeat.setPauseSeconds(5);
        repeat.startForF1(QString::fromLatin1(pause));
        EXPECT_EQ(repeat.isOn(), loopOn) << pause;
        // The end of a send starts the pause only while the loop is on; stop() then has to clear
        // both the loop and a pause already running.
        repeat.sendEnded();
        EXPECT_EQ(repeat.isPausing(), loopOn) << pause;
        repeat.stop();
        EXPECT_FALSE(repeat.isOn());
        EXPECT_FALSE(repeat.isPausing());
    }
}

TEST(MessageRepeat, NoPauseSetMeansNoRepeat) {
    MessageRepeat repeat;
    repeat.setPauseSeconds(0);
    repeat.startForF1(QStringLiteral("5"));  // the box says 5, but the pause was never taken in
    repeat.sendEnded();
    // Being on and pausing are separate states: the loop is on, but with a stored pause of zero
    // the end of a send starts no timer.
    EXPECT_TRUE(repeat.isOn());
    EXPECT_FALSE(repeat.isPausing());
}
