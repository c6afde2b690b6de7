/*
 * Clicks and types at the panel that lists the CW messages and checks what reaches the keying and
 * the main window. The panel keeps its own copy of the texts, taken from the CW window at each
 * activation, while a click sends the message through the shared CwKeying. To see what a click
 * sent, the tests hold the fake keying clock, read the buffer while the first character is under
 * way, and then release the send.
 */
#include "keying/CwStringsPanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "logging/EntryLine.h"
#include "platform/ClickLabel.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

namespace {

// The panel beside a CW window whose eleven messages differ; CW is keyed on the held fake keying clock,
// so that a send stays under way and its buffer shows what the click sent.
struct Panel {
    // The test app comes first because the references below are taken from it as the members are
    // built.
    TestApp t;
    App& app = *t.app;
    CwKeyerWindow& cw = app.reach<CwKeyerWindow>();
    CwKeying& keying = app.devices().cwKeying();
    CwStringsPanel& panel = app.reach<CwStringsPanel>();

    Panel() {
        // With the echo off, a send leaves the status line alone.
        cw.echoOnMainWindow->setChecked(false);
        for (size_t i = 0; i < cw.messages.size(); ++i)
            cw.messages[i]->setText(QStringLiteral("M%1 TEXT").arg(i + 1));
    }
    // What waits to be keyed after a click on a label of the row, the first character being under way.
    QString bufferAfterClick(ClickLabel* label) {
        // The clock is held before the click; held afterwards, the message might be partly keyed
        // by the time the buffer is read.
        t.keyingClock.hold();
        QTest::mouseClick(label, Qt::LeftButton);
        // Some clicks start no send, and then no character would ever reach the hold, so the wait
        // is skipped.
        if (keying.CWSending()) t.keyingClock.waitUntilHolding();
        // The character under way has already left the buffer: "M1 TEXT" shows as "1 TEXT". This
        // must be read before the release lets the rest go.
        const QString buffer = keying.CWBuffer();
        t.releaseCwSend();
        return buffer;
    }
};

}  // namespace

TEST(CwStringsPanel, ActivationShowsTheCwWindowsMessages) {
    Panel p;
    // Called directly, so this part needs no visible window; the activation by the window system
    // is tested further down.
    p.panel.Form_Activate();
    for (size_t row = 0; row < 11; ++row)
        EXPECT_EQ(p.panel.messages[row]->text(), QStringLiteral("M%1 TEXT").arg(row + 1)) << row;
    // The last row has no message in the CW window and keeps its fixed text.
    EXPECT_EQ(p.panel.messages[11]->text(), "Keyboard");
    EXPECT_EQ(p.panel.keyNames[9]->text(), "F10");

    p.cw.messages[0]->setText("CQ TEST");
    EXPECT_EQ(p.panel.messages[0]->text(), "M1 TEXT") << "shown again at the next activation only";
    p.panel.show();
    p.panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.panel));
    EXPECT_EQ(p.panel.messages[0]->text(), "CQ TEST");
}

TEST(CwStringsPanel, AClickSendsTheRowsMessageAsItsKeyWould) {
    struct Case {
        size_t row;
        bool onKeyName;
        Keyer keyer;
        const char* waiting;  // after the first character of the message
    };
    // The row decides what is sent, whether the key name or the message is clicked. The keyboard
    // row and a keyer of None both leave the buffer empty because nothing is sent.
    for (const Case& c : {
             Case{0, false, Keyer::SerialRts, "1 TEXT"},
             Case{8, true, Keyer::SerialRts, "9 TEXT"},
             Case{9, false, Keyer::SerialRts, "10 TEXT"},
             Case{10, true, Keyer::SerialDtr, "11 TEXT"},
             Case{11, false, Keyer::SerialRts, ""},
             Case{0, false, Keyer::None, ""},
         }) {
        Panel p;
        p.app.keying.KeyerType = c.keyer;
        ClickLabel* label = c.onKeyName ? p.panel.keyNames[c.row] : p.panel.messages[c.row];
        EXPECT_EQ(p.bufferAfterClick(label), c.waiting) << "row " << c.row << " keyer " << int(c.keyer);
    }
}

TEST(CwStringsPanel, DoneMinimisesItAndClosingUnloadsIt) {
    Panel p;
    p.panel.show();
    p.panel.doneButton->click();
    EXPECT_TRUE(p.panel.isMinimized());
    // Minimised, the panel stays loaded; only closing makes the app give null for it.
    EXPECT_NE(p.app.loaded<CwStringsPanel>(), nullptr);
    p.panel.close();
    EXPECT_EQ(p.app.loaded<CwStringsPanel>(), nullptr);
}

TEST(CwStringsPanel, KeysTypedAtThePanelActAsOnTheMainWindow) {
    StartedApp s;
    s.start();
    MainWindow* form = s.app.loaded<MainWindow>();
    CwStringsPanel& panel = s.app.reach<CwStringsPanel>();
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    form->entryLine().callSign->setText("W1AW");
    s.app.reach<CwKeyerWindow>().echoOnMainWindow->setChecked(false);
    // The send is held so that Esc finds something to stop; otherwise the empty buffer could
    // simply mean that "TEST" was already keyed.
    s.t.holdCwSend("TEST");
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(s.app.devices().cwKeying().CWBuffer(), "") << "Esc stopped the send";
    // While a send is on, Esc goes to the send alone and leaves the call sign in place.
    EXPECT_EQ(form->entryLine().callSign->text(), "W1AW");
    s.t.releaseCwSend();

    QTest::keyClick(&panel, Qt::Key_F12);
    EXPECT_TRUE(s.app.keying.KeyboardCW) << "F12 reaches the main window's keys";
    // The same key turns the mode off again, which shows that F12 toggles it.
    QTest::keyClick(&panel, Qt::Key_F12);
    EXPECT_FALSE(s.app.keying.KeyboardCW);
}
