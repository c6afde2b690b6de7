/*
 * Runs the whole start-up on a prepared work folder and checks where it ends: the main window, the
 * shared log, the preferences file and the keyers. A StartedApp is set up first, with log rows,
 * settings files, scripted answers and a function that plays the operator in the station dialog;
 * start() then runs through to the end. Other tests turn off on the way, at a cancelled dialog, an
 * unreadable country file or a log to be erased.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/WinKeyWindow.h"
#include "keying/WinkeyKeying.h"
#include "logging/LogDatabase.h"
#include "logging/StationDialog.h"
#include "platform/ClickLabel.h"
#include "platform/TextFiles.h"
#include "provision/Provisioner.h"
#include "rig/RigControl.h"
#include "shell/HelpPage.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "shell/StartupWindow.h"
#include "support/KeyingInsides.h"
#include "support/LogFixture.h"
#include "support/StartedApp.h"

TEST(StartupIntegration, ReachesTheMainWindowWithTheSharedLogLoaded) {
    StartedApp s;
    s.logOtherStation({LogFixture::row("DL1ABC", "Germany", "20", "2026/02/21", "01:00:00", "2"),
                       LogFixture::row("W2XX", "USA", "20", "2026/02/21", "01:05:00", "2")});
    s.start();

    // loaded() only looks and gives null for a window that is not there, while reach() loads it. A
    // check that a window is absent therefore has to use loaded().
    MainWindow* main = s.app.loaded<MainWindow>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(s.app.loaded<StartupWindow>(), nullptr);
    EXPECT_EQ(s.app.loaded<StationDialog>(), nullptr);
    // The offset differs from the computer's (5 h behind UTC), so it is offered; then the continue question.
    EXPECT_EQ(s.t.prompter.titles(),
              (QStringList{"Update the Local Time / UTC Offset?", "Open existing log?"}));
    EXPECT_EQ(s.app.prefs.UtcOffsetHours, 5.f);
    EXPECT_EQ(s.app.prefs.StationCall, "W1AW");
    EXPECT_TRUE(s.app.sharedLog.LogConnection().isOpen());
    // Both contacts are in the log and in the list, but W2XX adds nothing to the score, since USA
    // contacts do not count.
    EXPECT_EQ(s.app.sharedLog.contacts().LogCount(), 2);
    EXPECT_EQ(main->contactList().contacts->topLevelItemCount(), 2);
    EXPECT_EQ(main->scorePanel().totalScore->text(), "3");
    EXPECT_EQ(main->stationPanel().ownCall->text(), "W1AW");
    EXPECT_EQ(main->bandSelector().currentBand->text(), "20");
    EXPECT_TRUE(main->refreshTimer.isActive());
    EXPECT_EQ(s.app.countries.CountryCount(), 10);

    // What the station dialog took is in the preferences file for the next start.
    StationPreferences saved;
    ASSERT_TRUE(readStationPreferences(s.work + "/TarnelPrf.txt", saved));
    EXPECT_EQ(saved.StationCall, "W1AW");
    EXPECT_EQ(saved.UtcOffsetHours, 5.f);
}

TEST(StartupIntegration, TheStationDialogsHelpShowsTheHelpPageAndTheStartUpGoesOn) {
    StartedApp s;
    QStringList helpShown;
    // The driver already set is copied before it is replaced, so the new one can pass on every
    // dialog that is not the help page; without that the start-up's other dialogs would go
    // unanswered.
    const auto started = s.app.modalDriver;
    s.app.modalDriver = [&](QDialog& d) {
        if (!qobject_cast<HelpPage*>(&d)) return started(d);
        helpShown << d.objectName();
        // Hiding a modal dialog ends its event loop, so the click on the help button returns and
        // the operator can go on to type the call.
        d.hide();
    };
    s.station = [](StationDialog& d) {
        d.helpButton->click();
        d.callSign->setText("W1AW");
        d.doneButton->click();
    };
    s.start();
    EXPECT_EQ(helpShown, QStringList{"Form5"});
    EXPECT_EQ(s.app.loaded<HelpPage>(), nullptr);
    EXPECT_NE(s.app.loaded<MainWindow>(), nullptr);
    EXPECT_EQ(s.app.prefs.StationCall, "W1AW");
}

TEST(StartupIntegration, KeyerSettingsGoIntoTheKeyersAndTheirWindowsShowThem) {
    StartedApp s;
    // The first nine lines are the messages, so the ninth, empty here, is the one for F9. Of the
    // lines after them, "28" is the speed, the bare 5 the keyer type, and "2.5" the repeat pause
    // in seconds, which the timer holds as 2500 ms.
    TextFiles::writeBytes(
        s.work + "/CW.txt",
        "\"CQ TEST\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"1\"\r\n"
        "\"28\"\r\n\"\"\r\n\"\"\r\n\"0\"\r\n5\r\n\"&H378\"\r\n1\r\n\"2.5\"\r\n");
    s.start();
    EXPECT_EQ(s.app.loaded<CwKeyerWindow>(), nullptr) << "the settings went to CW keying, not into a window";
    EXPECT_EQ(repeatOf(s.app.devices().cwKeying()).intervalMs(), 2500);
    EXPECT_EQ(int(s.app.keying.KeyerType), 5);
    EXPECT_EQ(s.app.devices().winkey().settings().speed, "28") << "WinKey chosen: its settings are read";
    // Loaded only now, after the checks on the keying itself, so those show that the settings
    // arrived without the window.
    const CwKeyerWindow* cw = &s.app.reach<CwKeyerWindow>();
    EXPECT_FALSE(cw->isVisible());
    EXPECT_EQ(cw->messages[0]->text(), "CQ TEST");
    EXPECT_EQ(cw->messages[8]->text(), "VVV DE ") << "an empty F9 message";
    EXPECT_EQ(cw->speed->text(), "28");
    EXPECT_TRUE(cw->echoOnMainWindow->isChecked());
    EXPECT_TRUE(cw->configureWinKeyButton->isVisibleTo(cw));
    EXPECT_EQ(s.app.loaded<WinKeyWindow>(), nullptr);
    // "wave2.txt" is missing: the voice keyer keeps its own values, and nothing is said about it.
    EXPECT_EQ(s.app.devices().voiceKeyer().settings().portNumber, "0");
    EXPECT_EQ(s.app.loaded<VoiceKeyerWindow>(), nullptr);
    // Two titles are what an ordinary start shows, so the missing file brought up no message of
    // its own.
    EXPECT_EQ(s.t.prompter.titles().size(), 2);
}

TEST(StartupIntegration, NoToTheContinueQuestionWithTheTypedYesStartsAnEmptyLog) {
    StartedApp s;
    s.logOtherStation({LogFixture::row("DL1ABC", "Germany", "20")});
    s.t.prompter.answers = {MsgAnswer::No};
    // The answers are used in the order of the questions: "5" for the UTC offset, No to continuing
    // with the log, then "yes" typed at the warning.
    s.t.prompter.inputs = {"5", "yes"};
    s.start();
    EXPECT_EQ(s.t.prompter.titles().last(), "WARNING - Your existing log file will be ERASED!");
    EXPECT_EQ(s.app.sharedLog.contacts().LogCount(), 0);
    int rows = -1;
    // A second connection counts the rows, so the table itself is shown to be empty and not just
    // the contacts in memory.
    LogDatabase table;
    ASSERT_TRUE(table.open(s.work + "/TarnelLog.MDB"));
    ASSERT_TRUE(table.CountLogRows(rows));
    EXPECT_EQ(rows, 0);
}

TEST(StartupIntegration, CancelInTheStationDialogEndsTheProgram) {
    StartedApp s;
    s.station = [](StationDialog& d) { d.cancelButton->click(); };
    s.start();
    EXPECT_TRUE(s.app.ended());
    EXPECT_FALSE(s.app.sharedLog.LogConnection().isOpen());
    MainWindow* main = s.app.loaded<MainWindow>();
    // Whether the main window was loaded before the cancel is left open; it only must not be
    // showing.
    EXPECT_TRUE(main == nullptr || !main->isVisible());
    EXPECT_FALSE(s.t.prompter.titles().contains("Open existing log?"));
}

TEST(StartupIntegration, ABadCountryFileStopsBeforeTheStationDialog) {
    StartedApp s;
    TextFiles::writeBytes(s.work + "/arrlpre2.txt", "\"K\",\"USA\",\"NA\",west,38,1,2,3\r\n");
    bool dialogShown = false;
    s.station = [&](StationDialog&) { dialogShown = true; };
    s.start();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(s.t.prompter.titles().last(), "Error opening country list file.");
    // The main window is up although the start-up stopped, but without a log behind it.
    EXPECT_TRUE(s.app.loaded<MainWindow>()->isVisible());
    EXPECT_FALSE(s.app.sharedLog.LogConnection().isOpen());
}

TEST(StartupIntegration, RigControlStartsOnlyForARigType) {
    for (const char* rig : {"None", "none", "Kenwood"}) {
        StartedApp s;
        StationPreferences prefs;
        // The prepared preferences are read and written back with one field changed, so the rest
        // of what the start needs stays in the file.
        ASSERT_TRUE(readStationPreferences(s.work + "/TarnelPrf.txt", prefs));
        prefs.RigType = rig;
        ASSERT_TRUE(writeStationPreferences(s.work + "/TarnelPrf.txt", prefs));
        s.start();
        // Compares two yes-or-no values: rig control must be running exactly when the type is
        // "Kenwood". "None" and "none" both mean no rig, so the case of the letters must not
        // matter.
        EXPECT_EQ(s.app.devices().rig().state() != RigControl::State::Stopped, QString(rig) == "Kenwood")
            << rig;
    }
}

TEST(StartupIntegration, VoiceKeyerSettingsGoIntoTheKeyerAndItsWindowShowsThem) {
    StartedApp s;
    // Nine message lines come first, so "cq.wav" is messages[0] and "tu.wav" is messages[8]. After
    // them come the port, the 1 that chooses DTR, the pause of 3 seconds, kept as 3000 ms, and the
    // printer port address.
    TextFiles::writeBytes(
        s.work + "/wave2.txt",
        "\"cq.wav\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"tu.wav\"\r\n\"2\"\r\n1\r\n"
        "\"3\"\r\n\"&H278\"\r\n");
    s.start();
    EXPECT_EQ(repeatOf(s.app.devices().voiceKeyer()).intervalMs(), 3000);
    const VoiceKeyerWindow* phone = &s.app.reach<VoiceKeyerWindow>();
    EXPECT_FALSE(phone->isVisible());
    EXPECT_EQ(phone->messages[0]->text(), "cq.wav");
    EXPECT_EQ(phone->messages[8]->text(), "tu.wav");
    EXPECT_EQ(phone->portNumber->text(), "2");
    EXPECT_TRUE(phone->dtrOption->isChecked()) << "1 is the DTR line";
    EXPECT_EQ(phone->repeatPause->text(), "3");
    EXPECT_EQ(phone->printerPortAddress->text(), "&H278");
}
