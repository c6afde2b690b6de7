/*
 * Tests CW keying from the key press to the level of the line. Each test builds a Station, which
 * starts the whole program with COM7 mapped to a pseudo-terminal, then picks an interface in the
 * keyer window and sends by pressing keys in the call sign field. Keying runs apart from the
 * thread that presses, so a test waits for CWSending() to turn false before it judges the finished
 * recording. Element lengths and the live window need the real clock; order, counts and stopping
 * are tested on the fake one, which can be held in the middle of a character.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <thread>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "platform/SerialPort.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// The whole road of a CW message: the program started the way the operator starts it, the CW window set
// to a keying interface, a key pressed on the main window, and the keying line (a pseudo-terminal as
// COM7, or the printer port at &H378) as the preloaded line recorder saw it.

namespace {

using Line = LineEvent::Line;

// A unit lasts 1200 ms divided by the speed, so 1200 / 20 = 60. It has to follow the speed that
// Station types into the keyer window.
constexpr double kUnitMs = 60;  // at 20 words per minute
// Generous for a machine busy with other work; a unit is 60 ms, so elements still cannot be mistaken. A
// stretch is allowed besides what the machine held the keyer's clock back (see LoggedKeyingClock).
constexpr double kToleranceMs = 15;

// Member order matters: the pseudo-terminal exists before its path goes into the environment, and
// both variables are set before the program is constructed. Destruction runs the other way, so the
// program goes before its port and settings do.
struct Station {
    Pty pty;
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS", "7=" + pty.slavePath()};
    const ScopedEnvironment parport{"TARNEL_PARPORT", QStringLiteral("888=/dev/parport0")};
    StartedApp s;
    MainWindow* form = nullptr;
    CwKeyerWindow* cw = nullptr;
    CwKeying& keying = s.app.devices().cwKeying();

    explicit Station(TestApp::KeyingTime time) : s(StartedApp::kCty, time) {
        EXPECT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        s.start();
        form = s.app.loaded<MainWindow>();
        cw = &s.app.reach<CwKeyerWindow>();
        cw->portNumber->setText("7");
        cw->speed->setText("20");
        s.t.prompter.clear();
    }
    QLineEdit* call() const { return form->entryLine().callSign; }
    void press(Qt::Key key) { QTest::keyClick(call(), key); }
    // F1 with `message` as its text.
    void sendF1(const QString& message) {
        cw->messages[0]->setText(message);
        press(Qt::Key_F1);
    }
    // Returns false when the send is still running at the limit. Callers assert on it, because a
    // log read too early would end in the middle of the message.
    bool waitUntilSent(int limitMs = 10000) {
        return waitUntil([this] { return !keying.CWSending(); }, limitMs);
    }
};

}  // namespace

TEST(CwKeyingFromTheMainWindow, F1KeysTheMessageOnTheChosenLineInUnitsOfTheSpeed) {
    struct Case {
        const char* what;
        QRadioButton* CwKeyerWindow::*option;
        Line line;
        const char* message;
        const char* wordSpace;
        std::vector<double> units;  // keyed, released, keyed ...
    };
    // C is dash dot dash dot and Q is dash dash dot dash. Elements within a letter are one unit
    // apart; the eighth entry is the three-unit gap between the letters.
    const std::vector<double> cq = {3, 1, 1, 1, 3, 1, 1, 3, 3, 1, 3, 1, 1, 1, 3};
    Station st(TestApp::KeyingTime::Real);
    // The gap between words comes out as three units after the letter, plus 8, plus the word space
    // setting: -3 gives 8 units or 480 ms, 0 gives 11 or 660 ms, 3 gives 14 or 840 ms. The last
    // case also shows that small letters key like capitals.
    for (const Case& c : {
             Case{"E on RTS", &CwKeyerWindow::rtsOption, Line::Rts, "E", "0", {1}},
             Case{"CQ on DTR", &CwKeyerWindow::dtrOption, Line::Dtr, "CQ", "0", cq},
             Case{
                 "E on the printer port", &CwKeyerWindow::printerOption, Line::PrinterControl, "E", "0", {1}},
             Case{"a word space of -3", &CwKeyerWindow::rtsOption, Line::Rts, "E E", "-3", {1, 3 + 5, 1}},
             Case{"a word space of 0", &CwKeyerWindow::rtsOption, Line::Rts, "E E", "0", {1, 3 + 8, 1}},
             Case{"a word space of 3", &CwKeyerWindow::rtsOption, Line::Rts, "e e", "3", {1, 3 + 11, 1}},
         }) {
        const LineRecording recording;
        (st.cw->*c.option)->click();
        st.cw->wordSpace->setText(c.wordSpace);
        st.sendF1(c.message);
        ASSERT_TRUE(st.waitUntilSent()) << c.what;
        const LineLog log = recording.log();
        const std::vector<TimedStretch> stretches = st.s.t.realKeyingClock.stretches(log.changes(c.line));
        ASSERT_EQ(stretches.size(), c.units.size()) << c.what;
        for (size_t i = 0; i < stretches.size(); ++i)
            EXPECT_NEAR(stretches[i].ms, c.units[i] * kUnitMs, kToleranceMs + stretches[i].heldBackMs)
                << c.what << ", stretch " << i;
        EXPECT_FALSE(log.keyedAtEnd(c.line)) << c.what;
        if (c.line == Line::PrinterControl) {
            std::vector<int> written;
            for (const LineEvent& event : log.events())
                if (event.line == Line::PrinterControl) written.push_back(event.value);
            EXPECT_EQ(written, (std::vector<int>{3, 2})) << "3 keys and 2 releases the control register";
        }
    }
    EXPECT_TRUE(st.s.t.prompter.shown.empty());
    // The allowance above grows with the delay, so a clock that was late every time could still
    // pass; this asks for some wait that was on time.
    EXPECT_TRUE(st.s.t.realKeyingClock.anyOnTime(kToleranceMs)) << "the clock can keep its deadlines";
}

// &H278 is 2 * 256 + 7 * 16 + 8 = 632, while Station maps only 888. TEST has four characters, yet
// exactly one prompt may appear, and the send must still come to its end.
TEST(CwKeyingFromTheMainWindow, APrinterPortAddressWithoutAPortIsSaidOncePerSend) {
    Station st(TestApp::KeyingTime::Fake);
    st.cw->printerOption->click();
    st.cw->printerPortAddress->setText("&H278");
    st.sendF1("TEST");
    ASSERT_TRUE(st.waitUntilSent());
    EXPECT_EQ(st.s.t.prompter.titles(), QStringList{"Invalid port."});
    EXPECT_TRUE(st.s.t.prompter.texts().value(0).contains("632")) << "the base address it looked for";
}

// TEST takes 21 units up to its last key-up, about 1260 ms, and the first T alone 180 ms. The
// timer, the typed call sign and its country all have to be served within that time.
TEST(CwKeyingFromTheMainWindow, TheWindowStaysLiveWhileAMessageIsKeyed) {
    Station st(TestApp::KeyingTime::Real);
    const LineRecording recording;
    st.cw->rtsOption->click();
    // The status line as each character's end left it: a window held up for longer than a character
    // takes the reports of two at once.
    QStringList shown;
    QObject::connect(&st.keying, &CwKeying::statusText,
                     [&] { shown << st.form->entryLine().statusLine->text(); });
    st.sendF1("TEST");
    ASSERT_TRUE(st.keying.CWSending());

    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    QTest::keyClicks(st.call(), "dl1abc");
    EXPECT_TRUE(waitUntil([&] { return timerRan; }));
    EXPECT_TRUE(waitUntil([&] { return shown.contains("EST"); }))
        << "the text still to be sent, after the first character";
    EXPECT_TRUE(st.keying.CWSending()) << "all this while the message is keyed";
    EXPECT_EQ(st.call()->text(), "DL1ABC");
    EXPECT_EQ(st.form->entryLine().country->text(), "Germany");

    ASSERT_TRUE(st.waitUntilSent());
    EXPECT_EQ(st.form->entryLine().statusLine->text(), "");
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), 6u) << "T, E, the three of S, T";
}

TEST(CwKeyingFromTheMainWindow, EscStopsKeyingAfterTheCharacterUnderWay) {
    Station st(TestApp::KeyingTime::Fake);
    const LineRecording recording;
    st.cw->dtrOption->click();
    st.call()->setText("W1AW");
    // Held before F1, so that the keyer stops inside the first T and Esc is sure to arrive there.
    // Without the hold the whole message could be keyed before Esc is handled.
    st.s.t.keyingClock.hold();
    st.sendF1("TEST");
    ASSERT_TRUE(st.s.t.keyingClock.waitUntilHolding());
    st.press(Qt::Key_Escape);
    EXPECT_EQ(st.call()->text(), "W1AW") << "Esc stopped the send instead of clearing the entry line";
    st.s.t.keyingClock.release();
    ASSERT_TRUE(st.waitUntilSent());
    const LineLog log = recording.log();
    EXPECT_EQ(log.spans(Line::Dtr).size(), 1u) << "the T under way, nothing after it";
    EXPECT_FALSE(log.keyedAtEnd(Line::Dtr));

    st.press(Qt::Key_Escape);
    EXPECT_EQ(st.call()->text(), "") << "with nothing sent, Esc clears the entry line";
}

// A send dropped before the keyer has taken anything must still end. If CWSending() stayed true,
// waitUntilSent() would time out and Esc would go on stopping the send instead of clearing the
// field.
TEST(CwKeyingFromTheMainWindow, KeysThatDropASendAtOnceEndIt) {
    // Type-ahead on a busy window hands the keys over back to back, nearly always before the keyer thread
    // has taken a character.
    struct Case {
        const char* what;
        bool keyboardCw;
        std::function<void(Station&)> sendAndDrop;
    };
    const Case cases[] = {
        {"F1, then Esc", false,
         [](Station& st) {
             st.sendF1("TEST");
             st.press(Qt::Key_Escape);
         }},
        {"a letter, then Backspace in keyboard CW", true,
         [](Station& st) {
             st.press(Qt::Key_E);
             st.press(Qt::Key_Backspace);
         }},
        {"F1, then the close box", false,
         [](Station& st) {
             st.sendF1("TEST");
             int refused = 0;
             st.form->Form_QueryUnload(refused, 0);
         }},
    };
    // Which thread gets there first varies from run to run, so one pass proves little. Repeating
    // in the same window also shows that a dropped send leaves the way free for the next.
    constexpr int kTries = 20;
    for (const Case& c : cases) {
        Station st(TestApp::KeyingTime::Fake);
        st.cw->rtsOption->click();
        st.call()->setText("W1AW");
        if (c.keyboardCw) st.press(Qt::Key_F12);
        for (int i = 0; i < kTries; ++i) {
            c.sendAndDrop(st);
            ASSERT_TRUE(st.waitUntilSent()) << c.what << ", try " << i;
        }
        EXPECT_EQ(st.call()->text(), "W1AW") << c.what;
        st.press(Qt::Key_Escape);
        EXPECT_EQ(st.call()->text(), "") << c.what << ": with nothing sent, Esc clears the entry line";
        st.form->close();
        EXPECT_TRUE(st.s.app.ended()) << c.what << ": with nothing sent, the close box closes";
    }
}

// T is one key-down and U three, so 4 must be on the line when the contact is stored, and E makes
// it 5 in the end. On the fake clock E would follow without delay, so the count also shows that
// the keyer waits for the logging.
TEST(CwKeyingFromTheMainWindow, AnExclamationMarkLogsTheContactBeforeTheNextCharacter) {
    struct Case {
        const char* call;
        int contacts;
        int keyedWhenLogged;  // key-downs of "TU " before the contact was logged
    };
    for (Case c : {Case{"DL1ABC", 1, 4}, Case{"", 0, -1}}) {
        Station st(TestApp::KeyingTime::Fake);
        const LineRecording recording;
        st.cw->rtsOption->click();
        EntryLine& entry = st.form->entryLine();
        entry.callSign->setText(c.call);
        entry.reportReceived->setText("579");
        entry.power->setText("100");
        entry.reportSent->setText("599");
        // Without a call sign the signal stays away and this keeps its -1, which is what the
        // second case expects.
        int keyedWhenLogged = -1;
        QObject::connect(&entry, &EntryLine::contactStored,
                         [&] { keyedWhenLogged = int(recording.log().spans(Line::Rts).size()); });
        st.sendF1("TU !E");
        ASSERT_TRUE(st.waitUntilSent()) << c.call;
        EXPECT_EQ(st.s.app.sharedLog.contacts().LogCount(), c.contacts) << c.call;
        EXPECT_EQ(keyedWhenLogged, c.keyedWhenLogged) << c.call;
        EXPECT_EQ(recording.log().spans(Line::Rts).size(), 5u) << c.call << ": the mark itself keys nothing";
    }
}

// F12 switches the mode on and off again. While it is on, each e goes out as one dot, giving two
// spans; afterwards the same keys reach the field, which shows them as capitals.
TEST(CwKeyingFromTheMainWindow, KeyboardCwKeysWhatIsTyped) {
    Station st(TestApp::KeyingTime::Fake);
    const LineRecording recording;
    st.cw->rtsOption->click();
    st.press(Qt::Key_F12);
    QTest::keyClicks(st.call(), "ee");
    ASSERT_TRUE(st.waitUntilSent());
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), 2u);
    EXPECT_EQ(st.call()->text(), "") << "typed for the air, not for the field";
    EXPECT_EQ(st.form->entryLine().statusLine->text(), "Keyboard CW Mode is on.  Press F12 to exit.");
    st.press(Qt::Key_F12);
    QTest::keyClicks(st.call(), "ee");
    EXPECT_EQ(st.call()->text(), "EE");
}

TEST(CwKeyingFromTheMainWindow, ExitWhileKeyingFinishesTheCharacterAndReleasesTheLine) {
    Station st(TestApp::KeyingTime::Fake);
    const LineRecording recording;
    st.cw->rtsOption->click();
    st.s.t.keyingClock.hold();
    st.sendF1("TTTTTTTT");
    ASSERT_TRUE(st.s.t.keyingClock.waitUntilHolding());
    ASSERT_TRUE(recording.log().keyedAtEnd(Line::Rts));
    // The way out waits for the character under way, which the held clock lets finish once the rest of
    // the message has been dropped. On the fake clock anything keyed after it would be keyed at once.
    std::thread letGo = thenOnOtherThread([&] { return st.keying.CWBuffer().isEmpty(); },
                                          [&] { st.s.t.keyingClock.release(); });
    // This thread waits here for the keyer, so the clock has to be released from another thread,
    // and that thread must be started first.
    st.form->menus().exitAction->trigger();
    letGo.join();
    EXPECT_TRUE(st.s.app.ended());
    EXPECT_FALSE(st.keying.isPortOpen());
    const LineLog atExit = recording.log();
    EXPECT_FALSE(atExit.keyedAtEnd(Line::Rts));
    EXPECT_EQ(atExit.spans(Line::Rts).size(), 1u) << "the character under way when Exit came, and no other";
    // Delivers what is still queued, so that a late event that keyed the line would show as an
    // extra record.
    QCoreApplication::processEvents();
    EXPECT_EQ(recording.log().events().size(), atExit.events().size()) << "nothing keys after the way out";
}
