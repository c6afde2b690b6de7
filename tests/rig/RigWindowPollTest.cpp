/*
 * Runs the started program against a simulated rig and checks both directions: rig replies reach
 * the rig window and the band selector, and tunes and raw commands reach the rig. Polling and
 * tuning finish after the call that begins them, so the tests wait on conditions while events are
 * processed. The bytes the simulator has received are the record used to prove order, or that
 * something was not sent. The start-up tests save their settings before the program starts,
 * because it reads them then.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/StationDevices.h"
#include "logging/BandSelector.h"
#include "logging/StationPreferences.h"
#include "platform/ClickLabel.h"
#include "platform/TextFiles.h"
#include "rig/FrequencyTestWindow.h"
#include "rig/RigWindow.h"
#include "support/EventWait.h"
#include "support/PolledRig.h"
#include "support/RigBytes.h"
#include "support/RigInsides.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// The whole program polling and tuning the simulated rigs: the operator sets the rig up in the rig
// window, turns the VFO, and the main window's band follows.

namespace {

struct RigWindowPoll : ::testing::Test, PolledRig {
    QString bandShown() { return s.app.bandSelector().currentBand->text(); }
    bool waitForBand(const QString& band) {
        // qWaitFor keeps processing events while it waits, so the polling under test goes on; a
        // plain sleep would stall it.
        return QTest::qWaitFor([&] { return bandShown() == band; }, kWaitMs);
    }
    void turnVfo(qint64 hz) {
        rig->with([hz](RigSimulator& sim) { sim.frequencyHz = hz; });
    }
    std::string name() const {
        // Asks the simulator for its present model, so a failure inside the loop over models names
        // the family that failed.
        return rigTypeRow(rig->with([](RigSimulator& sim) { return sim.model(); })).name.toStdString();
    }
};

}  // namespace

TEST_F(RigWindowPoll, TheBandFollowsTheVfoAndATuneReachesTheRigOfEveryFamily) {
    s.start();
    // One running program serves the models in turn. Each pass leaves the band at 40, so the wait
    // for "20" in the next pass proves that the newly plugged rig was read.
    for (RigModel model : kSerialRigModels) {
        plugIn(model);
        setUpAndTest(rigTypeRow(model).name);
        RigWindow& w = window();
        EXPECT_TRUE(waitForBand("20")) << name();

        turnVfo(21200000);
        EXPECT_TRUE(waitForBand("15")) << name();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.polledFrequency->text() == "21.20000"; }, kWaitMs))
            << name();
        // RigFrequency is compared with a float literal on purpose: 21.2 as a double is a
        // different number and would not be equal.
        EXPECT_EQ(s.app.bandSelector().RigFrequency(), 21.2f) << name();

        w.rigControl().ChangeFrequency(7.0015f);
        // 7.0015 has no exact float value, yet the rig must land on 7001500 Hz exactly, so the
        // conversion has to round to the hertz and not cut off.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig->frequencyHz() == 7001500; }, kWaitMs)) << name();
        EXPECT_TRUE(waitForBand("40")) << name();
        EXPECT_TRUE(w.rigControl().isPolling()) << name();
        // Ends the polling before the next model is plugged in.
        w.endTestButton->click();
    }
}

TEST_F(RigWindowPoll, WithUseFrequencyClearTheBandStaysWhileTheWindowShowsTheRig) {
    s.start();
    plugIn(RigModel::Kenwood);
    setUpAndTest("Kenwood");
    RigWindow& w = window();
    ASSERT_TRUE(waitForBand("20"));
    w.useFrequencyBox->click();
    turnVfo(21200000);
    // Waiting for the window first gives the check below its meaning: the new frequency has been
    // received, and the band still did not move.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.polledFrequency->text() == "21.20000"; }, kWaitMs));
    EXPECT_EQ(bandShown(), "20");
}

TEST_F(RigWindowPoll, TheWindowShowsTheReplyAndCopiesIt) {
    s.start();
    plugIn(RigModel::Kenwood);
    setUpAndTest("Kenwood");
    RigWindow& w = window();
    // Checked before any wait, while no events have been processed and no reply can have been
    // shown.
    EXPECT_EQ(w.polledFrequency->text(), "No Response");
    EXPECT_TRUE(w.pollingNote->isVisible());
    EXPECT_TRUE(w.endTestButton->isEnabled());
    // The replies to the frequency and mode requests are shown joined. 00014025000 is in hertz and
    // is displayed as 14.02500 MHz, and MD3 is displayed as CW.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.unprocessedData->text() == "FA00014025000;MD3;"; }, kWaitMs));
    EXPECT_EQ(w.polledFrequency->text(), "14.02500");
    EXPECT_EQ(w.polledMode->text(), "CW");
    w.copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FA00014025000;MD3;");

    // The same reply now appears as hex bytes, with F, A and 0 as 46 41 30. It takes another poll
    // to show, hence the wait.
    w.convertFromHexBox->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.unprocessedData->text().startsWith("46 41 30 "); }, kWaitMs));

    w.modeUnusedOption->click();
    // No wait here: the mode display is reset within the click itself, and polling carries on,
    // unlike the edits in the next test.
    EXPECT_EQ(w.polledMode->text(), "No Response");
    EXPECT_TRUE(w.rigControl().isPolling());
}

TEST_F(RigWindowPoll, EditingASettingStopsAndTestStartsWithTheEdit) {
    s.start();
    plugIn(RigModel::Kenwood);
    struct Case {
        const char* what;
        std::function<void(RigWindow&)> touch;
    };
    for (const Case& c : {
             // Port numbers start at 1 and the button list at 0, hence kPort - 1 in the second
             // case.
             Case{"a serial button", [](RigWindow& w) { w.stopBitsOptions[0]->click(); }},
             Case{"a port button", [](RigWindow& w) { w.commPortOptions[kPort - 1]->click(); }},
             Case{"the read-mode command",
                  [](RigWindow& w) {
                      // Entering the field is enough to stop the poll, before any letter is typed.
                      // sendEvent delivers at once, so the event can live on the stack.
                      QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
                      QCoreApplication::sendEvent(w.readModeCommand, &in);
                  }},
             Case{"another type", [](RigWindow& w) { w.typeList->setCurrentRow(0); }},
         }) {
        setUpAndTest("Kenwood");
        RigWindow& w = window();
        // A reply must be on display first, or the later check that the text was cleared would
        // prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.unprocessedData->text().isEmpty(); }, kWaitMs));
        c.touch(w);
        // Checked without a wait: the poll stops and the port closes within the edit itself, not
        // at the next poll.
        EXPECT_FALSE(w.rigControl().isPolling()) << c.what;
        EXPECT_FALSE(portOf(w.rigControl()).isOpen()) << c.what;
        EXPECT_FALSE(w.pollingNote->isVisible()) << c.what;
        EXPECT_FALSE(w.endTestButton->isEnabled()) << c.what;
        EXPECT_EQ(w.unprocessedData->text(), "") << c.what;
    }

    RigWindow& w = window();
    setUpAndTest("Kenwood");
    // Makes sure the old poll has really asked for the mode, so that its absence later is due to
    // the edit.
    ASSERT_TRUE(rig->waitForReceived("MD;", kWaitMs));
    w.readModeCommand->clear();
    w.testButton->click();
    // Every request of the old poll ends with "MD;" and reaches the rig before the port is reopened; the
    // new poll asks "FA;" alone, so it begins after the last "MD;" the rig has heard. Three of its
    // requests, then two more: a whole cycle in which a mode request would have gone out.
    qsizetype start = -1;
    ASSERT_TRUE(waitUntil([&] {
        const QByteArray received = rig->received();
        // Worked out afresh on each try: a late "MD;" from the old poll moves the start past it
        // and voids the "FA;" counted before. The 3 is the length of "MD;". Once the wait
        // succeeds, start stays fixed.
        start = received.lastIndexOf("MD;") + 3;
        return received.mid(start).count("FA;") >= 3;
    }));
    EXPECT_TRUE(waitUntil([&] { return rig->received().mid(start).count("FA;") >= 5; }));
    EXPECT_FALSE(rig->received().mid(start).contains("MD;"));
}

TEST_F(RigWindowPoll, TheFrequencyTestSendsRawCommandsAndTunes) {
    s.start();
    plugIn(RigModel::Kenwood);
    setUpAndTest("Kenwood");
    std::vector<QString> opened;
    // The driver is called with each modal dialog and plays the operator. It has to hide the
    // dialog at the end so that the click that opened it can return.
    s.app.modalDriver = [&](QDialog& d) {
        opened.push_back(d.objectName());
        auto* test = qobject_cast<FrequencyTestWindow*>(&d);
        ASSERT_TRUE(test);
        EXPECT_EQ(test->windowTitle(), "Test Change Frequency Function");
        EXPECT_EQ(test->rawCommand->text(), "FA00028475000;");
        EXPECT_EQ(test->frequencyMhz->text(), "28.475");
        struct Case {
            const char* command;
            bool hex;
            qint64 tunedHz;  // where the command puts the rig; 0: it sends nothing
        };
        // The hex case spells FA00021200000; with blanks around it, which are tolerated. "ZZ" is
        // not hex and the last command is only blanks, so neither may reach the rig.
        for (const Case& c : {Case{"FA00007001500;", false, 7001500},
                              Case{" 46 41 30 30 30 32 31 32 30 30 30 30 30 3B ", true, 21200000},
                              Case{"ZZ 41", true, 0}, Case{"   ", false, 0}}) {
            // Marks where the bytes sent after the click begin, so that earlier traffic does not
            // count.
            const qsizetype before = rig->received().size();
            test->rawCommand->setText(c.command);
            test->rawCommandIsHex->setChecked(c.hex);
            test->sendRawButton->click();
            if (c.tunedHz) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return rig->frequencyHz() == c.tunedHz; }, kWaitMs))
                    << c.command;
            } else {
                // The poll's requests go out after the click: by the third, the rig has heard the click's.
                ASSERT_TRUE(waitUntil([&] { return rig->received().mid(before).count("FA;") >= 3; }));
                const QByteArray sent = rig->received().mid(before);
                EXPECT_FALSE(sent.contains("ZZ") || sent.contains("   ")) << c.command;
            }
        }
        test->frequencyMhz->setText("28.475");
        test->tuneButton->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig->frequencyHz() == 28475000; }, kWaitMs));
        d.hide();
    };
    window().changeFrequencyButton->click();
    // Can be checked straight after the click, which returns only when the dialog is done. The
    // window is no longer loaded then, and the last tune, 28.475 MHz, puts the band at 10.
    EXPECT_EQ(opened, std::vector<QString>{"frmFrequencyTest"});
    EXPECT_EQ(s.app.loaded<FrequencyTestWindow>(), nullptr);
    EXPECT_TRUE(waitForBand("10"));
}

TEST_F(RigWindowPoll, AFailedTuneIsSaidAndRigControlShownStopped) {
    s.start();
    plugIn(RigModel::Kenwood);
    setUpAndTest("Kenwood");
    RigWindow& w = window();
    // The spy is attached before the tune is asked for, so the signal cannot slip by unseen.
    QSignalSpy finished(&tunerOf(w.rigControl()), &RigTuner::finished);
    // Closes the port beneath the rig control, which learns of it only when the tune fails.
    portOf(w.rigControl()).close();  // the adapter pulled out
    w.rigControl().ChangeFrequency(7.0015f);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(s.t.prompter.titles().contains("Error Changing Frequency"));
    EXPECT_FALSE(w.rigControl().isPolling());
    EXPECT_FALSE(w.pollingNote->isVisible());
    EXPECT_FALSE(w.endTestButton->isEnabled());
    w.rigControl().ChangeFrequency(14.025f);  // nothing while stopped
    EXPECT_FALSE(w.rigControl().isTuning());
}

TEST_F(RigWindowPoll, PegasusIsFollowedAndTunedThroughItsFiles) {
    const QString folder = s.t.root.filePath("home/Pegasus");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The program reads the rig's state from PEGASUS.OUT and writes its tunes to PEGASUS.IN.
    // 7.0015 MHz in the first gives band 40.
    ASSERT_TRUE(TextFiles::writeBytes(folder + "/PEGASUS.OUT", "7.0015\r\nCW\r\n"));
    s.start();
    setUpAndTest("Ten Tec Pegasus");
    EXPECT_TRUE(waitForBand("40"));
    RigWindow& w = window();
    // The file is read only after the tuner reports that it has finished, so a half-done write is
    // not mistaken for the result.
    QSignalSpy finished(&tunerOf(w.rigControl()), &RigTuner::finished);
    w.rigControl().ChangeFrequency(21.025f);
    ASSERT_TRUE(finished.wait(kWaitMs));
    QByteArray written;
    ASSERT_TRUE(TextFiles::readBytes(folder + "/PEGASUS.IN", written));
    EXPECT_EQ(written, "21.025\r\nCW\r\n");
}

TEST_F(RigWindowPoll, TheStartUpStartsTheRigAndTheCloseReleasesAPolledYaesu) {
    plugIn(RigModel::Yaesu890);
    RigSettings settings;
    settings.RigBaud = "4800 ";
    settings.RigStopBits = "2";
    settings.readFrequencyCommand = "00 00 00 02 10";
    settings.RigSettingsText = "4800,N,8,2";
    settings.RigCommPort = kPort;
    settings.RigPollRate = "F";
    settings.RigType = "Yaesu 890";
    // Without this flag the read command would go out as text and not as the five bytes it spells.
    settings.convertToHex = true;
    ASSERT_TRUE(saveRigSettings(s.work + "/" + kRigSettingsFile, settings));
    StationPreferences prefs;
    const QString prefsFile = s.work + "/" + kStationPreferencesFile;
    // The preferences are read first and written back with just the type changed, so the other
    // values stay as they were.
    ASSERT_TRUE(readStationPreferences(prefsFile, prefs));
    prefs.RigType = "Yaesu 890";
    ASSERT_TRUE(writeStationPreferences(prefsFile, prefs));

    s.start();
    // Has to come before window(), which hands out a RigWindow and would spoil the check.
    EXPECT_EQ(s.app.loaded<RigWindow>(), nullptr) << "the rig starts without its window";
    EXPECT_TRUE(s.app.devices().rig().isPolling());
    RigWindow& w = window();
    EXPECT_FALSE(w.isVisible());
    turnVfo(21200000);
    EXPECT_TRUE(waitForBand("15"));
    EXPECT_EQ(w.polledFrequency->text(), "No Response");  // a hidden window's display waits

    s.app.closeProgram();
    EXPECT_TRUE(rig->waitForReceived(bytesOf("00 00 00 00 80"), kWaitMs));
    // The release must be the very last thing sent; a poll request following it would fail here.
    EXPECT_TRUE(rig->received().endsWith(bytesOf("00 00 00 00 80"))) << hexOf(rig->received());
}

TEST_F(RigWindowPoll, AtTheStartUpAPortThatDoesNotOpenIsSaidAndTheRigWindowShown) {
    // Maps the port number to a path that does not exist, so opening it fails.
    const ScopedEnvironment nowhere("TARNEL_SERIAL_PORTS", QStringLiteral("%1=/nonexistent/tty").arg(kPort));
    RigSettings settings;
    settings.RigCommPort = kPort;
    settings.RigType = "Kenwood";
    ASSERT_TRUE(saveRigSettings(s.work + "/" + kRigSettingsFile, settings));
    StationPreferences prefs;
    const QString prefsFile = s.work + "/" + kStationPreferencesFile;
    ASSERT_TRUE(readStationPreferences(prefsFile, prefs));
    prefs.RigType = "Kenwood";
    ASSERT_TRUE(writeStationPreferences(prefsFile, prefs));
    // The operator closes the rig window at once; what it showed is kept.
    std::vector<QString> rigWindowShown;  // its frequency, End Test and the polling note
    // Keeps the driver already installed, which still answers the other start-up dialogs; only the
    // rig window is handled here.
    const std::function<void(QDialog&)> startUp = s.app.modalDriver;
    s.app.modalDriver = [&](QDialog& d) {
        auto* w = qobject_cast<RigWindow*>(&d);
        if (!w) return startUp(d);
        // Copied as text because the checks run after the window has closed. isVisibleTo asks
        // whether the note would show within the window, whether or not the window itself is on
        // screen yet.
        rigWindowShown = {w->polledFrequency->text(), w->endTestButton->isEnabled() ? "End Test" : "",
                          w->pollingNote->isVisibleTo(w) ? "Polling Rig" : ""};
        EXPECT_EQ(s.t.prompter.titles().count("Invalid Comm Settings."), 1) << "said first";
        d.hide();
    };

    s.start();
    EXPECT_EQ(s.t.prompter.beeps(), 1);
    EXPECT_EQ(s.t.prompter.titles().count("Invalid Comm Settings."), 1);
    EXPECT_EQ(rigWindowShown, (std::vector<QString>{"No Response", "", ""}));
    // The state names the failed port, which isPolling alone could not tell from an ordinary stop.
    EXPECT_EQ(s.app.devices().rig().state(), RigControl::State::PortFailed);
}
