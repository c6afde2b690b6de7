/*
 * These tests run the WinKey keyer and its settings window against a fake keyer on a
 * pseudo-terminal, which turns the bytes it receives into readable commands such as "speed 20".
 * Opening, sending and closing finish later than the click that starts them, so the tests wait on
 * the fake or on the window's status text before they check. Reply timeouts run on a fake clock
 * that is moved by hand, once the request concerned has been seen to arrive. A version of 0 stands
 * for a closed keyer throughout. The last tests send keys to the main window's call sign field to
 * show that they reach the same keyer.
 */
#include "keying/WinKeyWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "keying/WinkeyKeying.h"
#include "keying/WinkeyProtocol.h"
#include "logging/EntryLine.h"
#include "platform/TextFiles.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/FakeWinkey.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using namespace std::chrono_literals;

namespace {

// WK.txt with the keyer on COM5 and settings apart from the design values.
constexpr char kStoredOnPort5[] = "5\r\n\"25\"\r\n\"55\"\r\n\"3\"\r\n\"5\"\r\n\"45\"\r\n5\r\n16\r\n";

// A WinKey keyer on COM5, played by a fake keyer on a pseudo-terminal, and COM9 that does not exist.
struct KeyerOnPort5 {
    // The order matters: the port map needs the terminal's path and the fake needs the terminal.
    // As a base class, all three exist before the program in the derived fixtures is built and
    // outlive it.
    Pty pty;
    // The map gives each port number a device path, in the form
    // "5=<terminal>;9=/nonexistent/tty9". Port 9 is listed but its device cannot be opened.
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS",
                                  QStringLiteral("5=%1;9=/nonexistent/tty9").arg(pty.slavePath())};
    FakeWinkey fake{pty};
};

// The WinKey keyer and its window in a program whose main window is not loaded, with WK.txt as given (none
// for null).
struct WinKey : KeyerOnPort5 {
    TestApp t;
    App& app = *t.app;
    WinkeyKeying& winkey = app.devices().winkey();

    explicit WinKey(const char* storedSettings = kStoredOnPort5, const char* cwSpeed = "20") {
        // The file has to be in place before window() is first called, since the window reads it
        // on loading.
        if (storedSettings)
            TextFiles::writeBytes(app.folders.DataFolder + "/WK.txt", QByteArray(storedSettings));
        // The speed is also set before the window loads. The default 20 differs from the 25 in
        // kStoredOnPort5, so a test can tell which source was used.
        app.devices().cwKeying().setSpeed(QLatin1String(cwSpeed));
        // Hides a modal dialog as soon as it is handed over, so no test waits for a user.
        app.modalDriver = [](QDialog& d) { d.hide(); };
    }
    WinKeyWindow& window() { return app.reach<WinKeyWindow>(); }

    // Opens the keyer with the Open button and waits for the result to show.
    void open() {
        WinKeyWindow& w = window();
        // Clearing the status first makes any text a sign that this attempt has ended, even if it
        // ends with the same words as the last one.
        w.openStatus->setText(QString());
        w.openButton->click();
        EXPECT_TRUE(waitUntil([&] { return !w.openStatus->text().isEmpty(); }));
    }
    // Everything the keyer took after `from`, once it has taken a clear command sent as a marker.
    QStringList commandsAfter(qsizetype from) {
        // Commands arrive in the order sent, so once the marker is seen, everything before it has
        // arrived too. The keyer must be open, and the commands under test should not include a
        // clear of their own, which could end the wait early.
        winkey.wk_clearbuf();
        EXPECT_TRUE(
            waitUntil([&] { return fake.commands.size() > from && fake.commands.last() == "clear"; }));
        // The last command is the marker and is left out: with from = 6 and 9 commands taken, 9 -
        // 6 - 1 = 2 are returned, those at 6 and 7.
        return fake.commands.mid(from, fake.commands.size() - from - 1);
    }
    // Boxes act when they lose focus, and focus only moves properly in an active window.
    void showActive() {
        WinKeyWindow& w = window();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

}  // namespace

TEST(WinKeyWindow, OpenGivesTheKeyerEverySettingAndShowsItsVersion) {
    WinKey k;
    WinKeyWindow& w = k.window();
    EXPECT_EQ(w.speed->text(), "20") << "the CW window's speed, whatever WK.txt holds";
    k.open();
    EXPECT_EQ(w.openStatus->text(), "WK Success!");
    EXPECT_EQ(w.versionText->text(), "Version # 23");
    EXPECT_EQ(k.app.devices().winkey().version(), 23);
    // After the echo test and the open come the settings from kStoredOnPort5: weight 55, lead-in 3
    // and tail 5 in one command, ratio 45, pins 5 and mode 16. The speed is the CW window's 20,
    // not the 25 in the file.
    EXPECT_EQ(k.commandsAfter(0), (QStringList{"echo 55", "open", "speed 20", "weight 55", "leadtail 3 5",
                                               "ratio 45", "pins 5", "mode 16"}));
    EXPECT_TRUE(k.t.prompter.shown.empty());

    const qsizetype before = k.fake.commands.size();
    k.open();
    EXPECT_EQ(w.openStatus->text(), "WK Already Open");
    // An empty list means that only the marker arrived, so neither the handshake nor the settings
    // were repeated.
    EXPECT_EQ(k.commandsAfter(before), QStringList()) << "an open keyer is not set up again";

    w.closeButton->click();
    EXPECT_EQ(w.openStatus->text(), "Closed");
    EXPECT_EQ(w.versionText->text(), "Version #");
    EXPECT_EQ(k.app.devices().winkey().version(), 0);
    // The window shows the close at once, but the command still has to travel through the
    // terminal.
    EXPECT_TRUE(waitUntil([&] { return k.fake.commands.last() == "close"; }));
}

TEST(WinKeyWindow, LoadingTakesWkTxtThenTheCwSpeed) {
    struct Case {
        const char* what;
        const char* stored;
        const char* port;
        const char* weight;
        const char* pinOption;
        const char* modeOption;
    };
    // A file of six items ends before the pin and mode values, so those two take the same options
    // as with no file at all. Among the full files, pins 5 checks optPTT and 8 optKey5Out3Off,
    // while mode 16 checks optIambicA and 48 optBug.
    for (const Case& c : {
             Case{"no WK.txt", nullptr, "0", "50", "optTone", "optIambicB"},
             Case{"eight items", kStoredOnPort5, "5", "55", "optPTT", "optIambicA"},
             Case{"six items", "7\r\n\"25\"\r\n\"60\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n", "7", "60", "optTone",
                  "optIambicB"},
             Case{"pin 8, bug keyer", "5\r\n\"25\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n8\r\n48\r\n", "5",
                  "50", "optKey5Out3Off", "optBug"},
         }) {
        // A speed of 17 appears in none of the stored files, so it can only have come from the CW
        // window.
        WinKey k(c.stored, "17");
        WinKeyWindow& w = k.window();
        EXPECT_EQ(w.portNumber->text(), c.port) << c.what;
        EXPECT_EQ(w.weight->text(), c.weight) << c.what;
        EXPECT_EQ(w.speed->text(), "17") << c.what << ": the CW window's speed";
        EXPECT_TRUE(w.findChild<QRadioButton*>(c.pinOption)->isChecked()) << c.what;
        EXPECT_TRUE(w.findChild<QRadioButton*>(c.modeOption)->isChecked()) << c.what;
        EXPECT_FALSE(w.isVisible()) << c.what;
        EXPECT_TRUE(k.fake.received.isEmpty()) << c.what << ": nothing goes to a closed keyer";
    }
}

TEST(WinKeyWindow, AnOpenThatFailsSaysSoAndLeavesTheKeyerClosed) {
    struct Case {
        const char* what;
        const char* stored;
        bool silent;
        const char* status;
        const char* port;
    };
    for (const Case& c : {
             Case{"a keyer that does not answer", kStoredOnPort5, true, "No Echo Response", "5"},
             Case{"a port that does not exist", "9\r\n\"25\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n",
                  false, "Com Open Failed", "9"},
             Case{"no WK.txt: port 0", nullptr, false, "Com Open Failed", "0"},
         }) {
        WinKey k(c.stored);
        // A silent keyer still takes and records commands; it just sends no answer.
        k.fake.answering = !c.silent;
        WinKeyWindow& w = k.window();
        w.openStatus->setText(QString());
        w.openButton->click();
        if (c.silent) {
            // The echo request must have arrived before the clock moves, so that the advance
            // counts against a reply already being waited for. The other two rows fail on opening
            // the port and need no timeout.
            ASSERT_TRUE(waitUntil([&] { return !k.fake.commands.isEmpty(); })) << c.what;
            k.t.clock.advance(WinkeyKeyer::kReplyTimeout + 100ms);
        }
        ASSERT_TRUE(waitUntil([&] { return !w.openStatus->text().isEmpty(); })) << c.what;
        EXPECT_EQ(w.openStatus->text(), c.status) << c.what;
        EXPECT_EQ(k.t.prompter.titles(), QStringList{"Unable to establish connection with Winkey."})
            << c.what;
        EXPECT_EQ(
            k.t.prompter.texts().value(0),
            QStringLiteral("Unable to establish connection with WinKey on com port %1.  Please check to "
                           "make sure that you have specified the correct port and that the Winkey "
                           "device is properly connected.")
                .arg(c.port))
            << c.what;
        EXPECT_EQ(k.app.devices().winkey().version(), 0) << c.what;
        EXPECT_EQ(w.versionText->text(), "Version #") << c.what;
        ASSERT_TRUE(k.fake.takeAllSentSoFar()) << c.what;
        // A keyer that leaves the echo unanswered gets nothing further, neither the open command
        // nor any settings.
        EXPECT_EQ(k.fake.commands, c.silent ? QStringList{"echo 55"} : QStringList()) << c.what;
    }
}

TEST(WinKeyWindow, EachBoxSendsItsValueWhenLeftOnlyWithinItsRange) {
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;
        QStringList sent;
    };
    // One keyer serves all rows, so a box keeps its value for the rows after it. The tail row
    // expects "leadtail 3 7" because the lead-in is still the stored 3 at that point.
    WinKey k;
    k.open();
    k.showActive();
    WinKeyWindow& w = k.window();
    // Ratio is tried on both sides of its limits: 32 and 67 are sent, 31 and 68 stay in the box
    // but are not. In "2x5" the letter is dropped and 25 goes out. An empty weight turns into 50,
    // and a lead-in of 300 or an empty port into 0, with nothing sent.
    for (const Case& c : {
             Case{"txtRatio", "31", "31", {}},
             Case{"txtRatio", "32", "32", {"ratio 32"}},
             Case{"txtRatio", "67", "67", {"ratio 67"}},
             Case{"txtRatio", "68", "68", {}},
             Case{"txtWKWPM", "99", "99", {"speed 99"}},
             Case{"txtWKWPM", "100", "100", {}},
             Case{"txtWKWPM", "2x5", "25", {"speed 25"}},
             Case{"txtWeight", "120", "120", {}},
             Case{"txtWeight", "", "50", {}},
             Case{"txtTail", "7", "7", {"leadtail 3 7"}},
             Case{"txtLeadIn", "300", "0", {}},
             Case{"txtWKComPort", "", "0", {}},
         }) {
        QLineEdit* box = w.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr) << c.box;
        const qsizetype before = k.fake.commands.size();
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, c.typed);
        // Moving the focus away is what sends the value. Typing 99 must give a single "speed 99"
        // and no "speed 9" on the way.
        w.doneButton->setFocus();
        EXPECT_EQ(box->text(), c.kept) << c.box << " " << c.typed;
        EXPECT_EQ(k.commandsAfter(before), c.sent) << c.box << " " << c.typed;
    }
}

TEST(WinKeyWindow, AnOptionSetsTheKeyerUpAgainOnlyWhileItIsOpen) {
    WinKey k;
    WinKeyWindow& w = k.window();
    // These clicks come while the keyer is closed, so they may only be remembered.
    w.ultimaticOption->click();
    w.keyOnPin3Option->click();
    ASSERT_TRUE(k.fake.takeAllSentSoFar());
    EXPECT_TRUE(k.fake.received.isEmpty());

    k.open();
    // mid(6) skips echo, open, speed, weight, leadtail and ratio, leaving the two values that the
    // earlier clicks changed from the stored 5 and 16.
    EXPECT_EQ(k.commandsAfter(0).mid(6), (QStringList{"pins 4", "mode 32"}))
        << "the options chosen while closed";
    const qsizetype before = k.fake.commands.size();
    w.bugOption->click();
    // A single click sends all six settings again, not just the mode, but without the echo and
    // open that begin a new connection.
    EXPECT_EQ(k.commandsAfter(before),
              (QStringList{"speed 20", "weight 55", "leadtail 3 5", "ratio 45", "pins 4", "mode 48"}));
}

TEST(WinKeyWindow, TestOpensTheKeyerAndSendsVvvAndStopDropsWhatWaits) {
    WinKey k;
    k.app.prefs.StationCall = "W1AW";
    WinKeyWindow& w = k.window();
    // The keyer is still closed here; the text itself brings about the opening, and the station
    // call is put at its end.
    w.testButton->click();
    ASSERT_TRUE(waitUntil([&] { return k.fake.text == "VVV TEST DE W1AW"; })) << k.fake.text.toStdString();
    EXPECT_EQ(k.app.devices().winkey().version(), 23) << "the first hand-over opened the keyer";
    EXPECT_EQ(w.openStatus->text(), "WK Success!");

    k.fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    // The program has to have read the full status before the next click, or the text would go
    // straight out instead of waiting in CWBuffer.
    ASSERT_TRUE(waitUntil([&] { return k.winkey.wk_getstatus() == WinkeyProtocol::kHoldCharacters; }));
    w.testButton->click();
    // The hand-over finds the keyer full and asks it whether it has room yet.
    ASSERT_TRUE(waitUntil([&] { return k.fake.commands.contains("status?"); }));
    EXPECT_EQ(k.winkey.CWBuffer(), "VVV TEST DE W1AW") << "a full keyer takes nothing more";
    const qsizetype before = k.fake.commands.size();
    // Stop must empty both ends: the text waiting in the program and, by a clear command, what the
    // keyer already holds.
    w.stopButton->click();
    EXPECT_EQ(k.winkey.CWBuffer(), "");
    ASSERT_TRUE(waitUntil([&] { return k.fake.commands.size() > before; }));
    // Counting from before the click shows that Stop sends exactly one clear.
    EXPECT_EQ(k.fake.commands.mid(before).filter("clear").size(), 1);
}

TEST(WinKeyWindow, TheCwSpeedGoesToAnOpenKeyerWhenWinKeyIsTheKeyer) {
    struct Case {
        const char* speed;
        Keyer keyer;
        QStringList sent;
    };
    WinKey k;
    k.open();
    k.commandsAfter(0);  // the set-up that follows the open, which the keyer may not have taken yet
    CwKeyerWindow& cw = k.app.reach<CwKeyerWindow>();
    // The limits are 5 and 99, so 4 and 100 are not passed on. With the serial keyer chosen even a
    // valid 30 stays away from the WinKey, although it is open.
    for (const Case& c : {Case{"4", Keyer::WinKey, {}}, Case{"5", Keyer::WinKey, {"speed 5"}},
                          Case{"99", Keyer::WinKey, {"speed 99"}}, Case{"100", Keyer::WinKey, {}},
                          Case{"30", Keyer::SerialRts, {}}}) {
        k.app.keying.KeyerType = c.keyer;
        const qsizetype before = k.fake.commands.size();
        cw.speed->setText(QLatin1String(c.speed));
        EXPECT_EQ(k.commandsAfter(before), c.sent) << c.speed;
    }
    k.app.keying.KeyerType = Keyer::WinKey;
    // The 30 set under the serial keyer was kept as the current speed, so one step up gives 31.
    k.app.devices().cwKeying().faster();
    EXPECT_EQ(k.commandsAfter(k.fake.commands.size()), QStringList{"speed 31"}) << "the Up key";
}

TEST(WinKeyWindow, AKeyerThatStopsAnsweringShowsClosed) {
    WinKey k;
    WinKeyWindow& w = k.window();
    k.open();
    // A full keyer keeps the message waiting in the program, which then has to ask for the status
    // again before it can send.
    k.fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    ASSERT_TRUE(waitUntil([&] { return k.winkey.wk_getstatus() == WinkeyProtocol::kHoldCharacters; }));
    // The keyer falls silent only after its full status was read, so the next status request is
    // the one left unanswered.
    k.fake.answering = false;
    k.winkey.sendMessage("CQ CQ");
    ASSERT_TRUE(waitUntil([&] { return k.fake.commands.contains("status?"); }));
    // The timeout applies to that request, so the clock moves only after the request has been
    // seen.
    k.t.clock.advance(WinkeyKeyer::kStatusTimeout + 100ms);
    ASSERT_TRUE(waitUntil([&] { return k.app.devices().winkey().version() == 0; }));
    EXPECT_EQ(w.openStatus->text(), "No Response - Closed");
    EXPECT_EQ(w.versionText->text(), "Version #");
    // Closing on a timeout also drops the waiting message, so it is not sent when the keyer is
    // opened later.
    EXPECT_EQ(k.winkey.CWBuffer(), "");
    EXPECT_TRUE(k.fake.text.isEmpty());
}

TEST(WinKeyWindow, DoneWritesWkTxtAndTheWayOutClosesTheKeyerWhichTheWindowsUnloadLeavesOpen) {
    // With no WK.txt the boxes start from the design values, so whatever differs in the written
    // file comes from the steps below.
    WinKey k(nullptr);
    k.showActive();
    WinKeyWindow& w = k.window();
    w.portNumber->setFocus();
    QTest::keyClicks(w.portNumber, "5");
    w.ratio->setFocus();
    w.ratio->setText("40");
    w.ultimaticOption->click();
    w.pttOption->click();
    w.doneButton->click();
    EXPECT_FALSE(w.isVisible());
    QByteArray written;
    ASSERT_TRUE(TextFiles::readBytes(k.app.folders.DataFolder + "/WK.txt", written));
    // The order is port, speed, weight, lead-in, tail, ratio, pins and mode, with the port and the
    // last two unquoted. Speed 20 is the CW window's; ratio 40, pins 5 and mode 32 come from the
    // box and the two options.
    EXPECT_EQ(written, "5\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"40\"\r\n5\r\n32\r\n");

    k.open();
    ASSERT_EQ(k.app.devices().winkey().version(), 23);
    // The connection belongs to the devices and not to the window, so it outlives the window and
    // closes only in shutDown().
    k.app.unload<WinKeyWindow>();
    EXPECT_EQ(k.app.devices().winkey().version(), 23);
    k.app.devices().shutDown();
    EXPECT_EQ(k.app.devices().winkey().version(), 0);
    ASSERT_TRUE(waitUntil([&] { return k.fake.commands.last() == "close"; }));
    // Emptied before it is closed, so the keyer sends nothing more once the program has gone.
    EXPECT_EQ(k.fake.commands.at(k.fake.commands.size() - 2), "clear");
}

TEST(WinKeyWindow, TheVoiceKeyersPortClosesTheKeyerAndTheNextSendOpensItAgain) {
    Pty phonePty;
    WinKey k;
    // This map replaces the one set by the fixture and adds port 3, so it must come after k and
    // before any port is opened. It is also destroyed first, which puts the fixture's map back.
    const ScopedEnvironment ports{"TARNEL_SERIAL_PORTS",
                                  QStringLiteral("5=%1;3=%2").arg(k.pty.slavePath(), phonePty.slavePath())};
    WinKeyWindow& w = k.window();
    k.open();
    VoiceKeyer& phone = k.app.devices().voiceKeyer();
    phone.setPortNumber("3");
    // The two ports are not held open together: opening the push-to-talk port closes the keyer,
    // and the window has to show it.
    ASSERT_TRUE(phone.OpenPhonePort());
    EXPECT_EQ(k.app.devices().winkey().version(), 0);
    EXPECT_EQ(w.openStatus->text(), "Closed");
    EXPECT_TRUE(waitUntil([&] { return k.fake.commands.last() == "close"; }));

    // Sending to a closed keyer opens it first, so the text arrives without a click on Open.
    k.winkey.sendMessage("TEST");
    ASSERT_TRUE(waitUntil([&] { return k.fake.text == "TEST"; }));
    EXPECT_EQ(k.app.devices().winkey().version(), 23);
    EXPECT_FALSE(phone.isPortOpen()) << "opening the keyer closed the push-to-talk port";
}

namespace {

// The whole program with WinKey chosen as the CW keyer.
struct WinKeyStation : KeyerOnPort5 {
    StartedApp s;
    MainWindow* form = nullptr;
    WinkeyKeying& winkey = s.app.devices().winkey();
    WinKeyWindow* winKey = nullptr;

    WinKeyStation() {
        // WK.txt is written before the WinKey window is reached, and WinKey is chosen by clicking
        // its option, as an operator would.
        s.start();
        TextFiles::writeBytes(s.app.folders.DataFolder + "/WK.txt", QByteArray(kStoredOnPort5));
        form = s.app.loaded<MainWindow>();
        CwKeyerWindow& cw = s.app.reach<CwKeyerWindow>();
        cw.winKeyOption->click();
        winKey = &s.app.reach<WinKeyWindow>();
        // Messages shown during the set-up are dropped, so a test that expects none sees only its
        // own.
        s.t.prompter.clear();
    }
    QLineEdit* call() const { return form->entryLine().callSign; }
    void press(Qt::Key key) { QTest::keyClick(call(), key); }
};

}  // namespace

TEST(WinKeyFromTheMainWindow, F1OpensTheKeyerAndHandsItTheMessageWithItsMacros) {
    WinKeyStation st;
    ASSERT_NE(st.winKey, nullptr);
    // messages[0] is the text for F1. On sending, $ becomes the call in the entry line, in upper
    // case, and [ becomes the AR sign, giving "CQ DE W1AW DL1ABC <AR>".
    st.s.app.reach<CwKeyerWindow>().messages[0]->setText("CQ DE W1AW $ [");
    st.call()->setText("dl1abc");
    st.press(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return st.fake.text == "CQ DE W1AW DL1ABC <AR>"; }))
        << st.fake.text.toStdString();
    EXPECT_EQ(st.s.app.devices().winkey().version(), 23);
    EXPECT_EQ(st.winKey->openStatus->text(), "WK Success!");
    EXPECT_TRUE(st.s.t.prompter.shown.empty());
}

TEST(WinKeyFromTheMainWindow, EscAndBackspaceReachABusyKeyer) {
    WinKeyStation st;
    st.winKey->openButton->click();
    ASSERT_TRUE(waitUntil([&] { return st.s.app.devices().winkey().version() != 0; }));
    st.fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    // Waiting for the hold status keeps the typed characters in the program, where Backspace can
    // still take them back.
    ASSERT_TRUE(waitUntil([&] { return st.winkey.wk_getstatus() == WinkeyProtocol::kHoldCharacters; }));

    st.press(Qt::Key_F12);  // keyboard CW
    QTest::keyClicks(st.call(), "ab");
    EXPECT_EQ(st.winkey.CWBuffer(), "AB") << "held while the keyer is full";
    st.press(Qt::Key_Backspace);
    EXPECT_EQ(st.winkey.CWBuffer(), "A") << "the last character typed is taken back before it goes";
    // The first of these two removes the remaining A. The second finds the buffer empty and is
    // passed to the keyer as a command.
    st.press(Qt::Key_Backspace);
    st.press(Qt::Key_Backspace);
    EXPECT_TRUE(waitUntil([&] { return st.fake.commands.contains("backspace"); }))
        << "with nothing waiting here, the keyer takes back its own last character";
    // Leaves keyboard CW, so that Esc is tried in normal entry.
    st.press(Qt::Key_F12);

    // The entry line needs text here; otherwise the test could not tell whether Esc had cleared
    // it.
    st.call()->setText("W1AW");
    st.winkey.sendMessage("CQ TEST");
    // Only commands after this point count, so a clear sent earlier cannot satisfy the last check.
    const qsizetype before = st.fake.commands.size();
    st.press(Qt::Key_Escape);
    EXPECT_EQ(st.winkey.CWBuffer(), "");
    EXPECT_EQ(st.call()->text(), "W1AW") << "Esc stopped the keyer instead of clearing the entry line";
    EXPECT_TRUE(waitUntil([&] { return st.fake.commands.mid(before).contains("clear"); }));
}
