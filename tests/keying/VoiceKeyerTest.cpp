/*
 * Checks how the voice keyer's messages, repeats, push-to-talk lines and settings file behave, by
 * pressing keys and then reading what the lines did. One fixture calls the keyer directly, without
 * a main window; the other starts the whole program and types into the call sign box. A press keys
 * the lines and starts the player, the test ends the playback by hand, and the keyer's playback
 * watch then notices the end and releases the lines. That last step needs the event loop, so tests
 * wait for it before they read the log, except where the release must come at once.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QAudioDevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerSettings.h"
#include "keying/VoiceKeyerWindow.h"
#include "logging/EntryLine.h"
#include "platform/QtWavePlayer.h"
#include "platform/TextFiles.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/KeyingInsides.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

// The voice keyer: the message files of F1 to F9 played by a fake player between push-to-talk key and
// release, on RTS or DTR of a pseudo-terminal as COM3 and on the printer port at &H378, as the preloaded
// line recorder saw the lines.

namespace {

using Line = LineEvent::Line;
// Key codes run on from here: kF1 + n is the key of the message at index n, so F2 is 113 and plays
// index 1. The codes just outside F1 to F9 are 111 and 121.
constexpr int kF1 = 112;

// Push-to-talk on COM3 and the printer port at &H378, the CW keying port on COM7; COM4 does not exist.
struct PushToTalkPorts {
    // The pseudo-terminals come before the environment that names them, since members are built in
    // the order of declaration. As a base class this struct is complete before the program in the
    // derived fixtures is built, so the program finds the ports already set.
    Pty phonePty;
    Pty cwPty;
    const ScopedEnvironment ports{
        "TARNEL_SERIAL_PORTS",
        QStringLiteral("3=%1;7=%2;4=/nonexistent/tty4").arg(phonePty.slavePath(), cwPty.slavePath())};
    // The port address is given in decimal: &H378 is 3 * 256 + 7 * 16 + 8 = 888.
    const ScopedEnvironment parport{"TARNEL_PARPORT", QStringLiteral("888=/dev/parport0")};
};

// Which push-to-talk lines are keyed, as the line recorder's log leaves them.
struct Keyed {
    bool rts = false, dtr = false, printer = false;
    bool operator==(const Keyed&) const = default;
    // Reads the state after the last event logged so far. Called while the recording still runs,
    // it therefore gives the lines as they are at that moment.
    static Keyed in(const LineLog& log) {
        return {log.keyedAtEnd(Line::Rts), log.keyedAtEnd(Line::Dtr), log.keyedAtEnd(Line::PrinterControl)};
    }
};
// GoogleTest finds this overload by the argument's type and uses it to show both sides of a failed
// comparison.
void PrintTo(const Keyed& k, std::ostream* os) {
    *os << "{rts " << k.rts << ", dtr " << k.dtr << ", printer " << k.printer << "}";
}

// The voice keyer and its window in a program whose main window is not loaded, F1 to F3 holding messages.
struct Phone : PushToTalkPorts {
    // The program must stay the first member: the references below are taken from it as the
    // fixture is built.
    TestApp t;
    App& app = *t.app;
    VoiceKeyer& keyer = app.devices().voiceKeyer();
    VoiceKeyerWindow& phone = app.reach<VoiceKeyerWindow>();
    FakeWavePlayer& player = t.messagePlayer;
    QStringList modals;  // windows shown modally, closed at once

    Phone() {
        EXPECT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        // F1 to F3 get a file and the boxes of F4 to F9 stay empty, which the tests of a key
        // without a message rely on.
        for (int i = 0; i < 3; ++i) phone.messages[size_t(i)]->setText(file(i));
        // Stands in for the operator at a modal window: it notes the window's name and hides it,
        // so that no test waits for someone to close it.
        app.modalDriver = [this](QDialog& d) {
            modals << d.objectName();
            d.hide();
        };
    }
    QString file(int message) const { return t.work(QStringLiteral("message%1.wav").arg(message + 1)); }
    void press(int keyCode) { keyer.FKeyPhone(keyCode); }
    // The watch going idle marks the end of a message's push-to-talk. It says nothing of which
    // lines went, so tests look at the log afterwards.
    bool waitUntilReleased() {
        return waitUntil([this] { return !playbackWatchOf(keyer).isActive(); });
    }
    // What happens on leaving a box hangs on focus changes, and those need an active window. Tests
    // that move the focus call this first.
    void showActive() {
        phone.show();
        phone.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&phone));
    }
};

}  // namespace

TEST(VoiceKeyer, PushToTalkIsKeyedBeforeTheMessagePlaysAndReleasedAfterIt) {
    struct Case {
        const char* what;
        const char* port;
        // A pointer to member lets the table name a button before any window is at hand; it is
        // applied to the window in the loop.
        QRadioButton* VoiceKeyerWindow::*option;
        Keyed keyed;
    };
    Phone p;
    for (const Case& c : {
             // RTS or DTR is keyed alone, but the printer port option with a serial port set keys
             // RTS as well, so the third case expects two lines. With port 0 the printer port is
             // left alone, and with RTS chosen nothing is keyed.
             Case{"RTS of port 3", "3", &VoiceKeyerWindow::rtsOption, {true, false, false}},
             Case{"DTR of port 3", "3", &VoiceKeyerWindow::dtrOption, {false, true, false}},
             Case{"port 3 and the printer port", "3", &VoiceKeyerWindow::parallelOption, {true, false, true}},
             Case{"the printer port alone", "0", &VoiceKeyerWindow::parallelOption, {false, false, true}},
             Case{"no line: keyed by hand or by voice", "0", &VoiceKeyerWindow::rtsOption, {}},
         }) {
        // A recording for each case keeps the span counts below to one message.
        const LineRecording recording;
        p.phone.portNumber->setText(QLatin1String(c.port));
        (p.phone.*c.option)->click();
        // Empty until the player is started. Without this, the case that keys no line would pass
        // even if the message had never been played.
        std::optional<Keyed> keyedAtPlay;
        // The state is taken from inside the player's start, the one moment that shows the lines
        // were keyed before the sound. The hook refers to locals of this round, so each round sets
        // it anew before pressing the key.
        p.player.onPlay = [&] { keyedAtPlay = Keyed::in(recording.log()); };
        p.press(kF1 + 1);
        ASSERT_TRUE(keyedAtPlay) << c.what;
        EXPECT_EQ(*keyedAtPlay, c.keyed) << c.what;
        EXPECT_EQ(p.player.played.last(), p.file(1)) << c.what;
        p.player.finish();
        ASSERT_TRUE(p.waitUntilReleased()) << c.what;
        const LineLog log = recording.log();
        EXPECT_EQ(Keyed::in(log), Keyed()) << c.what;
        // One span means the line was keyed once and not dropped in between; none means it was
        // never touched in this case.
        EXPECT_EQ(log.spans(Line::Rts).size(), c.keyed.rts ? 1u : 0u) << c.what;
        EXPECT_EQ(log.spans(Line::Dtr).size(), c.keyed.dtr ? 1u : 0u) << c.what;
        EXPECT_EQ(log.spans(Line::PrinterControl).size(), c.keyed.printer ? 1u : 0u) << c.what;
    }
    // The last two cases chose port 0, which does not close the port opened for the earlier ones.
    EXPECT_TRUE(p.keyer.isPortOpen()) << "the port stays open between messages";
    EXPECT_TRUE(p.t.prompter.shown.empty());
}

TEST(VoiceKeyer, TheLineKeyedForAMessageIsTheLineReleased) {
    Phone p;
    const LineRecording recording;
    p.phone.portNumber->setText("3");
    p.press(kF1);
    p.phone.dtrOption->click();  // changed while the message plays
    p.player.finish();
    ASSERT_TRUE(p.waitUntilReleased());
    // Had the release gone by the option now chosen, DTR would have been let go and RTS would
    // still be keyed here.
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), 1u);
}

TEST(VoiceKeyer, AMessageThatTakesOverKeepsPushToTalkKeyedThroughout) {
    Phone p;
    const LineRecording recording;
    p.phone.portNumber->setText("3");
    p.press(kF1);
    // No finish() before this press, so F3 comes while the message of F1 is still playing.
    p.press(kF1 + 2);
    EXPECT_EQ(p.player.played, (QStringList{p.file(0), p.file(2)}));
    EXPECT_EQ(Keyed::in(recording.log()), (Keyed{true, false, false}));
    p.player.finish();
    ASSERT_TRUE(p.waitUntilReleased());
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), 1u) << "no release between the two";

    // Another line for the second message: the first one's line goes, the second's stays to its end.
    p.press(kF1);
    p.phone.dtrOption->click();
    p.press(kF1 + 1);
    // Checked while the second message plays: the change of line is made at the key press and does
    // not wait for the end of a message.
    EXPECT_EQ(Keyed::in(recording.log()), (Keyed{false, true, false}));
    p.player.finish();
    ASSERT_TRUE(p.waitUntilReleased());
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());
}

TEST(VoiceKeyer, KeysWithoutAMessageDoNothingOrOnlyStopTheOnePlaying) {
    struct Case {
        const char* what;
        int key;
        const char* repeatPause;
        QStringList calls;
        bool loopOn;
    };
    // Keys outside F1 to F9 leave the player alone, so its list of calls stays empty. A message
    // key without a file still closes the player, and F1 turns the repeat on when a pause is set,
    // although it has nothing to play.
    for (const Case& c : {
             Case{"F0 is no message key", 111, "5", {}, false},
             Case{"F10 is no message key", 121, "5", {}, false},
             Case{"F1 without a file, with a repeat pause", kF1, "5", {"close"}, true},
             Case{"F4 without a file", kF1 + 3, "5", {"close"}, false},
         }) {
        Phone p;
        // A box of blanks counts as empty.
        p.phone.messages[0]->setText("  ");
        p.phone.repeatPause->setText(QLatin1String(c.repeatPause));
        p.press(c.key);
        EXPECT_EQ(p.player.calls, c.calls) << c.what;
        EXPECT_EQ(p.keyer.PhoneLoopOn(), c.loopOn) << c.what;
        EXPECT_FALSE(p.keyer.pushToTalkKeyed()) << c.what;
    }

    Phone p;
    const LineRecording recording;
    p.phone.portNumber->setText("3");
    p.press(kF1 + 1);
    p.press(kF1 + 3);  // no file: the message playing stops, and the watch releases its line
    // The player has stopped at once, but the line is released later by the watch, hence the wait
    // that follows.
    EXPECT_FALSE(p.keyer.playing());
    ASSERT_TRUE(p.waitUntilReleased());
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());
    EXPECT_EQ(p.player.played, QStringList{p.file(1)});
}

TEST(VoiceKeyer, F1RepeatsAfterItsPauseUntilStop) {
    Phone p;
    p.phone.repeatPause->setText("0.05");
    // The window is not shown, so no focus change can report the new pause. This call does what
    // leaving the box would: 0.05 seconds becomes an interval of 50 ms.
    repeatOf(p.keyer).leavePauseBox("0.05");
    p.phone.testButton->click();
    EXPECT_TRUE(p.keyer.PhoneLoopOn());
    EXPECT_TRUE(p.phone.stopButton->isVisibleTo(&p.phone));
    p.player.finish();
    ASSERT_TRUE(waitUntil([&] { return p.player.played.size() == 2; })) << "F1 again after the pause";
    p.player.finish();
    // The pause starts only after the watch has seen the message end. Stop has to be pressed
    // within it, as stopping a playing message is another path.
    ASSERT_TRUE(waitUntil([&] { return repeatOf(p.keyer).isPausing(); }));
    p.phone.stopButton->click();
    EXPECT_FALSE(p.keyer.PhoneLoopOn());
    EXPECT_FALSE(p.phone.stopButton->isVisibleTo(&p.phone));
    // The pause is the only way to the next F1: with it stopped, nothing more can come.
    EXPECT_FALSE(repeatOf(p.keyer).isPausing()) << "Stop in the pause";
    // Lets anything already queued run, so that a repeat that had slipped through would show in
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.player.played.size(), 2) << "Stop in the pause: nothing more";

    p.phone.repeatPause->setText("0");
    repeatOf(p.keyer).leavePauseBox("0");
    p.phone.testButton->click();
    EXPECT_FALSE(p.phone.stopButton->isVisibleTo(&p.phone)) << "no repeat, no Stop";
    p.player.finish();
    // A repeat would be started when the watch sees the end, so the check for a pause means
    // something only after this wait.
    ASSERT_TRUE(p.waitUntilReleased());
    EXPECT_FALSE(repeatOf(p.keyer).isPausing()) << "the end of the message starts no pause";
    EXPECT_EQ(p.player.played.size(), 3);
}

TEST(VoiceKeyer, APortThatWillNotOpenIsSaidAndTheMessagePlaysAllTheSame) {
    Phone p;
    const LineRecording recording;
    // Port 4 is mapped to a path that does not exist, so opening it fails whatever machine runs
    // the test.
    p.phone.portNumber->setText("4");
    p.press(kF1);
    EXPECT_EQ(p.t.prompter.titles(), QStringList{"Invalid port."});
    EXPECT_EQ(p.t.prompter.texts(),
              QStringList{"The port you have selected for Phone keying is invalid.  Please select another or "
                          "enter 0 for none."});
    EXPECT_GE(p.t.prompter.beeps(), 1);
    EXPECT_EQ(p.modals, QStringList{"PhoneFrm"}) << "shown so that the port can be corrected";
    EXPECT_EQ(p.player.played, QStringList{p.file(0)});
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());

    struct Case {
        const char* typed;
        const char* left;
        int messages;
    };
    p.showActive();
    // Letters leave "0" without a message, as no port is then asked for. Port 4 is kept in the box
    // but reported once, and 3 opens quietly.
    for (const Case& c : {Case{"ab", "0", 0}, Case{"4", "4", 1}, Case{"3", "3", 0}}) {
        // Clears what earlier rounds reported, so that the count of messages belongs to this entry
        // alone.
        p.t.prompter.clear();
        p.phone.portNumber->setFocus();
        p.phone.portNumber->setText(QLatin1String(c.typed));
        // Moving the focus away is what makes the window check the number and try the port.
        p.phone.doneButton->setFocus();
        EXPECT_EQ(p.phone.portNumber->text(), c.left) << c.typed;
        EXPECT_EQ(int(p.t.prompter.titles().size()), c.messages) << c.typed;
    }
    EXPECT_TRUE(p.keyer.isPortOpen()) << "leaving the box with 3 opened the port";
}

// The two ports are different devices, 3 and 7, so this is no clash over one port: opening either
// for keying closes the other, in both directions.
TEST(VoiceKeyer, ThePushToTalkPortAndTheCwPortGiveWayToEachOther) {
    Phone p;
    CwKeying& cw = p.app.devices().cwKeying();
    cw.setPortNumber("7");
    cw.CWSetup();
    ASSERT_TRUE(cw.isPortOpen());
    p.keyer.setPortNumber("0");
    ASSERT_TRUE(p.keyer.OpenPhonePort());
    EXPECT_TRUE(cw.isPortOpen()) << "port 0 opens nothing and closes nothing";
    p.keyer.setPortNumber("3");
    ASSERT_TRUE(p.keyer.OpenPhonePort());
    EXPECT_FALSE(cw.isPortOpen());
    cw.CWSetup();
    EXPECT_TRUE(cw.isPortOpen());
    EXPECT_FALSE(p.keyer.isPortOpen());
    EXPECT_TRUE(p.t.prompter.shown.empty());
}

namespace {

// The whole program in phone mode, F1 holding a message with push-to-talk on RTS of COM3 and on the
// printer port.
struct PhoneStation : PushToTalkPorts {
    // Declared ahead of the keyer, which is a reference into the started program. The two pointers
    // are filled in the constructor, as their windows are reached only after the start.
    StartedApp s;
    MainWindow* form = nullptr;
    VoiceKeyer& keyer = s.app.devices().voiceKeyer();
    VoiceKeyerWindow* phone = nullptr;

    // A test may pass a player of its own, which must outlive the station. Then player() still
    // gives the built-in fake, which is not the one that plays.
    explicit PhoneStation(WavePlayer* messages = nullptr)
        : s(StartedApp::kCty, TestApp::KeyingTime::Fake, messages) {
        s.start();
        s.app.prefs.StationMode = "PH";
        form = s.app.loaded<MainWindow>();
        phone = &s.app.reach<VoiceKeyerWindow>();
        phone->portNumber->setText("3");
        // With port 3 set, this option keys RTS and the printer port together, so the tests below
        // expect {true, false, true} during a message.
        phone->parallelOption->click();
        phone->messages[0]->setText(s.work + "/cq.wav");
        // Drops whatever the start-up reported, so that later checks of beeps and boxes see only
        // what the message caused.
        s.t.prompter.clear();
    }
    FakeWavePlayer& player() { return s.t.messagePlayer; }
    QLineEdit* call() const { return form->entryLine().callSign; }
    void press(Qt::Key key) { QTest::keyClick(call(), key); }
};

}  // namespace

TEST(VoiceKeyerFromTheMainWindow, EveryWayOutOfAMessageReleasesPushToTalk) {
    struct Case {
        const char* what;
        std::function<void(PhoneStation&)> wayOut;
        const char* statusLine;  // nullptr: not looked at
    };
    const Case cases[] = {
        {"the message ends", [](PhoneStation& st) { st.player().finish(); }, nullptr},
        {"Esc on the main window", [](PhoneStation& st) { st.press(Qt::Key_Escape); }, nullptr},
        {"a playback that fails once started",
         [](PhoneStation& st) {
             // The failure is reported first and the playback ends after it, so the reason must
             // still stand in the status line once the lines are released.
             Q_EMIT st.player().failed("The sound output went away.");
             st.player().finish();
         },
         "The sound output went away."},
        {"the devices shutting down", [](PhoneStation& st) { st.s.app.devices().shutDown(); }, nullptr},
        {"Exit", [](PhoneStation& st) { st.form->menus().exitAction->trigger(); }, nullptr},
    };
    for (const Case& c : cases) {
        // Each way out gets a program of its own, since some of them shut the devices or the
        // program down.
        PhoneStation st;
        const LineRecording recording;
        st.press(Qt::Key_F1);
        // Makes sure that there is something to release; otherwise the wait below would succeed at
        // once and prove nothing.
        ASSERT_EQ(Keyed::in(recording.log()), (Keyed{true, false, true})) << c.what;
        c.wayOut(st);
        // Waits on the lines themselves and not on the watch, because what matters for each way
        // out is that the lines are let go.
        ASSERT_TRUE(waitUntil([&] { return Keyed::in(recording.log()) == Keyed(); })) << c.what;
        if (c.statusLine) {
            EXPECT_EQ(st.form->entryLine().statusLine->text(), c.statusLine) << c.what;
        }
    }

    // Closing the window is none of them: the message plays on.
    PhoneStation st;
    const LineRecording recording;
    st.press(Qt::Key_F1);
    st.s.app.unload<VoiceKeyerWindow>();
    EXPECT_TRUE(st.keyer.playing());
    EXPECT_EQ(Keyed::in(recording.log()), (Keyed{true, false, true}));
    st.player().finish();
    ASSERT_TRUE(waitUntil([&] { return Keyed::in(recording.log()) == Keyed(); }));
}

TEST(VoiceKeyerFromTheMainWindow, AFileThatWillNotPlayReleasesPushToTalkAtOnceAndSaysWhy) {
    PhoneStation st;
    const LineRecording recording;
    // Makes the fake player refuse the file when it is asked to play, which is after the lines
    // have been keyed.
    st.player().openFailure = "The wave file \"cq.wav\" was not found.";
    st.press(Qt::Key_F1);
    // No wait here: the release has to be done by the time the key press returns.
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), 1u) << "keyed, then released when the file failed";
    EXPECT_FALSE(playbackWatchOf(st.keyer).isActive());
    EXPECT_EQ(st.form->entryLine().statusLine->text(), "The wave file \"cq.wav\" was not found.");
}

TEST(VoiceKeyerFromTheMainWindow, EscStopsTheMessageAndItsRepeatAndAnyKeyStopsTheRepeat) {
    PhoneStation st;
    st.phone->repeatPause->setText("5");
    repeatOf(st.keyer).leavePauseBox("5");
    // The call sign is a marker: Esc clears the entry line when there is no message to stop, so
    // the text shows which of the two it did.
    st.call()->setText("W1AW");
    st.press(Qt::Key_F1);
    ASSERT_TRUE(st.keyer.PhoneLoopOn());
    st.press(Qt::Key_Escape);
    EXPECT_FALSE(st.keyer.playing());
    EXPECT_FALSE(st.keyer.PhoneLoopOn());
    EXPECT_EQ(st.call()->text(), "W1AW") << "Esc stopped the message instead of clearing the entry line";
    // A pause would begin only once the watch had seen the end of the message, so its absence is
    // checked after the watch has gone idle.
    ASSERT_TRUE(waitUntil([&] { return !playbackWatchOf(st.keyer).isActive(); }));
    EXPECT_FALSE(repeatOf(st.keyer).isPausing());

    st.press(Qt::Key_F1);
    st.player().finish();
    ASSERT_TRUE(waitUntil([&] { return repeatOf(st.keyer).isPausing(); }));
    // An ordinary letter typed into the entry line is enough to end the repeat during its pause.
    QTest::keyClick(st.call(), Qt::Key_A);
    EXPECT_FALSE(repeatOf(st.keyer).isPausing());
    EXPECT_FALSE(st.keyer.PhoneLoopOn());

    st.press(Qt::Key_Escape);
    EXPECT_EQ(st.call()->text(), "") << "with nothing playing, Esc clears the entry line";
}

TEST(VoiceKeyerFromTheMainWindow, WithoutASoundOutputTheMessageFailsClearlyAndTheProgramGoesOn) {
    // A real player whose list of output devices is always empty, so the test does not depend on
    // the machine's sound hardware. It is declared before the station, which keeps a pointer to
    // it.
    QtWavePlayer noSound(nullptr, [] { return QList<QAudioDevice>(); });
    PhoneStation st(&noSound);
    const LineRecording recording;
    st.press(Qt::Key_F1);
    EXPECT_EQ(Keyed::in(recording.log()), Keyed());
    EXPECT_FALSE(playbackWatchOf(st.keyer).isActive());
    const QString said = st.form->entryLine().statusLine->text();
    EXPECT_TRUE(said.startsWith("No sound output is available")) << said.toStdString();
    EXPECT_TRUE(st.s.t.prompter.titles().isEmpty()) << "no box to stop the operator";

    // Typing a call and getting its country shows that the main window still takes keys and looks
    // calls up after the failure.
    QTest::keyClicks(st.call(), "dl1abc");
    EXPECT_EQ(st.form->entryLine().country->text(), "Germany") << "the log goes on";
}

TEST(VoiceKeyerFromTheMainWindow, AMessageItsSoundOutputStopsPlayingReleasesPushToTalkAtOnceAndIsSaid) {
    PhoneStation st;
    const LineRecording recording;
    st.press(Qt::Key_F1);
    ASSERT_EQ(Keyed::in(recording.log()), (Keyed{true, false, true}));
    st.player().stall();
    EXPECT_EQ(Keyed::in(recording.log()), Keyed()) << "released at once, not at the watch's next look";
    // One span shows that the line was keyed once and that the stop after the stall did not key it
    // again.
    const std::vector<LineSpan> keyed = recording.log().spans(Line::Rts);
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_FALSE(st.keyer.playing()) << "the stalled player is stopped";
    EXPECT_FALSE(playbackWatchOf(st.keyer).isActive());
    EXPECT_EQ(st.form->entryLine().statusLine->text(), VoiceKeyer::kStalledMessage);
    EXPECT_GE(st.s.t.prompter.beeps(), 1);
}

// The file holds one value per line, each ended by CR LF: nine messages, the port, the chosen line
// as a bare number (0 RTS, 1 DTR, 2 printer port), the repeat pause and the printer port's
// address. All but the line's number are in quotes.
TEST(VoiceKeyerSettings, DoneWritesTheFileTheStartUpReads) {
    struct Case {
        const char* what;
        std::function<void(VoiceKeyerWindow&)> set;
        QByteArray file;
    };
    const QByteArray nineEmpty = QByteArray("\"\"\r\n").repeated(9);
    for (const Case& c : {
             Case{"the design values", [](VoiceKeyerWindow&) {},
                  nineEmpty + "\"0\"\r\n0\r\n\"0\"\r\n\"&H378\"\r\n"},
             Case{"every box set",
                  [](VoiceKeyerWindow& w) {
                      // The blanks around the name are dropped on writing, while the comma stays,
                      // kept within the quotes.
                      w.messages[0]->setText("  c:/calls/cq, long.wav ");
                      w.messages[8]->setText("tu.wav");
                      w.portNumber->setText("2");
                      w.dtrOption->click();
                      w.repeatPause->setText("4.5");
                      w.printerPortAddress->setText("&H278");
                  },
                  "\"c:/calls/cq, long.wav\"\r\n" + QByteArray("\"\"\r\n").repeated(7) +
                      "\"tu.wav\"\r\n\"2\"\r\n1\r\n\"4.5\"\r\n\"&H278\"\r\n"},
             Case{"the printer port", [](VoiceKeyerWindow& w) { w.parallelOption->click(); },
                  nineEmpty + "\"0\"\r\n2\r\n\"0\"\r\n\"&H378\"\r\n"},
         }) {
        TestApp t;
        VoiceKeyerWindow& w = t.app->reach<VoiceKeyerWindow>();
        w.show();
        c.set(w);
        w.doneButton->click();
        EXPECT_FALSE(w.isVisible()) << c.what;
        QByteArray written;
        ASSERT_TRUE(TextFiles::readBytes(t.work("wave2.txt"), written)) << c.what;
        EXPECT_EQ(written, c.file) << c.what;

        // A second program with a work folder of its own: the settings can reach it only through
        // the bytes copied into that folder.
        TestApp again;
        ASSERT_TRUE(TextFiles::writeBytes(again.work("wave2.txt"), written)) << c.what;
        again.app->devices().voiceKeyer().readSettings();
        VoiceKeyerWindow& shown = again.app->reach<VoiceKeyerWindow>();
        // The first window still shows the text as typed, so it is trimmed before it is compared
        // with what was read back.
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(shown.messages[i]->text(), w.messages[i]->text().trimmed()) << c.what << " F" << i + 1;
        for (QRadioButton* VoiceKeyerWindow::*option :
             {&VoiceKeyerWindow::rtsOption, &VoiceKeyerWindow::dtrOption, &VoiceKeyerWindow::parallelOption})
            EXPECT_EQ((shown.*option)->isChecked(), (w.*option)->isChecked()) << c.what;
        EXPECT_EQ(shown.repeatPause->text(), w.repeatPause->text()) << c.what;
        EXPECT_EQ(shown.printerPortAddress->text(), w.printerPortAddress->text()) << c.what;
    }
}

TEST(VoiceKeyerSettings, BoxesTakeOnlyWhatTheyMayHold) {
    struct Case {
        const char* box;
        const char* typed;
        const char* whileTyping;
        const char* whenLeft;
        int pauseMs;  // the repeat pause after leaving the loop box; -1 for the other boxes
    };
    Phone p;
    p.showActive();
    // The pause is in seconds and kept in milliseconds: 59.9 gives 59900 and .5 gives 500. An
    // entry of 60, or one that is no number such as 1.2.3, turns into 0 on leaving the box. Some
    // characters never get in at all: "5s-" leaves 5, and the address box drops the quote and
    // raises the h.
    for (const Case& c : {
             Case{"txtPHLoop", "59.9", "59.9", "59.9", 59900},
             Case{"txtPHLoop", "60", "60", "0", 0},
             Case{"txtPHLoop", ".5", ".5", ".5", 500},
             Case{"txtPHLoop", "1.2.3", "1.2.3", "0", 0},
             Case{"txtPHLoop", "5s-", "5", "5", 5000},
             Case{"Text11", "&h3\"78", "&H378", "&H378", -1},
         }) {
        QLineEdit* box = p.phone.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr) << c.box;
        box->setFocus();
        box->clear();
        // Real key clicks, since setText() would bypass the filtering of single characters that
        // whileTyping checks.
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.whileTyping) << c.box << " " << c.typed;
        p.phone.doneButton->setFocus();
        EXPECT_EQ(box->text(), c.whenLeft) << c.box << " " << c.typed;
        if (c.pauseMs >= 0) {
            EXPECT_EQ(repeatOf(p.keyer).intervalMs(), c.pauseMs) << c.typed;
        }
    }
}

TEST(VoiceKeyerSettings, BrowseFillsTheMessageBoxAndCancelBeeps) {
    Phone p;
    // The answers to the file dialog, in order: a file for the first click, then nothing, which
    // stands for Cancel.
    p.t.prompter.files = {QStringLiteral("/calls/cq.wav"), std::nullopt};
    p.phone.browseButtons[4]->click();
    EXPECT_EQ(p.phone.messages[4]->text(), "/calls/cq.wav");
    ASSERT_EQ(p.t.prompter.fileRequests.size(), 1u);
    EXPECT_EQ(p.t.prompter.fileRequests[0].filter, "(*.wav)|*.wav");
    EXPECT_EQ(p.t.prompter.beeps(), 0);
    p.phone.browseButtons[4]->click();
    // Cancel keeps the file chosen before. The single beep is its own, as the count was still 0
    // after the first click.
    EXPECT_EQ(p.phone.messages[4]->text(), "/calls/cq.wav");
    EXPECT_EQ(p.t.prompter.beeps(), 1);
}
