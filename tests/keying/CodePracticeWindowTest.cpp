/*
 * Drives the code practice window through its widgets and checks what it keys, what it shows as
 * sent and when it stops. Most tests build a Practice, hold its keying clock so that one character
 * stays under way, act on the window, then release the clock and wait until window and keyer are
 * both idle. Send hands over one character at a time, while typed characters go to the keyer at
 * once, so the two paths leave different text in the CW buffer. The last two tests open the window
 * from the CW window and send through a fake WinKey.
 */
#include "keying/CodePracticeWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "platform/TextFiles.h"
#include "support/EventWait.h"
#include "support/FakeWinkey.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/TestApp.h"

namespace {

// Code practice over CW keying on RTS of no port (the characters take their time and key nothing), on
// the fake keying clock, which a test holds to keep a character under way.
struct Practice {
    // Comes first because the references below are taken from it, and members are initialised in
    // the order they are declared.
    TestApp t;
    App& app = *t.app;
    CwKeying& cw = app.devices().cwKeying();
    CodePracticeWindow& w = app.reach<CodePracticeWindow>();

    Practice() {
        app.keying.KeyerType = Keyer::SerialRts;
        cw.setEchoOnMainWindow(false);
    }
    // Starts Send with the keyer held inside the first character.
    void sendHeld(const QString& text) {
        w.textToSend->setPlainText(text);
        // The clock is held before the click; held afterwards, the first character could already
        // be over when the test looks.
        t.keyingClock.hold();
        w.sendButton->click();
        // An ASSERT that fails here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(t.keyingClock.waitUntilHolding());
    }
    // Both have to be idle. After a refused close, for instance, the window has stopped sending
    // while the keyer is still busy with its last character.
    bool waitUntilDone() {
        return waitUntil([this] { return !w.sending() && !cw.CWSending(); });
    }
};

}  // namespace

TEST(CodePractice, SendKeysTheTextOneCharacterAfterAnotherWhileTheWindowGoesOn) {
    Practice p;
    QSignalSpy sends(&p.cw, &CwKeying::sendEnded);
    p.sendHeld("AB C");
    EXPECT_TRUE(p.w.sending());
    EXPECT_EQ(p.cw.CWBuffer(), "") << "the next character waits for this one";
    EXPECT_EQ(p.w.textSent->toPlainText(), "A");
    // The timer can fire only if events are handled while the character is held, so a Send that
    // blocked until its end would fail here.
    bool timerRan = false;
    QTimer::singleShot(10, [&] { timerRan = true; });
    EXPECT_TRUE(waitUntil([&] { return timerRan; }));

    p.t.keyingClock.release();
    ASSERT_TRUE(p.waitUntilDone());
    EXPECT_EQ(p.w.textSent->toPlainText(), "AB C");
    EXPECT_EQ(sends.size(), 4) << "each character a send of its own";
    // The cursor ends behind the last character sent, with the space counted: A, B, space and C
    // make position 4.
    EXPECT_EQ(p.w.textToSend->textCursor().position(), 4);
}

TEST(CodePractice, StopAndEditsTakeEffectFromTheNextCharacter) {
    struct Case {
        const char* what;
        std::function<void(Practice&)> meanwhile;
        const char* sent;
    };
    // In each case the T is already under way and is keyed to its end. The edit keeps the place
    // reached, so TXYZ goes on with XYZ, while a second Send begins the text again and gives T
    // followed by TEST.
    for (const Case& c : {
             Case{"Stop", [](Practice& p) { p.w.stopButton->click(); }, "T"},
             Case{"an edit", [](Practice& p) { p.w.textToSend->setPlainText("TXYZ"); }, "TXYZ"},
             Case{"the text cleared", [](Practice& p) { p.w.clearTextToSendButton->click(); }, "T"},
             Case{"Send again", [](Practice& p) { p.w.sendButton->click(); }, "TTEST"},
         }) {
        // A fresh window for each case, so that the sent text starts out empty.
        Practice p;
        p.sendHeld("TEST");
        c.meanwhile(p);
        p.t.keyingClock.release();
        ASSERT_TRUE(p.waitUntilDone()) << c.what;
        // Nothing is left to send once both have stopped; what was posted meanwhile is taken in first.
        QCoreApplication::processEvents();
        EXPECT_FALSE(p.w.sending()) << c.what;
        EXPECT_EQ(p.w.textSent->toPlainText(), c.sent) << c.what;
    }
}

TEST(CodePractice, TypedCharactersGoAtOnceAndBackspaceTakesBackOneNotYetKeyed) {
    Practice p;
    p.t.keyingClock.hold();
    // Typed in small letters and shown as capitals. Both count as sent at once, although only the
    // A is being keyed.
    QTest::keyClicks(p.w.keyboardBox, "ab");
    ASSERT_TRUE(p.t.keyingClock.waitUntilHolding());
    EXPECT_EQ(p.w.keyboardBox->text(), "") << "the box itself stays empty";
    EXPECT_EQ(p.w.textSent->toPlainText(), "AB");
    // The A has left the buffer because it is under way. The B still waits there, which is why
    // Backspace can withdraw it from the keyer and from the sent text.
    EXPECT_EQ(p.cw.CWBuffer(), "B");
    QTest::keyClick(p.w.keyboardBox, Qt::Key_Backspace);
    EXPECT_EQ(p.cw.CWBuffer(), "");
    EXPECT_EQ(p.w.textSent->toPlainText(), "A");
    p.t.keyingClock.release();
    ASSERT_TRUE(p.waitUntilDone());
}

TEST(CodePractice, GenerateMakesGroupsAsTheBoxesSay) {
    struct Case {
        const char* groups;
        const char* size;
        bool lettersOnly;
        const char* pattern;
        const char* groupsAfter;
    };
    // A space follows each group, the last one included, so 3 groups of 4 make 15 characters. A
    // count that is not a number becomes 10 and is written back to the box, while 0 is kept and
    // gives an empty text.
    for (const Case& c : {
             Case{"3", "4", true, "^([A-Z]{4} ){3}$", "3"},
             Case{"ten", "5", false, "^([A-Z0-9.,?/-]{5} ){10}$", "10"},
             Case{"0", "5", false, "^$", "0"},
         }) {
        Practice p;
        p.w.groupCount->setText(QLatin1String(c.groups));
        p.w.groupSize->setText(QLatin1String(c.size));
        (c.lettersOnly ? p.w.lettersOnlyOption : p.w.allOption)->click();
        p.w.generateButton->click();
        EXPECT_TRUE(
            QRegularExpression(QLatin1String(c.pattern)).match(p.w.textToSend->toPlainText()).hasMatch())
            << c.groups << ": " << p.w.textToSend->toPlainText().toStdString();
        EXPECT_EQ(p.w.groupCount->text(), c.groupsAfter) << c.groups;
    }
}

TEST(CodePractice, PasteTakesTheClipboardWithLineBreaksAsSpaces) {
    Practice p;
    // The carriage return and line feed together make one space, not two. The tab becomes a space
    // as well, and small letters stay small.
    QGuiApplication::clipboard()->setText("cq cq\r\nde w1aw\tk");
    p.w.pasteButton->click();
    EXPECT_EQ(p.w.textToSend->toPlainText(), "cq cq de w1aw k");
}

TEST(CodePractice, TheWindowClosesOnlyOnceTheCharacterUnderWayIsDone) {
    Practice p;
    p.w.show();
    p.sendHeld("TEST");
    // This close is refused, yet it ends the sending: the T is finished and EST is never keyed, as
    // the last check shows.
    p.w.close();
    EXPECT_TRUE(p.w.isVisible()) << "refused while a character is keyed";
    EXPECT_FALSE(p.w.sending());
    p.t.keyingClock.release();
    ASSERT_TRUE(p.waitUntilDone());
    p.w.close();
    EXPECT_FALSE(p.w.isVisible());
    EXPECT_EQ(p.w.textSent->toPlainText(), "T");
}

TEST(CodePractice, FasterAndSlowerShowTheCwSpeed) {
    Practice p;
    EXPECT_EQ(p.w.speedText->text(), "13");
    p.w.fasterButton->click();
    EXPECT_EQ(p.w.speedText->text(), "14");
    EXPECT_EQ(p.cw.settings().speed, "14");
    // Twice from 14, so that the speed ends below the 13 it started with.
    p.w.slowerButton->click();
    p.w.slowerButton->click();
    EXPECT_EQ(p.w.speedText->text(), "12");
}

TEST(CodePractice, TheCwWindowShowsItModallyAndUnloadsIt) {
    TestApp t;
    CwKeyerWindow& cw = t.app->reach<CwKeyerWindow>();
    QStringList modals;
    t.app->modalDriver = [&](QDialog& d) {
        modals << d.objectName();
        // Hiding the dialog ends its modal showing, so that the click on the button can return.
        d.hide();
    };
    cw.codePracticeButton->click();
    EXPECT_EQ(modals, QStringList{"frmCodePractice"});
    EXPECT_EQ(t.app->loaded<CodePracticeWindow>(), nullptr);
}

TEST(CodePractice, AWinKeyKeyerSendsThePracticeTextToo) {
    Pty pty;
    // Port 5 leads to the slave side of the pseudo-terminal, and the fake WinKey works on the same
    // pseudo-terminal.
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS", "5=" + pty.slavePath()};
    FakeWinkey fake{pty};
    TestApp t;
    TextFiles::writeBytes(t.app->folders.DataFolder + "/WK.txt",
                          "5\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n");
    t.app->reach<CwKeyerWindow>().winKeyOption->click();
    CodePracticeWindow& w = t.app->reach<CodePracticeWindow>();
    w.textToSend->setPlainText("CQ de");
    w.sendButton->click();
    ASSERT_TRUE(waitUntil([&] { return !w.sending(); }));
    // Waited for separately, since the window can be done before the fake has read the last bytes.
    // The keyer is given capitals, while the window shows the text as it was written.
    EXPECT_TRUE(waitUntil([&] { return fake.text == "CQ DE"; })) << fake.text.toStdString();
    EXPECT_EQ(w.textSent->toPlainText(), "CQ de");
}
