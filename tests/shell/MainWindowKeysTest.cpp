/*
 * Sends key events to a real main window and checks where each key ends up: a shortcut's window,
 * the CW buffer, the CW speed, the entry line or the keyer of the current mode. All tests but the
 * last build a Keys, which owns the application object and the window, then set the mode or keyer
 * they need and send keys to the focused control. Tests that read the CW buffer first hold a send
 * under way, so that text stays waiting there. The last test leaves Keys out, because it is about
 * the application object loading the main window itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "platform/VbColor.h"
#include "shell/MainWindow.h"
#include "support/KeyingInsides.h"
#include "support/TestApp.h"

namespace {

// The main window shown and active, in CW mode, with the focus in the call field. Modal windows are
// recorded by name and closed at once.
struct Keys {
    // Members are built in this order and destroyed in reverse: app is bound to what t holds and
    // form takes app, so t has to stay first and outlive both.
    TestApp t;
    App& app = *t.app;
    MainWindow form{app};
    QStringList modals;

    Keys() {
        app.prefs.StationMode = "CW";
        // The lambda keeps a pointer to this object, so a Keys has to stay where it was built.
        app.modalDriver = [this](QDialog& d) { modals << d.objectName(); };
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() gives a control only while one of the application's windows
        // is active, so without this wait focus() could return null. It is an EXPECT because the
        // ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.entryLine().callSign->setFocus();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // A CW send held under way. This main window was not reached through the application object, so the
    // send must not echo on "the" main window's status line, which would load another one.
    void holdCwSend(const QString& text) {
        cw().setEchoOnMainWindow(false);
        t.holdCwSend(text);
    }
    CwKeying& cw() { return app.devices().cwKeying(); }
    // Keyboard CW with a send loop running: typed characters collect in the buffer, where tests read them.
    void keyboardCw() {
        app.keying.KeyerType = Keyer::SerialRts;
        app.keying.KeyboardCW = true;
        // The send loop takes the first character out of the buffer and is held there, just as "CQ
        // TEST" leaves "Q TEST" further down. The single "E" therefore leaves the buffer empty,
        // and what a test reads afterwards is what it typed itself.
        holdCwSend("E");
    }
    // Ctrl pressed and released alone, as the keyboard reports it: the key-down carries the Ctrl state.
    void ctrlAlone() {
        QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_Control, QString(), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_Control, QString(), Qt::NoModifier);
    }
    // A Ctrl combination with the control character it types.
    void ctrlKey(Qt::Key key, int character, Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_Control, QString(), Qt::ControlModifier);
        // The control character is the letter's place in the alphabet: 3 for C, 22 for V, 24 for
        // X, 26 for Z. It travels as the text of the key press, so a handler that lets the key
        // through would put it in the CW buffer.
        QTest::sendKeyEvent(QTest::Press, focus(), key, QString(QChar(character)),
                            Qt::ControlModifier | more);
        QTest::sendKeyEvent(QTest::Release, focus(), key, QString(), Qt::ControlModifier | more);
        QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_Control, QString(), Qt::NoModifier);
    }
};

// Gives null both for a window that was never loaded and for one that is loaded but hidden.
QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

TEST(MainWindowKeys, CtrlLettersOpenTheirWindowsAndTypeNothing) {
    struct Case {
        Qt::Key key;
        const char* window;
        bool modal;
    };
    for (Case c : {Case{Qt::Key_B, "SpectrumMap", true}, Case{Qt::Key_C, "CWFrm", false},
                   Case{Qt::Key_D, "PacketSpotfrm", false}, Case{Qt::Key_F, "frmBandPlan", true},
                   Case{Qt::Key_G, "frmRigTune", true}, Case{Qt::Key_P, "PhoneFrm", false},
                   Case{Qt::Key_R, "RigControlfrm", false}, Case{Qt::Key_S, "CWFrm", false},
                   Case{Qt::Key_W, "frmCWStrings", false}}) {
        // A new application and window for each case, so a window opened by one shortcut cannot
        // satisfy the check for the next. C and S, for example, both lead to CWFrm.
        Keys m;
        m.form.entryLine().callSign->setText("W1");
        QTest::keyClick(m.form.entryLine().callSign, c.key, Qt::ControlModifier);
        if (c.modal) {
            EXPECT_EQ(m.modals, QStringList{c.window});
            // A window dropped with deleteLater() goes when its deferred-delete event is
            // delivered. No event loop runs here to do that, so the test delivers it before
            // looking.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(shownWindow(c.window), nullptr) << c.window << " is unloaded when it closes";
        } else {
            EXPECT_TRUE(m.modals.isEmpty()) << c.window;
            EXPECT_NE(shownWindow(c.window), nullptr) << c.window;
        }
        EXPECT_EQ(m.form.entryLine().callSign->text(), "W1") << c.window;
    }
}

TEST(MainWindowKeys, CtrlCRestoresAMinimisedCwWindow) {
    Keys m;
    CwKeyerWindow& cw = m.app.reach<CwKeyerWindow>();
    cw.showMinimized();
    // Showing the CW window may take the activation away, so the main window gets it back, and the
    // call field the focus, before the shortcut is sent.
    m.form.activateWindow();
    m.form.entryLine().callSign->setFocus();
    QTest::keyClick(m.form.entryLine().callSign, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(cw.isVisible());
    // Qt counts a minimised window as visible, so isVisible() alone would not show that the window
    // was restored.
    EXPECT_FALSE(cw.windowState() & Qt::WindowMinimized);
}

TEST(MainWindowKeys, CtrlAloneDoesNotEatTheNextLetter) {
    Keys m;
    m.keyboardCw();
    m.ctrlAlone();
    QTest::keyClick(m.focus(), 'K');
    EXPECT_EQ(m.cw().CWBuffer(), "K");
    // Ctrl with a key that types nothing, then a letter. F5 sends its message (empty) in place of what
    // waited, so only the letter typed after it waits.
    QTest::sendKeyEvent(QTest::Press, m.focus(), Qt::Key_Control, QString(), Qt::ControlModifier);
    QTest::keyClick(m.focus(), Qt::Key_F5, Qt::ControlModifier);
    QTest::keyClick(m.focus(), '1');
    EXPECT_EQ(m.cw().CWBuffer(), "1");
}

TEST(MainWindowKeys, CtrlCombinationsDropTheirOwnCharacterOnly) {
    Keys m;
    m.keyboardCw();
    for (auto [key, character] :
         {std::pair{Qt::Key_V, 22}, std::pair{Qt::Key_X, 24}, std::pair{Qt::Key_Z, 26}}) {
        m.ctrlKey(key, character);
        EXPECT_EQ(m.cw().CWBuffer(), "") << character;
    }
    QTest::keyClick(m.focus(), 'A');
    // The three dropped characters leave nothing pending: the next plain letter is kept.
    EXPECT_EQ(m.cw().CWBuffer(), "A");
    // Ctrl+Shift+C is no shortcut: its character takes the normal path.
    m.ctrlKey(Qt::Key_C, 3, Qt::ShiftModifier);
    // The "A" typed before is still waiting, so character 3 lands behind it and the buffer holds
    // two characters.
    EXPECT_EQ(m.cw().CWBuffer(), QString("A") + QChar(3));
    EXPECT_EQ(shownWindow("CWFrm"), nullptr);
}

TEST(MainWindowKeys, QuotesAreDroppedAndEnterIsKeyedInKeyboardCw) {
    Keys m;
    m.keyboardCw();
    QTest::keyClicks(m.focus(), "A\"B'C");
    QTest::keyClick(m.focus(), Qt::Key_Return);
    // Five typed characters shrink to three as both kinds of quote are dropped, and Return adds a
    // carriage return behind them.
    EXPECT_EQ(m.cw().CWBuffer(), "ABC\r");
    EXPECT_EQ(m.form.entryLine().callSign->text(), "") << "nothing reached the field";
}

TEST(MainWindowKeys, ArrowsSetTheCwSpeedOnlyWithAKeyer) {
    Keys m;
    for (const char* call : {"DL1A", "OH2B", "G3C"})
        m.form.contactList().contacts->addTopLevelItem(new QTreeWidgetItem({call}));
    m.form.contactList().contacts->setCurrentItem(m.form.contactList().contacts->topLevelItem(0));
    m.form.contactList().contacts->setFocus();

    m.app.keying.KeyerType = Keyer::SerialRts;
    // The speed moves by one for each arrow: Down gives 12, so it started at 13, and the two Up
    // keys lead through 13 to 14.
    QTest::keyClick(m.form.contactList().contacts, Qt::Key_Down);
    EXPECT_EQ(m.form.entryLine().statusLine->text(), "12 WPM");
    QTest::keyClick(m.form.contactList().contacts, Qt::Key_Up);
    QTest::keyClick(m.form.contactList().contacts, Qt::Key_Up);
    EXPECT_EQ(m.form.entryLine().statusLine->text(), "14 WPM");
    EXPECT_EQ(m.cw().settings().speed, "14");
    EXPECT_EQ(m.form.contactList().contacts->currentIndex().row(), 0) << "the arrows never reach the list";

    m.app.keying.KeyerType = Keyer::None;
    // With no keyer the same key does its usual work in the list, moving from row 0 to row 1, and
    // the status line keeps its earlier text.
    QTest::keyClick(m.form.contactList().contacts, Qt::Key_Down);
    EXPECT_EQ(m.form.contactList().contacts->currentIndex().row(), 1);
    EXPECT_EQ(m.form.entryLine().statusLine->text(), "14 WPM");
}

TEST(MainWindowKeys, F12SwitchesKeyboardCwOnlyInCwModeWithAKeyer) {
    Keys m;
    m.app.keying.KeyerType = Keyer::WinKey;
    QTest::keyClick(m.focus(), Qt::Key_F12);
    EXPECT_TRUE(m.app.keying.KeyboardCW);
    EXPECT_EQ(m.form.entryLine().statusLine->text(),
              "Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode.");
    EXPECT_EQ(backColor(m.form.entryLine().statusLine), VbColors::LightYellow);
    QTest::keyClick(m.focus(), Qt::Key_F12);
    EXPECT_FALSE(m.app.keying.KeyboardCW);
    EXPECT_EQ(m.form.entryLine().statusLine->text(), "");
    EXPECT_EQ(backColor(m.form.entryLine().statusLine), VbColors::Teal);

    // One condition is taken away at a time. Here the keyer is still WinKey and the mode alone
    // blocks F12; below, the mode is CW again and the missing keyer alone blocks it.
    m.app.prefs.StationMode = "PH";
    QTest::keyClick(m.focus(), Qt::Key_F12);
    EXPECT_FALSE(m.app.keying.KeyboardCW);
    m.app.prefs.StationMode = "CW";
    m.app.keying.KeyerType = Keyer::None;
    QTest::keyClick(m.focus(), Qt::Key_F12);
    EXPECT_FALSE(m.app.keying.KeyboardCW);
}

TEST(MainWindowKeys, FunctionKeysReachTheKeyerOfTheMode) {
    struct Case {
        const char* mode;
        int keyer;
        // code is what goes into the handler, codeAfter what the handler leaves in the same
        // variable: F10 goes in as 121 and comes back as 124 when the CW keyer takes it, as 0 in
        // phone mode without a keyer, and unchanged in CW mode without one.
        int code, codeAfter;
        bool cwSent, phonePlayed;
    };
    for (Case c : {Case{"CW", 1, 112, 112, true, false}, Case{"CW", 1, 121, 124, true, false},
                   Case{"CW", 0, 121, 121, false, false}, Case{"CW", 0, 112, 112, false, false},
                   Case{"PH", 1, 112, 112, false, true}, Case{"PH", 0, 121, 0, false, false}}) {
        Keys m;
        m.app.prefs.StationMode = c.mode;
        m.app.keying.KeyerType = Keyer(c.keyer);
        // F1 and F10 hold a message for each keyer; the CW one is held under way once it starts.
        m.cw().setEchoOnMainWindow(false);
        m.cw().setMessage(0, "E");
        m.cw().setMessage(9, "E");
        m.app.devices().voiceKeyer().setMessage(0, "cq.wav");
        // The clock is held before the key arrives, so a send that starts is still under way when
        // CWSending() is read.
        m.t.keyingClock.hold();
        int code = c.code, shift = 0;
        // The handler is called directly, not through a key event, because the test has to read
        // back what it writes into code.
        m.form.keys().Form_KeyDown(code, shift);
        EXPECT_EQ(code, c.codeAfter) << c.mode << c.keyer << " " << c.code;
        EXPECT_EQ(m.cw().CWSending(), c.cwSent) << c.mode << c.keyer << " " << c.code;
        EXPECT_EQ(!m.t.messagePlayer.played.isEmpty(), c.phonePlayed) << c.mode << c.keyer << " " << c.code;
        // loaded() gives null for a window that does not exist yet, so asking does not bring one
        // in as reach() would.
        EXPECT_EQ(m.app.loaded<CwKeyerWindow>(), nullptr) << "the keys reach the keyers, not their windows";
        EXPECT_EQ(m.app.loaded<VoiceKeyerWindow>(), nullptr);
        m.t.releaseCwSend();
    }
}

TEST(MainWindowKeys, AnyKeyEndsTheCwRepeatLoop) {
    Keys m;
    CwKeying& cw = m.cw();
    // Ten seconds is far longer than the steps below take, so a pause that is over at the end was
    // ended by the key and not by the time running out.
    repeatOf(cw).setPauseSeconds(10);
    repeatOf(cw).startForF1("10");
    repeatOf(cw).sendEnded();
    m.holdCwSend("CQ TEST");
    ASSERT_EQ(cw.CWBuffer(), "Q TEST");
    // Shift types no character, so it is the key press itself that ends the loop and drops the
    // waiting "Q TEST".
    QTest::keyClick(m.focus(), Qt::Key_Shift);
    EXPECT_FALSE(repeatOf(cw).isPausing());
    EXPECT_FALSE(cw.CWLoopOn());
    EXPECT_EQ(cw.CWBuffer(), "");
}

TEST(MainWindowKeys, EscWhileCwIsSentEmptiesTheBufferAndLeavesTheEntryLine) {
    Keys m;
    m.form.entryLine().callSign->setText("W1AW");
    m.holdCwSend("5NN TU");
    ASSERT_EQ(m.cw().CWBuffer(), "NN TU");
    // Esc has two jobs, and the one for a running send comes first: the waiting "NN TU" goes and
    // the call stays. The next test presses the same key with no send under way and the entry line
    // is cleared.
    QTest::keyClick(m.focus(), Qt::Key_Escape);
    EXPECT_EQ(m.cw().CWBuffer(), "");
    EXPECT_EQ(m.form.entryLine().callSign->text(), "W1AW");
}

TEST(MainWindowKeys, EscWithNothingSentClearsTheEntryLine) {
    Keys m;
    m.form.entryLine().callSign->setText("W1AW");
    // A second field is filled because Esc has to clear the whole line, not just the field that
    // has the focus.
    m.form.entryLine().reportReceived->setText("599");
    QTest::keyClick(m.focus(), Qt::Key_Escape);
    EXPECT_EQ(m.form.entryLine().callSign->text(), "");
    EXPECT_EQ(m.form.entryLine().reportReceived->text(), "");
}

TEST(MainWindowKeys, EveryControlPreviewsEachKeyOnce) {
    Keys m;
    m.app.keying.KeyerType = Keyer::SerialRts;
    for (QWidget* control : m.form.centralWidget()->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
        control->setFocus();
        ASSERT_EQ(m.focus(), control) << control->objectName().toStdString();
        // F12 is a switch, which makes it a counter: one preview turns the mode from off to on,
        // while a second preview of the same press, say by the control and again by a parent,
        // would turn it off again and fail the check.
        QTest::keyClick(control, Qt::Key_F12);
        EXPECT_TRUE(m.app.keying.KeyboardCW) << control->objectName().toStdString();
        // Back to off, so that the next control starts from the same state.
        m.app.keying.KeyboardCW = false;
    }
}

TEST(MainWindowKeys, ACloseWhileCwIsSentIsRefused) {
    Keys m;
    m.holdCwSend("TEST");
    EXPECT_FALSE(m.form.close());
    EXPECT_TRUE(m.form.isVisible());
    // The refused close still has an effect: the "EST" left waiting is thrown away.
    EXPECT_EQ(m.cw().CWBuffer(), "");
    EXPECT_TRUE(m.t.prompter.shown.empty()) << "refused without a word";

    // Once the held send is let go the same call to close() succeeds, and it ends the application
    // too.
    m.t.releaseCwSend();
    EXPECT_TRUE(m.form.close());
    EXPECT_TRUE(m.app.ended());
}

TEST(MainWindowParts, TheStationsWindowsReachThePartsThroughTheApplicationObjectWhichLoadsTheMainWindow) {
    TestApp t;
    App& app = *t.app;
    EntryLine& entryLine = app.entryLine();
    // Asked after entryLine(), because loaded() merely looks: a window found here is the one that
    // call brought in.
    MainWindow* main = app.loaded<MainWindow>();
    ASSERT_NE(main, nullptr);
    // Addresses are compared, not contents: the application object has to hand out the window's
    // own parts.
    EXPECT_EQ(&entryLine, &main->entryLine());
    EXPECT_EQ(&app.bandSelector(), &main->bandSelector());
    EXPECT_EQ(&app.scorePanel(), &main->scorePanel());
    EXPECT_EQ(app.loaded<MainWindow>(), main) << "reached once, loaded once";
}
