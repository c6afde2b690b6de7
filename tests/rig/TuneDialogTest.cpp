/*
 * Runs the tune dialog against a simulated Kenwood that is already being polled, and judges each
 * action by the bytes the rig received. A test notes the length of the received data, acts on the
 * dialog, then waits until the set frames after that mark match and the tune has ended. Waiting
 * runs the event loop, which the serial traffic and the timers need. Scan steps are mostly
 * triggered by calling scanStep directly, so the tests need not wait for the timer.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "platform/KeyAdapter.h"
#include "rig/TuneDialog.h"
#include "support/PolledRig.h"
#include "support/RigInsides.h"

// The tune dialog in the started program, tuning a simulated Kenwood set up in the rig window; the work
// folder holds the provisioned band plan, so each tune sends the plan's mode first.

namespace {

// The set-mode and set-frequency frames among the bytes a Kenwood received, poll requests left out.
QString setFrames(const QByteArray& received) {
    // Poll requests carry no digits, so requiring them leaves only set commands:
    // "FA;MD;MD3;FA00014025000;" becomes "MD3;FA00014025000;".
    static const QRegularExpression frame(QStringLiteral("MD\\d;|FA\\d+;"));
    QString frames;
    for (const QRegularExpressionMatch& m : frame.globalMatch(QString::fromLatin1(received)))
        frames += m.captured();
    return frames;
}

// Before each test the program is started, the simulator plugged in and the rig window set up and
// tested, in that order, so the test begins with polling under way.
struct TuneDialogTest : ::testing::Test, PolledRig {
    void SetUp() override {
        s.start();
        plugIn(RigModel::Kenwood);
        setUpAndTest("Kenwood");
    }
    TuneDialog& dialog() { return s.app.reach<TuneDialog>(); }
    // A mark in the received bytes. Take it before acting, or frames that arrive early are missed.
    qsizetype heard() { return rig->received().size(); }
    // Waits until the rig has received exactly `frames` since `from` and the tune has ended.
    bool waitForFrames(qsizetype from, const QString& frames) {
        // Comparing the whole string catches surplus and misordered frames as well as missing
        // ones. The end of the tune is awaited too, so the next action does not run into it.
        return QTest::qWaitFor(
            [&] {
                return !window().rigControl().isTuning() && setFrames(rig->received().mid(from)) == frames;
            },
            kWaitMs);
    }
    bool waitForTuneEnd() {
        return QTest::qWaitFor([&] { return !window().rigControl().isTuning(); }, kWaitMs);
    }
};

}  // namespace

TEST_F(TuneDialogTest, OpensFromCtrlGWithTheDesignValues) {
    std::vector<QString> opened;
    // Runs while the dialog is open, so the design values are checked here; clicking Done at the
    // end lets the key handler return.
    s.app.modalDriver = [&](QDialog& d) {
        opened.push_back(d.objectName());
        auto* tune = qobject_cast<TuneDialog*>(&d);
        ASSERT_TRUE(tune);
        EXPECT_EQ(tune->windowTitle(), " Change Frequency and Mode (Ctrl G (Go))");
        EXPECT_EQ(tune->frequencyMhz->text(), "");
        // The step buttons are off because the empty box holds no number to step from.
        for (QPushButton* step : tune->stepButtons) EXPECT_FALSE(step->isEnabled());
        EXPECT_FALSE(tune->scanBox->isChecked());
        EXPECT_TRUE(tune->scanStepOptions[3]->isChecked());
        EXPECT_EQ(tune->scanStepOptions[3]->text(), "10 Hz");
        EXPECT_EQ(tune->scanFrom->text(), "1.8");
        EXPECT_EQ(tune->scanTo->text(), "54");
        // The timer runs although the scan box is unchecked; a tick steps only while the box is
        // checked.
        EXPECT_TRUE(tune->scanTimer.isActive());
        EXPECT_EQ(tune->scanTimer.interval(), 299);
        EXPECT_EQ(tune->findChild<QPushButton*>("cmdBand(13)")->text(), "70");
        EXPECT_EQ(tune->findChild<QPushButton*>("cmdTune(9)")->text(), "100 Hz");
        EXPECT_EQ(tune->findChild<QGroupBox*>("Frame1")->title(), "Scan Steps");
        tune->doneButton->click();
    };
    int keyCode = 'G', shift = KeyMask::Ctrl;
    s.app.mainWindowKeyDown(keyCode, shift);
    EXPECT_EQ(opened, std::vector<QString>{"frmRigTune"});
    // Done has closed the dialog, and it is no longer loaded.
    EXPECT_EQ(s.app.loaded<TuneDialog>(), nullptr);
}

TEST_F(TuneDialogTest, EachButtonTunesTheRig) {
    struct Case {
        const char* what;
        std::function<void(TuneDialog&)> act;
        const char* box;     // the frequency box afterwards
        const char* frames;  // what the rig received
        const char* focus;   // the control with the focus afterwards; null: not checked
    };
    // The cases share one dialog and run in order. The last one relies on the 1.80001 left in the
    // box by the scan before it.
    const Case cases[] = {
        {"Go on a typed frequency",
         [](TuneDialog& d) {
             // The box is in MHz and the frame in Hz with eleven digits: 14.025 becomes 14025000,
             // sent as FA00014025000. The mode frame goes first.
             d.frequencyMhz->setText("14.025");
             d.goButton->click();
         },
         "14.025", "MD3;FA00014025000;", nullptr},
        {"a band button", [](TuneDialog& d) { d.bandButtons[3]->click(); }, "7.15", "MD1;FA00007150000;",
         nullptr},
        {"10 Hz up",
         [](TuneDialog& d) {
             d.frequencyMhz->setText("14.175");
             d.stepButtons[0]->click();
         },
         "14.17501", "MD2;FA00014175010;", "cmdDone"},
        {"1 KHz down",
         [](TuneDialog& d) {
             d.frequencyMhz->setText("7.15");
             d.stepButtons[7]->click();
         },
         "7.149", "MD1;FA00007149000;", "cmdDone"},
        {"a scan step",
         [](TuneDialog& d) {
             d.frequencyMhz->setText("21.3");
             d.scanBox->setChecked(true);
             // Takes one step by hand, then stops, so that a timer tick cannot add another before
             // the box is compared.
             d.scanStep();
             d.stopScan();
         },
         "21.30001", "MD2;FA00021300010;", "Command1"},
        {"the first scan step from an empty box, on top band",
         [](TuneDialog& d) {
             // nextScanText yields nothing for an empty box, so the dialog has to fill in From
             // first: 1.8 plus 10 Hz gives 1.80001. No mode frame is sent at this frequency.
             d.frequencyMhz->clear();
             d.scanBox->setChecked(true);
             d.scanStep();
             d.stopScan();
         },
         "1.80001", "FA00001800010;", "Command1"},
        {"a mode button", [](TuneDialog& d) { d.usbButton->click(); }, "1.80001", "MD2;", "cmdDone"},
    };
    TuneDialog& d = dialog();
    for (const Case& c : cases) {
        const qsizetype from = heard();
        c.act(d);
        EXPECT_EQ(d.frequencyMhz->text(), c.box) << c.what;
        EXPECT_TRUE(waitForFrames(from, c.frames))
            << c.what << ": " << setFrames(rig->received().mid(from)).toStdString();
        if (c.focus) {
            // The dialog is never shown in this test; focusWidget still names the child that last
            // asked for the focus.
            EXPECT_EQ(d.focusWidget()->objectName(), c.focus) << c.what;
        }
        EXPECT_TRUE(window().rigControl().isPolling()) << c.what;
    }
    // Receiving the bytes and acting on them are separate moments for the simulator, so its state
    // is awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig->frequencyHz() == 1800010; }, kWaitMs));
    EXPECT_EQ(rig->mode(), "USB");
}

TEST_F(TuneDialogTest, BadNumbersAndBadRangesSendNothing) {
    TuneDialog& d = dialog();
    const qsizetype from = heard();
    struct Case {
        const char* box;
        bool steps;  // the step buttons are enabled
    };
    // Only "99999999" is a number, so it alone enables the step buttons. It may begin a tune,
    // which is why the checks for no tune skip it.
    for (const Case& c : {Case{"", false}, Case{"14/2", false}, Case{".", false}, Case{"1.2.3", false},
                          Case{"14,025", false}, Case{"99999999", true}}) {
        d.frequencyMhz->setText(c.box);
        EXPECT_EQ(d.stepButtons[2]->isEnabled(), c.steps) << c.box;
        d.goButton->click();
        // Called directly because a disabled button would swallow the click and leave the number
        // check untried.
        d.stepFrequency(2);
        if (!c.steps) {
            EXPECT_FALSE(window().rigControl().isTuning()) << c.box << ": no tune starts";
            EXPECT_EQ(d.frequencyMhz->text(), c.box);
        }
        EXPECT_TRUE(waitForTuneEnd()) << c.box;
    }
    // A scan whose box or edges are no numbers does nothing.
    struct Range {
        const char *box, *from, *to;
    };
    // Each range spoils a different one of the three fields: From, To, then the box.
    for (const Range& r :
         {Range{"14.2", "x", "54"}, Range{"14.2", "1.8", "5/4"}, Range{"14/2", "1.8", "54"}}) {
        d.scanBox->setChecked(true);
        d.frequencyMhz->setText(r.box);
        d.scanFrom->setText(r.from);
        d.scanTo->setText(r.to);
        d.scanStep();
        d.stopScan();
        EXPECT_EQ(d.frequencyMhz->text(), r.box);
        EXPECT_FALSE(window().rigControl().isTuning());
    }
    // The next good tune is the first frame the rig gets.
    d.frequencyMhz->setText("21.3");
    d.goButton->click();
    // The mark dates from the start of the test, so a set frame sent by any input above would make
    // this comparison fail.
    EXPECT_TRUE(waitForFrames(from, "MD2;FA00021300000;"))
        << setFrames(rig->received().mid(from)).toStdString();
}

TEST_F(TuneDialogTest, TheBoxesTakeOnlyWhatANumberNeedsAndEnterTunes) {
    TuneDialog& d = dialog();
    d.show();
    d.frequencyMhz->setFocus();
    // The letter, the minus and the comma are dropped as they are typed, leaving "7.0015".
    QTest::keyClicks(d.frequencyMhz, "7a.0-01,5");
    EXPECT_EQ(d.frequencyMhz->text(), "7.0015");
    EXPECT_TRUE(d.stepButtons[0]->isEnabled());

    const qsizetype from = heard();
    // Moved away from the end so that the jump to position 6 after Enter can be seen.
    d.frequencyMhz->setCursorPosition(1);
    QTest::keyClick(d.frequencyMhz, Qt::Key_Return);
    EXPECT_TRUE(waitForFrames(from, "MD3;FA00007001500;"));
    EXPECT_EQ(d.focusWidget(), d.frequencyMhz);
    EXPECT_EQ(d.frequencyMhz->cursorPosition(), 6) << "the caret at the end";
    // Enter in a dialog can press its default button; here it tunes and leaves the dialog open.
    EXPECT_TRUE(d.isVisible());

    d.frequencyMhz->clear();
    QGuiApplication::clipboard()->setText("14,2x5");
    // Shift+Insert pastes; from "14,2x5" the comma and the x are dropped.
    QTest::keyClick(d.frequencyMhz, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(d.frequencyMhz->text(), "1425") << "a paste is typed through the filter";

    for (QLineEdit* edge : {d.scanFrom, d.scanTo}) {
        edge->clear();
        QTest::keyClicks(edge, "3x.5 ");
        EXPECT_EQ(edge->text(), "3.5");
        QTest::keyClick(edge, Qt::Key_Return);
        EXPECT_FALSE(window().rigControl().isTuning()) << "Enter does nothing here";
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(TuneDialogTest, TheScanStopsOnAKeyOnClosingAndTheTuneUnderWayEndsWithThePollOn) {
    struct Case {
        const char* what;
        std::function<void(TuneDialog&)> stop;
        bool focusOnGo;
    };
    const Case cases[] = {
        {"a key without a character", [](TuneDialog& d) { QTest::keyClick(d.scanTo, Qt::Key_Left); }, true},
        {"a typed character", [](TuneDialog& d) { QTest::keyClick(d.scanFrom, Qt::Key_5); }, true},
        {"a modifier", [](TuneDialog& d) { QTest::keyClick(d.scanStepOptions[0], Qt::Key_Shift); }, true},
        {"Done", [](TuneDialog& d) { d.doneButton->click(); }, false},
        {"the close box", [](TuneDialog& d) { d.close(); }, false},
    };
    for (const Case& c : cases) {
        TuneDialog& d = dialog();
        d.show();
        d.frequencyMhz->setText("14.2");
        d.scanBox->setChecked(true);
        // Checking the scan box moves the focus to Go.
        EXPECT_EQ(d.focusWidget(), d.goButton) << c.what;
        // Starts a tune, so each way of stopping meets one that is still under way.
        d.scanStep();
        ASSERT_TRUE(window().rigControl().isTuning()) << c.what;

        // Takes the focus off Go, so finding it there afterwards shows that stopping the scan put
        // it back.
        d.focusWidget()->clearFocus();
        c.stop(d);
        EXPECT_FALSE(d.scanBox->isChecked()) << c.what;
        if (c.focusOnGo) {
            EXPECT_EQ(d.focusWidget(), d.goButton) << c.what;
        }
        // With the box unchecked this must do nothing: 14.2 was stepped once to 14.20001 and stays
        // there.
        d.scanStep();
        EXPECT_EQ(d.frequencyMhz->text(), "14.20001") << c.what << ": no further step";
        // The dialog goes while the tune may still be running. The tune belongs to the rig
        // window's control and has to finish, with polling resumed, without it.
        s.app.unload<TuneDialog>();
        EXPECT_TRUE(waitForTuneEnd()) << c.what;
        EXPECT_TRUE(window().rigControl().isPolling()) << c.what;
    }
}

TEST_F(TuneDialogTest, AFailedTuneStopsTheScanAndIsSaidOnce) {
    TuneDialog& d = dialog();
    d.frequencyMhz->setText("14.2");
    d.scanBox->setChecked(true);
    // Closes the port underneath the rig control, which learns of it only when the next step tries
    // to tune.
    portOf(window().rigControl()).close();  // the adapter pulled out
    d.scanStep();
    ASSERT_TRUE(waitForTuneEnd());
    EXPECT_FALSE(d.scanBox->isChecked());
    // Counted rather than merely looked for, since a scan that went on would repeat the message
    // with each step.
    EXPECT_EQ(s.t.prompter.titles().count("Error Changing Frequency"), 1);
    EXPECT_FALSE(window().rigControl().isPolling());
    EXPECT_FALSE(window().endTestButton->isEnabled()) << "the rig window shows rig control stopped";

    // Test starts it again, and the dialog tunes on.
    window().testButton->click();
    ASSERT_TRUE(window().rigControl().isPolling());
    const qsizetype from = heard();
    d.frequencyMhz->setText("14.2");  // scan ticks went on while the tune was failing
    d.goButton->click();
    EXPECT_TRUE(waitForFrames(from, "MD2;FA00014200000;"));
}

TEST_F(TuneDialogTest, WithTheRigTypeNoneOnlyTheBoxChanges) {
    TuneDialog& d = dialog();
    // The operator chooses "None" after polling: rig control stops, though it last ran a Kenwood.
    window().typeList->setCurrentRow(0);
    ASSERT_EQ(s.app.prefs.RigType, "None");
    // Index 5 puts 14.175 in the box, and Go uses that same value at the end of the test.
    d.bandButtons[5]->click();
    EXPECT_EQ(d.frequencyMhz->text(), "14.175");
    d.cwButton->click();
    EXPECT_FALSE(window().rigControl().isTuning());
    EXPECT_FALSE(s.t.prompter.titles().contains("Error Changing Mode"))
        << "nothing is written, so nothing fails";

    // Go compares the type exactly: any other text reaches the rig, which tunes only while polling.
    setUpAndTest("Kenwood");
    // Set directly in the preferences after polling has begun. In lower case it is not the "None"
    // that blocks tuning, so Go sends both frames.
    s.app.prefs.RigType = "none";
    const qsizetype from = heard();
    d.goButton->click();
    EXPECT_TRUE(waitForFrames(from, "MD2;FA00014175000;"));
}
