/*
 * Tests the CW window together with the keying behind it: boxes that filter and check their text,
 * timing kept per user, F-key messages, the F1 repeat, the serial port and the CW.txt file. Keying
 * gives a test the app and its CwKeying alone, CwWindow loads the window over them, and CwSetup
 * starts the whole program with the window filled in. Settings live in CwKeying and are shown by
 * the window, so tests change them from either side and look at the other. Sends are held on the
 * fake clock to read the buffer in mid-send, then released.
 */
#include "keying/CwKeyerWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/CwStringsPanel.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "platform/Numbers.h"
#include "platform/PasteAsTyping.h"
#include "platform/SerialPort.h"
#include "platform/TextFiles.h"
#include "platform/UserSettings.h"
#include "support/EventWait.h"
#include "support/KeyingInsides.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using namespace std::chrono_literals;

namespace {

// CW keying on the fake keying clock. Its text is not echoed on the main window, which these tests do not
// load.
struct Keying {
    // Declared first, as the references below are taken from it; it is also destroyed last, after
    // what refers to it.
    TestApp t;
    App& app = *t.app;
    CwKeying& keying = app.devices().cwKeying();
    QStringList modals;  // windows shown modally, closed at once

    Keying() {
        keying.setEchoOnMainWindow(false);
        app.modalDriver = [this](QDialog& d) {
            // Names are noted so that a test can tell which windows came up and how often.
            modals << d.objectName();
            d.hide();
        };
    }
    // Sends the message of an F key with the keyer held inside its first character, and returns the
    // characters after it: the CW buffer at that moment.
    QString heldBufferAfter(int keyCode) {
        t.keyingClock.hold();
        keying.FKeyCW(keyCode);
        // A key that sends nothing never reaches the held clock, so waiting then would be in vain.
        if (keying.CWSending()) t.keyingClock.waitUntilHolding();
        const QString buffer = keying.CWBuffer();
        // Lets the send run out before returning, so that the clock is not left held for the next
        // call.
        t.releaseCwSend();
        return buffer;
    }
};

// The CW window loaded hidden over that keying.
struct CwWindow : Keying {
    CwKeyerWindow& cw = app.reach<CwKeyerWindow>();

    CwWindow() { cw.echoOnMainWindow->setChecked(false); }

    // The window shown and active, so that the focus moves between its boxes as the operator's would.
    void showActive() {
        cw.show();
        cw.activateWindow();
        // Boxes check their text when the focus leaves them, and the focus moves properly only in
        // an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&cw));
    }
};

// The per-user values the window keeps, put back to their defaults when a test is done with them.
struct StoredTiming {
    StoredTiming(const QString& selection, const QString& loopCount) {
        UserSettings::save("UserCWSelection", selection);
        UserSettings::save("UserCWLoopOffset", loopCount);
    }
    // Runs also when an ASSERT leaves the test early, so that stored values do not reach the tests
    // that follow.
    ~StoredTiming() {
        UserSettings::save("UserCWSelection", "Timer");
        UserSettings::save("UserCWLoopOffset", "0");
    }
};

}  // namespace

TEST(CwKeyerWindow, ControlsStartAtTheirDesignStates) {
    TestApp t;
    const CwKeyerWindow& cw = t.app->reach<CwKeyerWindow>();
    struct Case {
        const char* control;
        bool visible;
        bool enabled;
        const char* toolTip;
    };
    for (const Case& c : {
             Case{"Label23", false, true, ""},
             Case{"cmdConfWinkey", false, true, ""},
             Case{"txtLoop", true, false, "Loops per 60 ms"},
             Case{"lblLoop", true, false, ""},
             Case{"cmdLoopFaster", true, false, "Speed up CW"},
             Case{"cmdLoopSlower", true, false, "Slow Down CW"},
             Case{"Frame2", true, true, "Timer is the preferred option on most systems. "},
             Case{"Label19", true, true, "Timer is the preferred option on most systems. "},
             Case{"optTimer", true, true, "Times by Windows System time."},
             Case{"OptSleep", true, true, "Times by Windows System time."},
             Case{"optLoop", true, true, "Times by a For Next loop."},
         }) {
        const QWidget* control = cw.findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        // Asked relative to the window, which is not shown here; plain isVisible() would be false
        // for each of its controls.
        EXPECT_EQ(control->isVisibleTo(&cw), c.visible) << c.control;
        EXPECT_EQ(control->isEnabled(), c.enabled) << c.control;
        EXPECT_EQ(control->toolTip(), c.toolTip) << c.control;
    }
    EXPECT_TRUE(cw.noKeyerOption->isChecked());
    EXPECT_TRUE(cw.timerOption->isChecked());
    EXPECT_TRUE(cw.echoOnMainWindow->isChecked());
    const CwKeying& keying = t.app->devices().cwKeying();
    // The repeat belongs to the keying, not to the window, so it is looked up there.
    EXPECT_FALSE(repeatOf(keying).isPausing());
    EXPECT_EQ(repeatOf(keying).objectName(), "f1Repeat");
}

TEST(CwKeyerWindow, BoxesFilterTheirKeysAndCheckTheirTextWhenLeft) {
    struct Case {
        const char* box;
        const char* typed;
        const char* whileTyping;
        const char* whenLeft;
    };
    CwWindow w;
    w.showActive();
    // Two checks are told apart. While typing, keys are dropped or the text held in range: 2a5
    // loses its letter, and -12 stops at -8. On leaving, text that got past the keys but is no
    // usable number, such as 1:2 or a lone minus sign, becomes 0. A repeat pause of 60 is taken as
    // typed but also ends as 0, while 5.5 is kept.
    for (const Case& c : {
             Case{"Text1", "cq $ tu", "CQ $ TU", "CQ $ TU"},
             Case{"Text13", "agn?", "AGN?", "AGN?"},
             Case{"Text11", "2a5", "25", "25"},
             Case{"Text11", "1:2", "1:2", "0"},
             Case{"txtSpace", "-x2.5", "-2.5", "-2.5"},
             Case{"txtSpace", "-12", "-8", "-8"},
             Case{"txtSpace", "-", "-", "0"},
             Case{"txtCWLoop", "5.5s", "5.5", "5.5"},
             Case{"txtCWLoop", "60", "60", "0"},
             Case{"Text10", "0x", "0", "0"},
             Case{"Text10", ":", ":", "0"},
         }) {
        QLineEdit* box = w.cw.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr) << c.box;
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, c.typed);
        // Read before the focus moves, since moving it to Done on the next line sets off the
        // second check.
        EXPECT_EQ(box->text(), c.whileTyping) << c.box << " " << c.typed;
        w.cw.doneButton->setFocus();
        EXPECT_EQ(box->text(), c.whenLeft) << c.box << " " << c.typed;
    }
    EXPECT_TRUE(w.t.prompter.shown.empty()) << "port 0 opens nothing and says nothing";

    // Pasted text goes through the same filter.
    w.cw.speed->clear();
    // The x is dropped here just as it would be from the keyboard, leaving 35.
    PasteAsTyping::typeText(w.cw.speed, "3x5");
    EXPECT_EQ(w.cw.speed->text(), "35");
}

TEST(CwKeyerWindow, TheRepeatPauseLeftInTheBoxIsThePauseOfTheF1Repeat) {
    struct Case {
        const char* typed;
        int intervalMs;
    };
    CwWindow w;
    w.showActive();
    // Seconds become milliseconds: 59.5 gives 59500. A pause of 60 is out of range and gives 0,
    // the same as no pause.
    for (Case c : {Case{"59.5", 59500}, Case{"3", 3000}, Case{"60", 0}, Case{"0", 0}}) {
        w.cw.repeatPause->setFocus();
        w.cw.repeatPause->clear();
        QTest::keyClicks(w.cw.repeatPause, c.typed);
        w.cw.doneButton->setFocus();
        EXPECT_EQ(repeatOf(w.keying).intervalMs(), c.intervalMs) << c.typed;
    }
}

// Each case names its button and box by pointer to member, so that one body can serve all of them
// on a fresh window.
TEST(CwKeyerWindow, ButtonsStepTheSpeedAndTheWordSpace) {
    struct Case {
        QPushButton* CwKeyerWindow::*button;
        QLineEdit* CwKeyerWindow::*box;
        const char* before;
        const char* after;
    };
    // The speed has no lower bound and stays as it is when it is not a number. The word space
    // differs on both points: it stops at -8, and a box without a number becomes 0.
    for (const Case& c : {
             Case{&CwKeyerWindow::fasterButton, &CwKeyerWindow::speed, "12.5", "13.5"},
             Case{&CwKeyerWindow::slowerButton, &CwKeyerWindow::speed, "1", "0"},
             Case{&CwKeyerWindow::slowerButton, &CwKeyerWindow::speed, "x", "x"},
             Case{&CwKeyerWindow::moreSpaceButton, &CwKeyerWindow::wordSpace, "2", "3"},
             Case{&CwKeyerWindow::moreSpaceButton, &CwKeyerWindow::wordSpace, "-", "0"},
             Case{&CwKeyerWindow::lessSpaceButton, &CwKeyerWindow::wordSpace, "-8", "-8"},
         }) {
        CwWindow w;
        (w.cw.*c.box)->setText(c.before);
        (w.cw.*c.button)->click();
        EXPECT_EQ((w.cw.*c.box)->text(), c.after) << c.before;
    }
}

TEST(CwKeyerWindow, ShowsTheSettingsOfCwKeyingAndFollowsTheirChangesMadeElsewhere) {
    Keying k;
    // Set before the window is loaded, so the first checks show that loading takes over what the
    // keying already holds.
    k.keying.setMessage(10, "TU");
    k.keying.setSpeed("22");
    k.keying.chooseKeyer(Keyer::SerialDtr);
    k.keying.chooseTiming(CwTimingMode::Sleep);
    const CwKeyerWindow& cw = k.app.reach<CwKeyerWindow>();
    EXPECT_EQ(cw.messages[10]->text(), "TU");
    EXPECT_EQ(cw.speed->text(), "22");
    EXPECT_TRUE(cw.dtrOption->isChecked());
    EXPECT_TRUE(cw.sleepOption->isChecked());

    k.keying.faster();  // the Up key of the main window
    EXPECT_EQ(cw.speed->text(), "23");
    // The file holds a single item, so only the first message changes and the others must keep
    // their text.
    TextFiles::writeBytes(k.t.work("CW.txt"), "\"CQ\"\r\n");
    k.keying.readSettings();
    EXPECT_EQ(cw.messages[0]->text(), "CQ") << "the file read while the window is loaded";
    EXPECT_EQ(cw.messages[10]->text(), "TU") << "an item the file does not hold";
}

TEST(CwKeyerWindow, LoopTimingEnablesItsBoxAndCalibratesAFirstTime) {
    CwWindow w;
    w.showActive();
    w.cw.loopOption->click();
    for (QWidget* control : std::initializer_list<QWidget*>{w.cw.loopCountBox, w.cw.loopCountCaption,
                                                            w.cw.loopFasterButton, w.cw.loopSlowerButton})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // The count depends on the computer, so only its being a number above zero can be checked.
    const std::optional<double> calibrated = toNumber(w.cw.loopCountBox->text());
    ASSERT_TRUE(calibrated);
    EXPECT_GT(*calibrated, 0) << "steps per 60 ms on this computer";

    // The trims act on the box, and the focus goes to Done.
    w.cw.loopCountBox->setText("1000");
    w.cw.loopFasterButton->click();
    EXPECT_EQ(w.cw.loopCountBox->text(), "900");
    EXPECT_EQ(QApplication::focusWidget(), w.cw.doneButton);
    w.cw.loopSlowerButton->click();
    EXPECT_EQ(w.cw.loopCountBox->text(), "1000");
    // Text that is not a number stays as it is, so a trim never wipes out what the operator typed.
    w.cw.loopCountBox->setText("many");
    w.cw.loopSlowerButton->click();
    EXPECT_EQ(w.cw.loopCountBox->text(), "many");

    // A count already there is kept: choosing Loop again does not calibrate.
    w.cw.loopCountBox->setText("1234");
    w.cw.timerOption->click();
    EXPECT_FALSE(w.cw.loopCountBox->isEnabled());
    w.cw.loopOption->click();
    EXPECT_EQ(w.cw.loopCountBox->text(), "1234");
}

TEST(CwKeyerWindow, LoadingTakesTheTimingFromThePerUserStore) {
    struct Case {
        const char* selection;
        const char* loopCount;
        const char* chosen;
        const char* loopBox;  // nullptr: a calibrated count
    };
    // Only the exact name chooses Loop; in small letters it falls back to Timer, as an unknown
    // name does. A loop count that is not a number shows as 0. A count of 0 is calibrated only
    // when Loop is chosen, and any other count is taken as stored.
    for (const Case& c : {
             Case{"Timer", "0", "optTimer", "0"},
             Case{"Sleep", "4321", "OptSleep", "4321"},
             Case{"Loop", "98765", "optLoop", "98765"},
             Case{"Loop", "0", "optLoop", nullptr},
             Case{"loop", "0", "optTimer", "0"},
             Case{"Fast", "x", "optTimer", "0"},
         }) {
        // Stored before the app is built, so that the values are in place when the window loads.
        const StoredTiming stored(c.selection, c.loopCount);
        TestApp t;
        const CwKeyerWindow& cw = t.app->reach<CwKeyerWindow>();
        EXPECT_TRUE(cw.findChild<QRadioButton*>(c.chosen)->isChecked()) << c.selection;
        EXPECT_EQ(cw.loopCountBox->isEnabled(), QString(c.chosen) == "optLoop") << c.selection;
        if (c.loopBox) {
            EXPECT_EQ(cw.loopCountBox->text(), c.loopBox) << c.selection;
        } else {
            EXPECT_GT(toNumber(cw.loopCountBox->text()).value_or(0), 0) << c.selection;
        }
    }
}

TEST(CwKeying, FKeyCWSendsTheMessageOfItsKeyInPlaceOfWhatWaits) {
    struct Case {
        int keyCode;
        const char* waiting;  // behind the character under way when the key came
    };
    // Codes 112 to 120 stand for the first nine messages in order: 116 is 112 + 4 and sends box 4,
    // ME. Code 124 sends box 9 and 122 sends box 10. Codes 121 and 123, and those just outside the
    // range, send nothing but still drop what waits.
    for (Case c : {Case{112, "MA"}, Case{116, "ME"}, Case{120, "MI"}, Case{124, "MJ"}, Case{122, "MK"},
                   Case{121, ""}, Case{123, ""}, Case{111, ""}, Case{125, ""}}) {
        Keying k;
        k.app.keying.KeyerType = Keyer::SerialDtr;
        const char* letters = "ABCDEFGHI";
        for (size_t box = 0; box < 9; ++box) k.keying.setMessage(box, QStringLiteral("M") + letters[box]);
        k.keying.setMessage(9, "MJ");
        k.keying.setMessage(10, "MK");
        // One T is under way and three wait. Those three must be gone after the key, whatever it
        // sends.
        k.t.holdCwSend("TTTT");
        // A variable of its own, so that the check below can show that the call leaves the code
        // unchanged.
        int keyCode = c.keyCode;
        k.keying.FKeyCW(keyCode);
        EXPECT_EQ(k.keying.CWBuffer(), c.waiting) << c.keyCode;
        EXPECT_EQ(keyCode, c.keyCode);
    }

    // Without a keyer nothing is sent, and what waited is dropped all the same.
    Keying none;
    none.keying.setMessage(0, "CQ");
    none.t.holdCwSend("TEST");
    // Changed only after the send has begun, so that there is something waiting for the key to
    // drop.
    none.app.keying.KeyerType = Keyer::None;
    int f1 = 112;
    none.keying.FKeyCW(f1);
    EXPECT_EQ(none.keying.CWBuffer(), "");
}

TEST(CwKeying, FKeyCWFillsTheMacrosFromTheEntryLineCopies) {
    Keying k;
    k.app.keying.KeyerType = Keyer::SerialRts;
    k.app.keying.CWCallText = "DL1ABC ";
    k.app.keying.CWRSTText = "599";
    // The E is the character held, so the whole filled-in text is still in the buffer. The $ gives
    // the call without its trailing space, the * gives the report with its nines as N, and the #
    // leaves nothing.
    k.keying.setMessage(0, "E$ * #TU");
    EXPECT_EQ(k.heldBufferAfter(112), "DL1ABC 5NN TU");
    // The shortened report is written back to the copy, not just put into the text sent.
    EXPECT_EQ(k.app.keying.CWRSTText, "5NN");
}

TEST(CwKeying, F1RepeatsAfterThePauseUntilTheRepeatIsStopped) {
    Keying k;
    k.app.keying.KeyerType = Keyer::SerialRts;
    k.keying.setMessage(0, "E");
    // 0.05 seconds, so that two repeats come round quickly.
    k.keying.setRepeatPause("0.05");
    k.keying.repeatPauseLeft();
    QSignalSpy due(&repeatOf(k.keying), &MessageRepeat::repeatDue);
    int f1 = 112;
    k.keying.FKeyCW(f1);
    EXPECT_TRUE(k.keying.CWLoopOn());
    // Two signals are needed: the first could come from the key press alone, the second only from
    // a repeat that started the pause again.
    ASSERT_TRUE(waitUntil([&] { return due.count() >= 2; }));
    EXPECT_TRUE(waitUntil([&] { return repeatOf(k.keying).isPausing(); }))
        << "each repeat starts the pause again";
    k.keying.stopRepeat();
    // Stopping has to clear both, the loop itself and a pause that is already running.
    EXPECT_FALSE(k.keying.CWLoopOn());
    EXPECT_FALSE(repeatOf(k.keying).isPausing());

    // An empty F1 message turns the loop on, but no send ends to start the pause.
    Keying empty;
    empty.app.keying.KeyerType = Keyer::SerialRts;
    empty.keying.setRepeatPause("5");
    empty.keying.repeatPauseLeft();
    empty.keying.FKeyCW(f1);
    EXPECT_TRUE(empty.keying.CWLoopOn());
    EXPECT_FALSE(repeatOf(empty.keying).isPausing());
}

TEST(CwKeyerWindow, TestSendsTheF9MessageWhileSendingIsShown) {
    CwWindow w;
    w.app.keying.KeyerType = Keyer::SerialRts;
    w.cw.messages[8]->setText("VVV DE W1AW");
    w.t.keyingClock.hold();
    w.cw.testButton->click();
    w.t.keyingClock.waitUntilHolding();
    EXPECT_TRUE(w.cw.sendingMark->isVisibleTo(&w.cw));
    // The first V is held under way, so two of the three are left in the buffer.
    EXPECT_EQ(w.keying.CWBuffer(), "VV DE W1AW");
    w.t.releaseCwSend();
    // The mark goes when the window hears that the send has ended, which may be after the keying
    // is idle.
    EXPECT_TRUE(waitUntil([&] { return w.cw.sendingMark->isHidden(); }));

    // With no keyer chosen nothing is sent, and the mark goes at once.
    CwWindow none;
    none.cw.testButton->click();
    EXPECT_FALSE(none.keying.CWSending());
    EXPECT_TRUE(none.cw.sendingMark->isHidden());
}

TEST(CwKeying, AKeyingPortThatWillNotOpenIsSaidOncePerSendAndTheWindowShownToCorrectIt) {
    // Port 9 leads to a path that does not exist, so opening it must fail.
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS", "9=/nonexistent/tty9");
    Keying w;
    w.app.keying.KeyerType = Keyer::SerialRts;
    w.keying.setPortNumber("9");
    w.keying.setSpeed("20");
    w.keying.setMessage(0, "EE");
    const auto before = w.t.keyingClock.now();
    int f1 = 112;
    w.keying.FKeyCW(f1);
    ASSERT_TRUE(waitUntil([&] { return !w.keying.CWSending(); }));
    // One message for the two characters of the send: the second E fails silently.
    EXPECT_EQ(w.t.prompter.titles(), QStringList{"Invalid port."});
    EXPECT_EQ(
        w.t.prompter.texts(),
        QStringList{"The port you have selected for CW keying is invalid.  Please select another or enter 0 "
                    "for none."});
    EXPECT_EQ(w.t.prompter.beeps(), 1);
    // The window was not loaded before. It is brought up modally once, and the driver above closes
    // it at once.
    EXPECT_EQ(w.modals, QStringList{"CWFrm"});
    EXPECT_EQ(w.t.keyingClock.now() - before, 2 * 240ms) << "the rest of the send still takes its time";
    EXPECT_FALSE(w.keying.isPortOpen());

    // Port 0: nothing keyed and nothing said.
    w.t.prompter.clear();
    // Port 0 means no port, which is a valid choice and so no reason for a message.
    w.keying.setPortNumber("0");
    w.keying.FKeyCW(f1);
    ASSERT_TRUE(waitUntil([&] { return !w.keying.CWSending(); }));
    EXPECT_TRUE(w.t.prompter.shown.empty());
}

TEST(CwKeyerWindow, LeavingThePortBoxOpensTheKeyingPortWhichClosesTheVoiceKeyersPortOnlyForARealPort) {
    Pty cwPty;
    Pty phonePty;
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS",
                                  QStringLiteral("7=%1;3=%2").arg(cwPty.slavePath(), phonePty.slavePath()));
    // The same steps with and without a real port, so that only the port number can make the
    // difference.
    for (auto [port, opened] : {std::pair{"0", false}, std::pair{"7", true}}) {
        CwWindow w;
        VoiceKeyer& voice = w.app.devices().voiceKeyer();
        voice.setPortNumber("3");
        // The voice keyer's port must be open first, otherwise the check that it was closed would
        // prove nothing.
        ASSERT_TRUE(voice.OpenPhonePort());
        w.showActive();
        w.cw.portNumber->setFocus();
        w.cw.portNumber->setText(port);
        // Taking the focus out of the port box is what opens the port; setting its text alone does
        // not count as leaving it.
        w.cw.doneButton->setFocus();
        EXPECT_EQ(w.keying.isPortOpen(), opened) << port;
        EXPECT_EQ(voice.isPortOpen(), !opened) << port << ": closed for a real port only";
        EXPECT_EQ(w.app.loaded<VoiceKeyerWindow>(), nullptr) << port << ": no window loads to close a port";
        EXPECT_TRUE(w.t.prompter.shown.empty()) << port;
    }
}

TEST(CwKeying, ShutDownClosesTheKeyingPortAndStopsTheRepeatWhichTheWindowsUnloadLeavesAlone) {
    Pty pty;
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS", "7=" + pty.slavePath());
    CwWindow w;
    w.keying.setPortNumber("7");
    w.keying.CWSetup();
    ASSERT_TRUE(w.keying.isPortOpen());
    // Brings the repeat into its pause without sending anything. Five seconds is long enough that
    // the pause does not run out before the checks.
    repeatOf(w.keying).setPauseSeconds(5);
    repeatOf(w.keying).startForF1("5");
    repeatOf(w.keying).sendEnded();
    w.app.unload<CwKeyerWindow>();
    // Port and repeat belong to the keying, which outlives the window, so both go on until the
    // devices are shut down.
    EXPECT_TRUE(w.keying.isPortOpen());
    EXPECT_TRUE(repeatOf(w.keying).isPausing());
    w.app.devices().shutDown();
    EXPECT_FALSE(w.keying.isPortOpen());
    EXPECT_FALSE(repeatOf(w.keying).isPausing());
}

namespace {

// The program started, its CW window set up by the operator and Done about to be pressed.
struct CwSetup {
    StartedApp s;
    // A pointer and not a reference, because the window is reached only after the program has been
    // started in the constructor.
    CwKeyerWindow* cw = nullptr;

    CwSetup() {
        s.start();
        cw = &s.app.reach<CwKeyerWindow>();
        // Messages from the start are dropped, so that a test sees only what pressing Done brings
        // up.
        s.t.prompter.clear();
        cw->show();
        // Numbered from 1, so box 0 holds M1 and box 10 holds M11, and each item can be recognised
        // in the file.
        for (size_t i = 0; i < cw->messages.size(); ++i)
            cw->messages[i]->setText(QStringLiteral("M%1").arg(i + 1));
        cw->portNumber->setText("3");
        cw->speed->setText("24");
        cw->wordSpace->setText("-2");
        cw->printerPortAddress->setText("888");
        cw->echoOnMainWindow->setChecked(false);
        cw->repeatPause->setText("7.5");
        cw->sleepOption->click();
    }
};

}  // namespace

TEST(CwKeyerWindow, DoneWritesCwTxtAndThePerUserTimingAndHides) {
    struct Case {
        QRadioButton* CwKeyerWindow::*option;
        const char* storedKeyer;
        bool stringsPanel;
    };
    for (const Case& c :
         {Case{&CwKeyerWindow::dtrOption, "2", true}, Case{&CwKeyerWindow::noKeyerOption, "0", false}}) {
        const StoredTiming restored("Timer", "0");
        CwSetup s;
        (s.cw->*c.option)->click();
        s.cw->doneButton->click();

        QByteArray written;
        ASSERT_TRUE(TextFiles::readBytes(s.s.work + "/CW.txt", written));
        // The order in the file is not that of the boxes: port and speed stand between M9 and M10,
        // and M11 is followed by the word space. Text is quoted, while the keyer's number and the
        // echo flag, 0 for off, are bare.
        EXPECT_EQ(
            written,
            QByteArray("\"M1\"\r\n\"M2\"\r\n\"M3\"\r\n\"M4\"\r\n\"M5\"\r\n\"M6\"\r\n\"M7\"\r\n\"M8\"\r\n"
                       "\"M9\"\r\n\"3\"\r\n\"24\"\r\n\"M10\"\r\n\"M11\"\r\n\"-2\"\r\n") +
                c.storedKeyer + "\r\n\"888\"\r\n0\r\n\"7.5\"\r\n")
            << c.storedKeyer;
        // The timing is not part of the file; it goes to the per-user store.
        EXPECT_EQ(UserSettings::get("UserCWSelection"), "Sleep");
        EXPECT_EQ(UserSettings::get("UserCWLoopOffset"), "0");
        EXPECT_FALSE(s.cw->isVisible());
        const CwStringsPanel* panel = s.s.app.loaded<CwStringsPanel>();
        // With a keyer chosen the strings panel must be up and minimized. Without one it may be
        // missing altogether, so the pointer is tested first.
        EXPECT_EQ(panel && panel->isVisible() && panel->isMinimized(), c.stringsPanel) << c.storedKeyer;
        EXPECT_TRUE(s.s.t.prompter.shown.empty());
    }
}

TEST(CwKeyerWindow, ASavedFileIsReadBackAtTheNextStart) {
    // Outlives both programs, so the timing stored by the first is still there when the second
    // starts.
    const StoredTiming restored("Timer", "0");
    QByteArray written;
    {
        // In a block of its own, so that the first program is gone before the next one starts.
        // Only the bytes of the file are carried over.
        CwSetup s;
        s.cw->printerOption->click();
        s.cw->doneButton->click();
        ASSERT_TRUE(TextFiles::readBytes(s.s.work + "/CW.txt", written));
    }
    StartedApp next;
    // The next program has a work folder of its own, so the file is put there before start() reads
    // it.
    TextFiles::writeBytes(next.work + "/CW.txt", written);
    next.start();
    const CwKeyerWindow* cw = &next.app.reach<CwKeyerWindow>();
    EXPECT_EQ(cw->messages[10]->text(), "M11");
    EXPECT_EQ(cw->wordSpace->text(), "-2");
    EXPECT_TRUE(cw->printerOption->isChecked());
    EXPECT_EQ(next.app.keying.KeyerType, Keyer::PrinterPort);
    // The 7.5 seconds of the file have reached the repeat itself, not just the box.
    EXPECT_EQ(repeatOf(next.app.devices().cwKeying()).intervalMs(), 7500);
    EXPECT_TRUE(cw->sleepOption->isChecked()) << "the timing comes from the per-user store";
}

TEST(CwKeyerWindow, DoneThatCannotWriteTheFileSaysSoAndKeepsTheStoredTiming) {
    const StoredTiming restored("Timer", "0");
    CwSetup s;
    ASSERT_TRUE(QDir(s.s.work).mkdir("CW.txt"));  // a folder where the file should go
    s.cw->doneButton->click();
    EXPECT_FALSE(s.cw->isVisible());
    EXPECT_EQ(s.s.t.prompter.titles(), QStringList{"Unable to save CW settings."});
    // Sleep was chosen in the window, but the per-user timing is left alone when the file cannot
    // be written, so the two do not drift apart.
    EXPECT_EQ(UserSettings::get("UserCWSelection"), "Timer");
}
