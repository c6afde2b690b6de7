/*
 * Drives the contest summary form from its opening to the written log file. The fixture starts a
 * program with a small log and empties the saved address settings; a typical test then changes
 * form fields or program state, queues an answer for the save dialog and clicks the write button.
 * The outcome is read back from the written file, the recorded prompts, the user settings and the
 * shared preferences file. The answer has to be queued before the click, because the dialog runs
 * inside it.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/KeyAdapter.h"
#include "platform/TextFiles.h"
#include "platform/UserSettings.h"
#include "shell/MainWindow.h"
#include "shell/SummarySheet.h"
#include "support/LogFixture.h"
#include "support/StartedApp.h"

using LogFixture::row;

namespace {

// The order matters: tests pair these keys by index with their own lists of values, so a key added
// or moved here needs the same change in those lists.
const char* const kSettings[] = {"UserAddressName", "UserAddressLine1", "UserAddressLine2",
                                 "UserEMail",       "UserARRLSection",  "UserClubName"};

// The summary sheet over a started program (W1AW in CT, CW) whose log holds two contacts, the first on 40 m.
struct Sheet {
    StartedApp s;
    SummarySheet* sheet = nullptr;
    QString logFile;

    explicit Sheet(const std::vector<LogRow>& rows = {
                       row("DL1ABC", "Germany", "40", "2026/02/21", "00:01:00"),
                       row("JA1ZZZ", "Japan", "20", "2026/02/21", "00:02:00", "2")}) {
        // The keys are emptied before the program starts, so that a test sees just the address
        // values it has saved itself.
        for (const char* key : kSettings) EXPECT_TRUE(UserSettings::save(key, QString()));
        // The contacts are logged before the start, so the program finds them when it loads the
        // log. An empty list skips this step and gives a program without contacts.
        if (!rows.empty()) s.logOtherStation(rows);
        s.start();
        // Prompts recorded during the start are dropped here, so that tests can compare the whole
        // list of titles with what the sheet itself has shown.
        s.t.prompter.clear();
        logFile = s.app.folders.DataFolder + "/W1AW.log";
    }
    SummarySheet& open() {
        sheet = &s.app.reach<SummarySheet>();
        return *sheet;
    }
    ScriptedPrompter& prompter() { return s.t.prompter; }
    QString shared() const {
        QString text;
        TextFiles::readText(s.app.sharedPrefs.path(), text);
        return text;
    }
};

}  // namespace

TEST(SummarySheet, OpensWithTheStartValuesAndTheRememberedAddress) {
    Sheet t;
    // The program is already running when these are saved, so the sheet has to read the settings
    // as it opens.
    const char* values[] = {"Hiram Maxim", "225 Main Street", "Newington", "w1aw@example.org", "CT", "YCCC"};
    for (size_t i = 0; i < std::size(kSettings); ++i)
        ASSERT_TRUE(UserSettings::save(kSettings[i], values[i]));
    SummarySheet& f = t.open();

    EXPECT_EQ(f.windowTitle(), "Summary Sheet Information");
    EXPECT_EQ(f.name->text(), "Hiram Maxim");
    EXPECT_EQ(f.address1->text(), "225 Main Street");
    EXPECT_EQ(f.address2->text(), "Newington");
    EXPECT_EQ(f.email->text(), "w1aw@example.org");
    EXPECT_EQ(f.section->text(), "CT");
    EXPECT_EQ(f.club->text(), "YCCC");
    EXPECT_EQ(f.operators->text(), "");
    EXPECT_EQ(f.soapbox->text(), "");
    EXPECT_EQ(f.singleBand->text(), "");
    EXPECT_FALSE(f.singleBand->isEnabled());
    EXPECT_FALSE(f.singleBandCaption->isEnabled());

    struct Option {
        QRadioButton* option;
        const char* caption;
        bool selected;
    };
    // Single operator, all bands and low power are preselected, but no transmitter option is. That
    // open choice is what leaves a multioperator entry incomplete until one of them is picked.
    for (const Option& o :
         {Option{f.singleOperatorOption, "Single", true},
          Option{f.singleAssistedOption, "Single Assisted", false},
          Option{f.multiOperatorOption, "Multiple", false}, Option{f.oneTransmitterOption, "One", false},
          Option{f.twoTransmittersOption, "Two", false}, Option{f.multiTransmitterOption, "Multiple", false},
          Option{f.allBandsOption, "All", true}, Option{f.singleBandOption, "Single", false},
          Option{f.highPowerOption, "High", false}, Option{f.lowPowerOption, "Low", true},
          Option{f.qrpOption, "QRP", false}}) {
        EXPECT_EQ(o.option->text(), o.caption) << o.option->objectName().toStdString();
        EXPECT_EQ(o.option->isChecked(), o.selected) << o.option->objectName().toStdString();
    }
    struct Caption {
        QWidget* control;
        const char* text;
    };
    // Labels, buttons and group boxes keep their caption under different names. The last line
    // takes whatever is left for a group box, so a control of another type in the list below would
    // be used through a null pointer.
    auto textOf = [](QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
        return qobject_cast<QGroupBox*>(w)->title();
    };
    for (const Caption& c :
         {Caption{f.sectionCaption, "Your ARRL/RAC Section:"}, Caption{f.operatorFrame, "Operator:"},
          Caption{f.transmittersFrame, "Number of Transmitters (if multioperator)"},
          Caption{f.bandFrame, "Band:"}, Caption{f.singleBandCaption, "Band"},
          Caption{f.powerFrame, "Power Category:"},
          Caption{f.operatorsCaption, "If multioperator, list calls of all operators:"},
          Caption{f.clubCaption, "Club Name (if club participation):"}, Caption{f.nameCaption, "Your Name:"},
          Caption{f.address1Caption, "Address Line 1:"}, Caption{f.address2Caption, "Address Line 2:"},
          Caption{f.emailCaption, "Email Address:"},
          Caption{f.soapboxCaption, "Soapbox (Add any comments you would like to make about the contest):"},
          Caption{f.writeCabrilloButton, "Write Cabrillo Log File"}, Caption{f.doneButton, "Done"}}) {
        EXPECT_EQ(textOf(c.control), c.text) << c.control->objectName().toStdString();
    }
}

TEST(SummarySheet, ASingleBandEntryOffersTheFirstContactsBand) {
    Sheet t;
    SummarySheet& f = t.open();
    f.singleBandOption->click();
    // The suggestion is the band of the first contact, 40, with an M added. Going back to all
    // bands has to clear the field as well as disable it.
    EXPECT_EQ(f.singleBand->text(), "40M");
    EXPECT_TRUE(f.singleBand->isEnabled());
    EXPECT_TRUE(f.singleBandCaption->isEnabled());
    f.allBandsOption->click();
    EXPECT_EQ(f.singleBand->text(), "");
    EXPECT_FALSE(f.singleBand->isEnabled());

    Sheet empty(std::vector<LogRow>{});
    SummarySheet& e = empty.open();
    e.singleBandOption->click();
    EXPECT_EQ(e.singleBand->text(), "") << "an empty log has no first band";
    // The field opens even without a suggestion, so that a band can still be typed.
    EXPECT_TRUE(e.singleBand->isEnabled());
}

TEST(SummarySheet, SectionAndOperatorsAreUpperCasedAsTyped) {
    Sheet t;
    SummarySheet& f = t.open();
    // The text goes in through the key adapter and not through setText, because the conversion
    // under test belongs to typing. The name is the counter-check: it keeps its case.
    KeyAdapter::of(f.section).type("ct");
    KeyAdapter::of(f.operators).type("w1aw k1zz");
    KeyAdapter::of(f.name).type("Hiram");
    EXPECT_EQ(f.section->text(), "CT");
    EXPECT_EQ(f.operators->text(), "W1AW K1ZZ");
    EXPECT_EQ(f.name->text(), "Hiram");
}

TEST(SummarySheet, WritesTheLogAndRemembersTheAddress) {
    Sheet t;
    // The blanks test the trimming: the file shows the bare call, and writing also changes the
    // setting itself to the trimmed form.
    t.s.app.prefs.StationCall = " W1AW ";
    SummarySheet& f = t.open();
    // The check that the sheet stays open relies on this, since a window that was not shown would
    // not be visible at the end either.
    f.show();
    f.section->setText(" CT ");
    f.multiOperatorOption->click();
    f.twoTransmittersOption->click();
    f.highPowerOption->click();
    f.name->setText(" Hiram Maxim ");
    f.address1->setText("225 Main Street");
    f.address2->setText("Newington, CT");
    f.email->setText("w1aw@example.org");
    f.club->setText("YCCC");
    f.soapbox->setText("Fun");
    // This is the path the save dialog will answer with. An empty queue counts as a cancelled
    // dialog.
    t.prompter().files.push_back(t.logFile);
    f.writeCabrilloButton->click();

    ASSERT_EQ(t.prompter().fileRequests.size(), 1u);
    EXPECT_EQ(t.prompter().fileRequests[0].filter, "LOG Files (*.log) | *.log");
    EXPECT_EQ(t.prompter().fileRequests[0].initialPath, t.logFile);
    EXPECT_TRUE(t.prompter().fileRequests[0].confirmOverwrite);
    EXPECT_EQ(t.s.app.prefs.StationCall, "W1AW") << "trimmed and kept";

    QByteArray written;
    ASSERT_TRUE(TextFiles::readBytes(t.logFile, written));
    // The score is taken from the main window, so the check holds whatever the scoring rules give
    // for these two contacts.
    const QString score = t.s.app.loaded<MainWindow>()->scorePanel().totalScore->text();
    // CATEGORY joins the choices made above: multioperator with two transmitters, all bands as
    // preselected, high power. The operators field was left empty, and the station call stands in
    // for it. The section is written trimmed while the name goes out with its blanks, although the
    // name remembered in the settings is trimmed.
    EXPECT_TRUE(written.startsWith(
        "START-OF-LOG: 2.0\r\nCREATED-BY: Ravlin's Tarnel Network Log 2.3\r\nARRL-SECTION: CT\r\n"
        "CONTEST: ARRL-DX-CW\r\nCALLSIGN: W1AW\r\nCATEGORY: MULTI-TWO ALL HIGH\r\n"
        "CLAIMED-SCORE: " +
        score.toLatin1() +
        "\r\nOPERATORS: W1AW\r\nCLUB: YCCC\r\n"
        "NAME:  Hiram Maxim \r\n"))
        << written.toStdString();
    // Band 40 is written as 7000 and band 20 as 14000, the time loses its seconds, and the last
    // column is the transmitter number.
    EXPECT_TRUE(written.contains(
        "QSO:  7000 CW 2026-02-21 0001 W1AW          599 CT     DL1ABC        599    100 1\r\n"
        "QSO: 14000 CW 2026-02-21 0002 W1AW          599 CT     JA1ZZZ        599    100 2\r\n"
        "END-OF-LOG:\r\n"));

    EXPECT_EQ(t.prompter().titles(), QStringList{"File Written Successfully."});
    EXPECT_EQ(t.prompter().texts(),
              QStringList{
                  "The file was successfully written to the directory:\r\n\r\n" + t.logFile +
                  ".\r\n\r\nAttach this file to an e-mail addressed for contest submission.  If you wish to "
                  "print this file, you can open it with Notepad or Wordpad to print."});
    EXPECT_EQ(t.prompter().beeps(), 1);
    EXPECT_TRUE(f.isVisible()) << "the sheet stays open";

    const char* saved[] = {"Hiram Maxim", "225 Main Street", "Newington, CT", "w1aw@example.org", "CT",
                           "YCCC"};
    for (size_t i = 0; i < std::size(kSettings); ++i)
        EXPECT_EQ(UserSettings::get(kSettings[i]), saved[i]) << kSettings[i];
    const QString shared = t.shared();
    for (const char* line :
         {"<OWN_ADDRESS_NAME>Hiram Maxim</OWN_ADDRESS_NAME>",
          "<OWN_ADDRESS_LINE1>225 Main Street</OWN_ADDRESS_LINE1>",
          "<OWN_ADDRESS_LINE2>Newington, CT</OWN_ADDRESS_LINE2>", "<OWN_EMAIL>w1aw@example.org</OWN_EMAIL>",
          "<OWN_ARRL_SECTION>CT</OWN_ARRL_SECTION>", "<OWN_CLUB_NAME>YCCC</OWN_CLUB_NAME>"})
        EXPECT_TRUE(shared.contains(line)) << line;
}

TEST(SummarySheet, SaysHowManyContactsCouldNotBeWrittenValidly) {
    // Two rows are bad in different ways: JA1ZZZ has an empty second field and G4ABC a band of 17.
    // The file is still written, and the success message carries the count.
    Sheet t({row("DL1ABC", "Germany", "40", "2026/02/21", "00:01:00"),
             LogRow{"JA1ZZZ", "", "100", "599", "Japan", "2026/02/21", "00:02:00", "20", "1"},
             row("G4ABC", "England", "17", "2026/02/21", "00:03:00")});
    t.prompter().files.push_back(t.logFile);
    t.open().writeCabrilloButton->click();
    const int written = int(t.prompter().titles().indexOf("File Written Successfully."));
    ASSERT_GE(written, 0) << t.prompter().titles().join(" | ").toStdString();
    EXPECT_TRUE(t.prompter().texts()[written].contains("2 of the 3 contacts could not be written validly"))
        << t.prompter().texts()[written].toStdString();
}

TEST(SummarySheet, CancelWritesAndRemembersNothing) {
    Sheet t;
    TextFiles::writeBytes(t.logFile, "earlier file");
    SummarySheet& f = t.open();
    f.name->setText("Someone Else");
    // No path was queued, which makes the dialog a cancelled one. The file on disk may not be
    // touched before a path is chosen, or the earlier content would be lost.
    f.writeCabrilloButton->click();  // the save dialog is cancelled
    QByteArray kept;
    TextFiles::readBytes(t.logFile, kept);
    EXPECT_EQ(kept, "earlier file");
    EXPECT_EQ(t.prompter().titles(), QStringList());
    EXPECT_EQ(t.prompter().beeps(), 0);
    EXPECT_EQ(UserSettings::get("UserAddressName"), "");
    EXPECT_FALSE(t.shared().contains("Someone Else"));
}

TEST(SummarySheet, RefusesWhatALogCheckerWouldRejectBeforeAskingForAPath) {
    struct Case {
        const char* what;
        std::function<void(Sheet&, SummarySheet&)> set;
    };
    for (const Case& c : {
             Case{"multioperator without transmitters",
                  [](Sheet&, SummarySheet&f) { f.multiOperatorOption->click(); }},
             Case{"a single band outside the contest",
                  [](Sheet&, SummarySheet&f) {
                      f.singleBandOption->click();
                      f.singleBand->setText("6M");
                  }},
             Case{"no state", [](Sheet&t, SummarySheet&) { t.s.app.prefs.StationSPC = ""; }},
             Case{"no call", [](Sheet&t, SummarySheet&) { t.s.app.prefs.StationCall = "  "; }},
             Case{"a reload that failed",
                  [](Sheet&t, SummarySheet&) {
                      t.s.app.sharedLog.close();
                      EXPECT_FALSE(t.s.app.sharedLog.reload());
                  }},
         }) {
        // A new program for each case keeps one broken setting from reaching the next. The change
        // is made after the sheet has opened, so the checks have to look at the state at the time
        // of the click. A path is queued all the same: if the sheet did ask for one, the request
        // list and the file would both show it.
        Sheet t;
        SummarySheet& f = t.open();
        c.set(t, f);
        t.prompter().files.push_back(t.logFile);
        f.writeCabrilloButton->click();
        EXPECT_TRUE(t.prompter().fileRequests.empty()) << c.what;
        EXPECT_EQ(t.prompter().titles(), QStringList{"Unable to write file."}) << c.what;
        EXPECT_EQ(t.prompter().beeps(), 1) << c.what;
        EXPECT_FALSE(QFile::exists(t.logFile)) << c.what;
    }
}

TEST(SummarySheet, APathThatCannotBeWrittenIsReported) {
    Sheet t;
    SummarySheet& f = t.open();
    f.name->setText("Hiram");
    // The dialog accepts this path and the write itself fails, because the folder does not exist.
    // The address may therefore be remembered after a successful write, not before it.
    t.prompter().files.push_back(t.s.app.folders.DataFolder + "/no such folder/W1AW.log");
    f.writeCabrilloButton->click();
    EXPECT_EQ(t.prompter().titles(), QStringList{"Unable to write file."});
    EXPECT_FALSE(t.prompter().texts().front().isEmpty());
    EXPECT_EQ(UserSettings::get("UserAddressName"), "") << "nothing remembered after a failed write";
}

TEST(SummarySheet, TheMenuReloadsFirstThenUnloadsTheSheet) {
    Sheet t(std::vector<LogRow>{});
    // Logged after the start, so the running program does not know this contact until it reloads.
    // A count of 1 inside the sheet shows that the reload came first.
    t.s.logOtherStation({row("DL1ABC", "Germany", "20")});
    int contactsSeen = -1;
    t.s.app.modalDriver = [&](QDialog& d) {
        auto* f = qobject_cast<SummarySheet*>(&d);
        ASSERT_NE(f, nullptr);
        contactsSeen = t.s.app.sharedLog.contacts().LogCount();
        f->doneButton->click();
    };
    MainWindow& main = *t.s.app.loaded<MainWindow>();
    main.menus().writeCabrilloAction->trigger();
    EXPECT_EQ(contactsSeen, 1);
    EXPECT_EQ(t.s.app.loaded<SummarySheet>(), nullptr);

    // A log that cannot be reloaded gives no sheet to write from.
    t.s.app.sharedLog.close();
    // The driver is still installed, and -1 is no possible count, so finding it unchanged after
    // the trigger shows that no sheet was run.
    contactsSeen = -1;
    t.prompter().clear();
    main.menus().writeCabrilloAction->trigger();
    EXPECT_EQ(contactsSeen, -1);
    EXPECT_EQ(t.prompter().titles(), (QStringList{"File Error", "Unable to write file."}));
}
