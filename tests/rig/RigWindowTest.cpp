/*
 * Drives the rig window through its widgets and compares the outcome with the checked buttons, the
 * preferences, the bytes of the settings file and the messages the prompter recorded. A RigStation
 * holds one program instance, and the window takes its settings in when it is first reached, so a
 * test writes the file before it calls window(). serialButtons folds seven button groups into one
 * string, which lets a table of cases state the expected serial settings in a single field. Loops
 * over cases build a new station each time, so neither files nor choices carry over.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"
#include "rig/RigWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/TestApp.h"

// The rig window's binding of its controls: the settings file, the type list, Done and a port that does
// not open. Polling a rig is in RigWindowPollTest.

namespace {

// Which button of a group is checked, by its caption; "" when none is.
template <size_t N>
QString checkedCaption(const std::array<QRadioButton*, N>& options) {
    for (QRadioButton* option : options)
        if (option->isChecked()) return option->text();
    return {};
}

// The window's serial settings as "baud,parity,data,stop port power poll", from the buttons checked.
QString serialButtons(RigWindow& w) {
    // All seven captions go into one arg call, which fills the places in a single pass. A group
    // with no checked button leaves its field empty: an unmatched baud rate gives ",Even,7,2 3 RTS
    // 2 Sec".
    return QStringLiteral("%1,%2,%3,%4 %5 %6 %7")
        .arg(checkedCaption(w.baudOptions), checkedCaption(w.parityOptions),
             checkedCaption(w.dataBitsOptions), checkedCaption(w.stopBitsOptions),
             checkedCaption(w.commPortOptions), checkedCaption(w.powerOptions),
             checkedCaption(w.pollRateOptions));
}

// A station with no rig chosen yet, whose operator closes every modal window at once.
struct RigStation {
    TestApp t;
    // Refers into t, so t has to be declared, and thereby constructed, before it.
    App& app = *t.app;
    std::vector<QString> modalWindows;  // the windows shown modally, by object name

    RigStation() {
        // Set before the window is reached, so a type taken from the file can be told from none
        // loaded: without a file it stays "None".
        app.prefs.RigType = "None";
        // The handler captures this, so a station must stay at one address while its program can
        // open dialogs. Hiding the dialog ends the modal showing; its name is recorded first.
        app.modalDriver = [this](QDialog& d) {
            modalWindows.push_back(d.objectName());
            d.hide();
        };
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper; the calling test
    // records the failure and runs on.
    void writeSettings(const RigSettings& s) { ASSERT_TRUE(saveRigSettings(t.work(kRigSettingsFile), s)); }
    // The first call loads the window and with it the settings file; later calls return the same
    // window until it is unloaded.
    RigWindow& window() { return app.reach<RigWindow>(); }
    // Selects the row as the operator would, which makes the window take over the type's defaults.
    // The name has to match exactly one row, so a misspelt type fails here and not in a later
    // comparison.
    void choose(RigWindow& w, const QString& type) {
        const QList<QListWidgetItem*> items = w.typeList->findItems(type, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << type.toStdString();
        w.typeList->setCurrentItem(items.first());
    }
};

// A complete set of settings in which each serial group differs from the design values:
// "4.8,Even,7,2 3 RTS 2 Sec" against "56,None,8,1 1 None 500 ms". A control that the load skipped
// therefore shows up. Cases spoil one field of it at a time.
RigSettings yaesu890OnPort3() {
    RigSettings s;
    // The trailing space belongs to the stored form of the baud rate; the saved file has it too,
    // as "9600 ".
    s.RigBaud = "4800 ";
    s.RigParity = "E";
    s.RigDataBits = "7";
    s.RigStopBits = "2";
    s.readModeCommand = "";
    s.readFrequencyCommand = "00 00 00 02 10";
    s.RigSettingsText = "4800,E,7,2";
    s.RigCommPort = 3;
    s.RigPower = "R";
    s.RigPollRate = "S";
    s.RigType = "Yaesu 890";
    s.convertToHex = true;
    s.useFrequency = false;
    s.modeBy = ModeBy::Frequency;
    return s;
}

}  // namespace

TEST(RigWindow, LoadsHiddenWithTheTypesAndTheSavedSettings) {
    RigStation station;
    station.writeSettings(yaesu890OnPort3());
    RigWindow& w = station.window();
    EXPECT_EQ(w.objectName(), "RigControlfrm");
    EXPECT_EQ(w.windowTitle(), " Rig Interface Setup");
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(w.typeList->count(), 19);
    // The list rows follow RigTypeTable in order, so a row number and a table index are
    // interchangeable.
    for (int row = 0; row < 19; ++row)
        EXPECT_EQ(w.typeList->item(row)->text(), RigTypeTable()[size_t(row)].name);

    EXPECT_EQ(station.app.prefs.RigType, "Yaesu 890");
    EXPECT_EQ(w.typeList->currentItem()->text(), "Yaesu 890");
    EXPECT_EQ(serialButtons(w), "4.8,Even,7,2 3 RTS 2 Sec");
    EXPECT_EQ(w.readFrequencyCommand->text(), "00 00 00 02 10");
    EXPECT_TRUE(w.convertToHexBox->isChecked());
    // The box shows the saved value but is locked for this type; among the types tried in these
    // tests only "Other" leaves it changeable.
    EXPECT_FALSE(w.convertToHexBox->isEnabled());
    EXPECT_TRUE(w.convertFromHexBox->isChecked());
    EXPECT_FALSE(w.useFrequencyBox->isChecked());
    EXPECT_TRUE(w.modeFromFrequencyOption->isChecked());
    // isVisibleTo asks whether the note would show if the window did. Plain isVisible would be
    // false for any child of a hidden window and prove nothing.
    EXPECT_FALSE(w.icomNote->isVisibleTo(&w));
    EXPECT_FALSE(w.rigControl().isPolling());
    EXPECT_FALSE(w.endTestButton->isEnabled());
    EXPECT_FALSE(w.pollingNote->isVisibleTo(&w));
}

// The type reaches the preferences even from a file that breaks off, while the list and the
// command boxes wait for a complete read. The cases after that are complete files with one value
// that matches no control, and show how far each such value reaches.
TEST(RigWindow, AFileChangesTheControlsOnlyWhenReadToItsEnd) {
    struct Case {
        const char* what;
        std::function<void(RigStation&)> write;
        const char* rigType;  // RigType after the load
        const char* listed;   // the type selected in the list, "" for none
        const char* readFrequency;
        const char* serial;
    };
    // What the buttons show before any file has been applied.
    const char* design = "56,None,8,1 1 None 500 ms";
    const Case cases[] = {
        {"no file", [](RigStation&) {}, "None", "", "", design},
        {"ends after the type",
         [](RigStation& f) {
             // Eleven values, ending with the type, where a complete file has fourteen. "Kenwood"
             // therefore arrives in the preferences, but "FA;" never reaches its box and no row is
             // selected.
             ASSERT_TRUE(
                 TextFiles::writeBytes(f.t.work(kRigSettingsFile),
                                       "\"4800 \"\r\n\"N\"\r\n\"8\"\r\n\"2\"\r\n\"MD;\"\r\n\"FA;\"\r\n"
                                       "\"4800,N,8,2\"\r\n3\r\n\"R\"\r\n\"S\"\r\n\"Kenwood\"\r\n"));
         },
         "Kenwood", "", "", design},
        {"a port of no button",
         [](RigStation& f) {
             RigSettings s = yaesu890OnPort3();
             // An unmatched port keeps all the serial groups at their design values, not just the
             // port; the type and the commands are still applied.
             s.RigCommPort = 11;
             f.writeSettings(s);
         },
         "Yaesu 890", "Yaesu 890", "00 00 00 02 10", design},
        {"a type of no row",
         [](RigStation& f) {
             RigSettings s = yaesu890OnPort3();
             // The unlisted name is kept in the preferences as it stands and selects no row, yet
             // the serial buttons follow the file.
             s.RigType = "Yaesu 9999";
             f.writeSettings(s);
         },
         "Yaesu 9999", "", "00 00 00 02 10", "4.8,Even,7,2 3 RTS 2 Sec"},
        {"a baud rate of no button",
         [](RigStation& f) {
             RigSettings s = yaesu890OnPort3();
             // Only the baud group is affected: it ends with no button checked, and the other
             // groups follow the file.
             s.RigBaud = "1234 ";
             f.writeSettings(s);
         },
         "Yaesu 890", "Yaesu 890", "00 00 00 02 10", ",Even,7,2 3 RTS 2 Sec"},
    };
    for (const Case& c : cases) {
        RigStation f;
        c.write(f);
        RigWindow& w = f.window();
        EXPECT_EQ(f.app.prefs.RigType, c.rigType) << c.what;
        // currentItem is null when no row is selected, which the table writes as "".
        EXPECT_EQ(w.typeList->currentItem() ? w.typeList->currentItem()->text() : "", c.listed) << c.what;
        EXPECT_EQ(w.readFrequencyCommand->text(), c.readFrequency) << c.what;
        EXPECT_EQ(serialButtons(w), c.serial) << c.what;
    }
}

// With a type that has no row, Test neither starts polling nor shows a message.
TEST(RigWindow, AnUnknownTypeStartsNothing) {
    RigStation station;
    RigSettings s = yaesu890OnPort3();
    s.RigType = "Yaesu 9999";
    station.writeSettings(s);
    RigWindow& w = station.window();
    w.testButton->click();
    EXPECT_FALSE(w.rigControl().isPolling());
    EXPECT_FALSE(w.pollingNote->isVisibleTo(&w));
    EXPECT_TRUE(station.t.prompter.shown.empty());
}

TEST(RigWindow, ChoosingATypeFillsInItsDefaultsAndLeavesTheRest) {
    struct Case {
        // Chosen in this order, and the expectations hold for the last one. An earlier type leaves
        // values behind that the last must clear: after "Icom" then "Ten Tec Pegasus", both
        // commands are empty and the hex boxes unchecked.
        std::vector<const char*> chosen;
        const char* serial;
        const char* readFrequency;
        const char* readMode;
        bool toHex, toHexChangeable, icomNote;
    };
    // Port, power and poll rate are set to 4, DTR and 10 Sec first and never change with a type.
    for (const Case& c : {
             Case{{"Icom"},
                  "1.2,None,8,1 4 DTR 10 Sec",
                  "FE FE 64 E0 03 FD",
                  "FE FE 64 E0 04 FD",
                  true,
                  false,
                  true},
             Case{{"Ten Tec Orion", "Yaesu FTdx9000"},
                  "4.8,None,8,1 4 DTR 10 Sec",
                  "FA;",
                  "MD0;",
                  false,
                  false,
                  false},
             Case{{"Icom", "Ten Tec Pegasus"}, "1.2,None,8,1 4 DTR 10 Sec", "", "", false, false, false},
             Case{{"Kenwood", "None"}, "4.8,None,8,2 4 DTR 10 Sec", "", "", false, false, false},
             Case{{"Other"}, "56,None,8,1 4 DTR 10 Sec", "", "", false, true, false},
         }) {
        RigStation f;
        RigWindow& w = f.window();
        // Index 3 is port 4, index 2 is DTR and index 3 is 10 Sec. None of them is a design value,
        // so a type that reset a group would be noticed.
        w.commPortOptions[3]->click();
        w.powerOptions[2]->click();
        w.pollRateOptions[3]->click();
        // These two choices are also made before the type and have to survive it.
        w.useFrequencyBox->setChecked(false);
        w.modeUnusedOption->click();
        for (const char* type : c.chosen) f.choose(w, type);
        const std::string what = c.chosen.back();
        EXPECT_EQ(f.app.prefs.RigType, c.chosen.back());
        EXPECT_EQ(serialButtons(w), c.serial) << what;
        EXPECT_EQ(w.readFrequencyCommand->text(), c.readFrequency) << what;
        EXPECT_EQ(w.readModeCommand->text(), c.readMode) << what;
        EXPECT_EQ(w.convertToHexBox->isChecked(), c.toHex) << what;
        EXPECT_EQ(w.convertFromHexBox->isChecked(), c.toHex) << what;
        EXPECT_EQ(w.convertToHexBox->isEnabled(), c.toHexChangeable) << what;
        EXPECT_EQ(w.icomNote->isVisibleTo(&w), c.icomNote) << what;
        EXPECT_FALSE(w.useFrequencyBox->isChecked()) << what;
        EXPECT_TRUE(w.modeUnusedOption->isChecked()) << what;
    }
}

TEST(RigWindow, DoneSavesBothFilesAndTheEditsComeBack) {
    RigStation station;
    RigWindow& w = station.window();
    w.show();
    station.choose(w, "None");
    w.readFrequencyCommand->setText("FB;");
    w.readModeCommand->setText("MD;");
    // Index 3 is 9.6, which the file holds as "9600 "; index 4 is port 5; poll rate index 0 is 100
    // ms, stored as "F".
    w.baudOptions[3]->click();
    w.commPortOptions[4]->click();
    w.pollRateOptions[0]->click();
    w.modeFromFrequencyOption->click();
    w.testButton->click();  // "Test" with no rig: the settings are taken, nothing starts
    w.doneButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.rigControl().isPolling());

    QByteArray file;
    ASSERT_TRUE(TextFiles::readBytes(station.t.work(kRigSettingsFile), file));
    // The comparison is byte for byte: text in quotes, numbers bare, CRLF after each value. The
    // order matters, since the file has no field names. The parameters also appear joined, as
    // "9600,N,8,1".
    EXPECT_EQ(
        file,
        "\"9600 "
        "\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n\"MD;\"\r\n\"FB;\"\r\n\"9600,N,8,1\"\r\n5\r\n\"N\"\r\n\"F\"\r\n"
        "\"None\"\r\n0\r\n1\r\n2\r\n");
    // Done writes the rig type to the station preferences as well as to the rig's own file.
    StationPreferences saved;
    ASSERT_TRUE(readStationPreferences(station.t.work(kStationPreferencesFile), saved));
    EXPECT_EQ(saved.RigType, "None");

    // After the unload w must not be used; reaching the window again builds a new one, whose
    // controls have to be filled in afresh.
    station.app.unload<RigWindow>();
    RigWindow& again = station.window();
    EXPECT_EQ(again.readFrequencyCommand->text(), "FB;");
    EXPECT_EQ(serialButtons(again), "9.6,None,8,1 5 None 100 ms");
    EXPECT_TRUE(again.modeFromFrequencyOption->isChecked());

    // The next run reads them from the file.
    StationPreferences prefs;
    // Starts from default preferences and shares only the folders with the running program, so the
    // values below can have come from nowhere but the file.
    RigControl nextRun(prefs, station.app.folders, {});
    nextRun.loadSettings();
    EXPECT_EQ(nextRun.choices().readFrequencyCommand, "FB;");
    // The space that pads the baud rate in the file is gone from the loaded choice.
    EXPECT_EQ(nextRun.choices().serial.baud, "9600");
    EXPECT_EQ(nextRun.choices().serial.commPort, 5);
    EXPECT_EQ(nextRun.choices().serial.pollRate, "F");
    EXPECT_EQ(nextRun.choices().modeBy, ModeBy::Frequency);
}

// A folder under the file's name cannot be opened for writing, so the save fails. It is made
// before the window loads, and the single expected title shows that loading raised no message of
// its own.
TEST(RigWindow, ASettingsFileThatCannotBeWrittenIsSaidAndTheWindowStays) {
    RigStation station;
    ASSERT_TRUE(QDir(station.t.work("")).mkdir(kRigSettingsFile));  // a folder where the file should go
    RigWindow& w = station.window();
    w.show();
    w.doneButton->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(station.t.prompter.titles(), QStringList{"Unable to save preferences."});
}

TEST(RigWindow, APortThatDoesNotOpenIsSaidAndTheHiddenWindowShown) {
    // Maps port 9 to a device path that does not exist. It has to stay alive until Test has been
    // clicked in both rounds.
    const ScopedEnvironment nowhere("TARNEL_SERIAL_PORTS", "9=/nonexistent/tty");
    for (const bool shown : {false, true}) {
        RigStation f;
        RigWindow& w = f.window();
        w.setVisible(shown);
        f.choose(w, "Kenwood");
        // Index 8 is port 9, the one mapped above.
        w.commPortOptions[8]->click();
        w.testButton->click();
        EXPECT_EQ(f.t.prompter.beeps(), 1) << shown;
        EXPECT_EQ(f.t.prompter.titles(), QStringList{"Invalid Comm Settings."}) << shown;
        // A hidden window is brought up modally, once, and the station's driver hides it again; a
        // window already on screen is not opened a second time.
        EXPECT_EQ(f.modalWindows, shown ? std::vector<QString>{} : std::vector<QString>{"RigControlfrm"});
        EXPECT_FALSE(w.rigControl().isPolling()) << shown;
        EXPECT_FALSE(w.endTestButton->isEnabled()) << shown;
        EXPECT_FALSE(w.pollingNote->isVisibleTo(&w)) << shown;
    }
}

TEST(RigWindow, ChangeFrequencyWhileStoppedOnlySaysSo) {
    RigStation station;
    RigWindow& w = station.window();
    w.changeFrequencyButton->click();
    EXPECT_EQ(station.t.prompter.titles(),
              QStringList{"You must be polling your rig to test this function."});
    // The message replaces the tune dialog, which would have been recorded here.
    EXPECT_TRUE(station.modalWindows.empty());
}
