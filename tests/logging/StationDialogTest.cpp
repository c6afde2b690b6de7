/*
 * Drives the station setup dialog as a user would and checks what it shows, stores and asks. A
 * test builds its own application fixture, sets preferences where the loaded values matter, and
 * then reaches the dialog. Keys, focus moves and clicks go in, and the results are read from the
 * widgets, the shared preferences in memory, the shared log and a scripted prompter that records
 * beeps and messages. Tests about focus or visibility need the window shown and active first,
 * while tests of filters and stored values also work on a hidden dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "logging/LogSchema.h"
#include "logging/StationDialog.h"
#include "platform/KeyFilters.h"
#include "platform/TextFiles.h"
#include "shell/HelpPage.h"
#include "support/ChildProcess.h"
#include "support/TestApp.h"

namespace {

// An application with a log file in the work folder, a shared document loaded from the shared folder
// (missing, so it holds the declaration alone) and a small prefix table.
struct StationApp : TestApp {
    // This initialiser runs after the TestApp base is built and before the constructor body, so
    // work() can be used here and the body can already create the file at this path.
    QString logFile = work("TarnelLog.MDB");

    // The checks are EXPECT because gtest's fatal ASSERT returns from the enclosing function and
    // cannot be used in a constructor. A failed set-up is therefore reported, but the test body
    // still runs.
    StationApp() {
        EXPECT_TRUE(createEmptyLogFile(logFile));
        EXPECT_TRUE(app->sharedPrefs.load(app->folders.SharedFolder + "/SharedUserPreferences.xml"));
        // Row order matters, because completion takes the last matching row: "g" fits both Germany
        // rows, the isle and Guyana, and Guyana wins. Longitudes count west as positive, hence -10
        // for Germany and 59 for Guyana. The isle is in lower case to show that matching ignores
        // case.
        app->countries = CountryTable::of({
            {"DA", "Germany", "EU", -10, 51},
            {"DL", "Germany", "EU", -10, 51},
            {"G", "England", "EU", 0, 52},
            {"XG", "germanic isle", "AF", -8.5f, 50.25f},
            {"8R", "Guyana", "SA", 59, 5},
        });
    }

    StationDialog& dialog() { return app->reach<StationDialog>(); }

    // Shown and active, so that focus moves are real ones.
    StationDialog& shownDialog() {
        // Activation is asynchronous, so the wait has to come before any focus check; in an
        // inactive window setFocus() does not make a widget the application's focus widget. The
        // function returns a reference, which rules out ASSERT here.
        StationDialog& d = dialog();
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        return d;
    }
};

// Null while no window of the application has the focus, so dereference it only after
// shownDialog() has made the dialog active.
QWidget* focused() {
    return QApplication::focusWidget();
}

}  // namespace

// Preferences are set before the dialog is reached, so that it loads them. The floats test the
// shortest form: 72.7f widened to double is about 72.699997, yet the box must read "72.7", and the
// offset 5 must appear without a decimal point.
TEST(StationDialog, LoadsTheStationGlobalsWithNumbersInTheirShortestForm) {
    StationApp t;
    StationPreferences& p = t.app->prefs;
    p.StationCall = "W1AW";
    p.StationSPC = "CT";
    p.UtcOffsetHours = 5;
    p.StationCountry = "USA";
    p.StationContinent = "NA";
    p.OwnLongitude = 72.7f;
    p.OwnLatitude = -41.5f;
    p.TransmitterNumber = "3";
    p.LogFilePath = "/srv/contest/TarnelLog.MDB";
    StationDialog& d = t.dialog();

    EXPECT_EQ(d.windowTitle(), " Amateur Station I.D.");
    const QStringList shown = {d.callSign->text(), d.stateOrProvince->text(), d.utcOffset->text(),
                               d.country->text(),  d.continent->text(),       d.longitude->text(),
                               d.latitude->text(), d.transmitter->text(),     d.logFilePath->text()};
    EXPECT_EQ(shown, (QStringList{"W1AW", "CT", "5", "USA", "NA", "72.7", "-41.5", "3",
                                  "/srv/contest/TarnelLog.MDB"}));
    // isVisibleTo() tells whether a button would show if the dialog did. The dialog is not shown
    // here, so isVisible() would be false for all four buttons and prove nothing.
    EXPECT_FALSE(d.cancelButton->isVisibleTo(&d));
    EXPECT_FALSE(d.helpButton->isVisibleTo(&d));
    EXPECT_TRUE(d.doneButton->isVisibleTo(&d));
    EXPECT_TRUE(d.browseButton->isVisibleTo(&d));
}

// The mode is compared as a whole and without regard to case: "ph" selects phone, but "PHONE",
// which merely starts with PH, falls to CW like the empty mode.
TEST(StationDialog, ChoosesPhoneOnlyForModePH) {
    struct Case {
        const char* mode;
        bool phone;
    };
    for (Case c :
         {Case{"PH", true}, Case{"ph", true}, Case{"CW", false}, Case{"", false}, Case{"PHONE", false}}) {
        StationApp t;
        t.app->prefs.StationMode = c.mode;
        StationDialog& d = t.dialog();
        // Both buttons are checked so that exactly one option is known to be selected, whatever
        // the mode holds.
        EXPECT_EQ(d.phoneOption->isChecked(), c.phone) << c.mode;
        EXPECT_EQ(d.cwOption->isChecked(), !c.phone) << c.mode;
    }
}

TEST(StationDialog, ProposesTheWorkFolderLogForAPathShorterThanThreeCharacters) {
    for (const char* path : {"", "/", "ab", "abc", "/srv/log.MDB"}) {
        StationApp t;
        t.app->prefs.LogFilePath = path;
        // The limit lies between two and three characters: "ab" is replaced by the log in the work
        // folder, while "abc" is kept although it names no real log.
        const QString expected = QString(path).size() < 3 ? t.work("TarnelLog.MDB") : QString(path);
        EXPECT_EQ(t.dialog().logFilePath->text(), expected) << path;
    }
}

TEST(StationDialog, TabWalksTheFieldsInTheirOrder) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    d.callSign->setFocus();
    QStringList walked;
    for (int i = 0; i < 11; ++i) {
        // The key goes to whichever widget has the focus now, so the walk follows the dialog's own
        // tab order rather than a list of fields kept here.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QWidget* f = focused();
        // Either radio button may be the one that takes the focus, depending on which is checked.
        // Recording the frame instead keeps the expected list independent of the mode.
        walked << (f->parentWidget() == d.modeFrame ? QStringLiteral("Frame1") : f->objectName());
    }
    // The two options are one stop; Cancel and Help are hidden.
    EXPECT_EQ(walked, (QStringList{"Text5", "Text6", "Text2", "Text3", "Text4", "Text7", "Text8", "Frame1",
                                   "Text9", "Command2", "Command1"}));
    // The walk also leaves the number fields, so this shows that the values loaded by default
    // count as numbers and raise no question.
    EXPECT_TRUE(t.prompter.shown.empty());
}

// Both filters change the key code in place through a reference, and 0 means that the key is
// swallowed. capitalLetter() changes letters alone, so a comma stays a comma; numberCharacters()
// lets digits, '-', '.', '/' and backspace (code 8) through and turns the rest into 0.
TEST(StationDialog, KeyFilters) {
    StationApp t;
    StationDialog& d = t.dialog();
    struct Case {
        int key, cap3, numberr;
    };
    for (Case c :
         {Case{'a', 'A', 0}, Case{'z', 'Z', 0}, Case{'Q', 'Q', 0}, Case{'0', '0', '0'}, Case{'9', '9', '9'},
          Case{'-', '-', '-'}, Case{'.', '.', '.'}, Case{'/', '/', '/'}, Case{8, 8, 8}, Case{',', ',', 0},
          Case{':', ':', 0}, Case{' ', ' ', 0}, Case{'"', '"', 0}}) {
        int cap = c.key, num = c.key;
        capitalLetter(cap);
        d.numberCharacters(num);
        EXPECT_EQ(cap, c.cap3) << char(c.key);
        EXPECT_EQ(num, c.numberr) << char(c.key);
    }
}

// Filtering and length limits act together. "mdx" stops at "MD" after two characters, "123456" at
// "12345" after five, and "a12" at "a1", which also shows that this field accepts letters and
// leaves their case alone.
TEST(StationDialog, FieldsFilterAndLimitWhatIsTyped) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    for (Case c :
         {Case{"Text1", "w1aw/3", "W1AW/3"}, Case{"Text5", "sk", "SK"}, Case{"Text5", "mdx", "MD"},
          Case{"Text3", "na", "NA"}, Case{"Text6", "-5.5x", "-5.5"}, Case{"Text6", "123456", "12345"},
          Case{"Text4", "a-77.25b", "-77.25"}, Case{"Text7", "38/9", "38/9"}, Case{"Text8", "a12", "a1"},
          Case{"Text9", "/srv/Log.mdb", "/srv/Log.mdb"}}) {
        StationApp t;
        auto* field = t.dialog().findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        // The box may hold a loaded value, and typed keys would be added to it.
        field->clear();
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.shown) << c.field << " " << c.typed;
    }
}

// Backspace passes through the same key filter as the digits and must survive it. The remaining
// "77." may stand while the user is still editing.
TEST(StationDialog, BackspaceEditsTheNumberFields) {
    StationApp t;
    StationDialog& d = t.dialog();
    d.longitude->setText("77.5");
    d.longitude->end(false);
    QTest::keyClick(d.longitude, Qt::Key_Backspace);
    EXPECT_EQ(d.longitude->text(), "77.");
}

// The typed letters keep their case and the rest comes from the matching row as a selection. "G"
// gives "Guyana"; "Ge" no longer fits Guyana, so the last match is the isle, shown as "Ge" plus
// "rmanic isle".
TEST(StationDialog, CountryCompletesFromTheLastMatchingRowAndFillsItsPosition) {
    StationApp t;
    StationDialog& d = t.dialog();
    d.country->clear();
    struct Step {
        char key;
        const char* text;
        const char* selected;
    };
    // "g" is upper-cased at the start of the box, then "ge" and "ger" are matched without regard to case.
    for (Step s : {Step{'g', "Guyana", "uyana"}, Step{'e', "Germanic isle", "rmanic isle"},
                   Step{'r', "Germanic isle", "manic isle"}}) {
        QTest::keyClicks(d.country, QString(QChar(s.key)));
        EXPECT_EQ(d.country->text(), s.text) << s.key;
        EXPECT_EQ(d.country->selectedText(), s.selected) << s.key;
    }
    // The caret stands right after the three typed letters, with the selection running on behind
    // it. The next key therefore replaces the proposed rest and extends what was typed.
    EXPECT_EQ(d.country->cursorPosition(), 3);
    EXPECT_EQ(d.continent->text(), "AF");
    EXPECT_EQ(d.longitude->text(), "-8.5");
    EXPECT_EQ(d.latitude->text(), "50.25");

    // Typing on over the selection goes on completing from the caret.
    QTest::keyClicks(d.country, "MANY");
    // "GerM", "GerMA" and "GerMAN" still match the isle, which is the last such row. Only the
    // final Y rules it out, so continent and longitude change to Germany's values at that key.
    EXPECT_EQ(d.country->text(), "GerMANY");
    EXPECT_EQ(d.continent->text(), "EU");
    EXPECT_EQ(d.longitude->text(), "-10");
}

// Completion must count the typed text up to the start of the selection. Taken up to the caret at
// position 6, the text would be "Canadae", which matches no row; from 0 it is "E", which matches
// England.
TEST(StationDialog, CountryTypedOverASelectionCompletesFromTheSelectionStart) {
    StationApp t;
    StationDialog& d = t.dialog();
    d.country->setText("Canada");
    d.country->selectAll();  // the caret stands at the end, the selection starts at 0
    QTest::keyClicks(d.country, "e");
    EXPECT_EQ(d.country->text(), "England");
    EXPECT_EQ(d.country->selectedText(), "ngland");
}

// A key that completes nothing still goes into the box, with the first letter made a capital, and
// leaves continent and position as they were. Backspace afterwards deletes normally and proposes
// nothing.
TEST(StationDialog, CountryKeysWithoutAMatchAreTypedNormally) {
    StationApp t;
    StationDialog& d = t.dialog();
    d.country->clear();
    d.continent->setText("NA");
    d.longitude->setText("72");
    d.latitude->setText("41");
    QTest::keyClicks(d.country, "qz");
    EXPECT_EQ(d.country->text(), "Qz");
    EXPECT_EQ(d.country->selectedText(), "");
    EXPECT_EQ((QStringList{d.continent->text(), d.longitude->text(), d.latitude->text()}),
              (QStringList{"NA", "72", "41"}));
    QTest::keyClick(d.country, Qt::Key_Backspace);
    EXPECT_EQ(d.country->text(), "Q");
}

// The question depends on whether the whole text is a number, not on which keys are allowed: "5/2"
// and "1.2.3" consist of permitted characters and still ask, while "0" is a proper value.
TEST(StationDialog, LeavingANumberFieldWithoutANumberAsksForAValueAndReturns) {
    struct Case {
        const char* field;
        const char* value;
        bool asks;
    };
    for (Case c : {Case{"Text4", "", true}, Case{"Text4", "-", true}, Case{"Text6", "5/2", true},
                   Case{"Text7", "1.2.3", true}, Case{"Text4", "-77.5", false}, Case{"Text6", "-5.5", false},
                   Case{"Text7", "0", false}}) {
        StationApp t;
        StationDialog& d = t.shownDialog();
        auto* field = d.findChild<QLineEdit*>(c.field);
        field->setText(c.value);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), field);
        // Focus moves with the mouse reason here, so the check is not tied to the Tab key.
        d.logFilePath->setFocus(Qt::MouseFocusReason);

        if (c.asks) {
            // The beep is counted apart from the message, and titles() lists messages alone. One
            // of each means the field asked exactly once.
            EXPECT_EQ(t.prompter.beeps(), 1) << c.field << " " << c.value;
            EXPECT_EQ(t.prompter.titles(), QStringList{"Value Required!"});
            EXPECT_EQ(t.prompter.texts(), QStringList{"Value Required!"});
            EXPECT_EQ(focused(), field) << c.field << " " << c.value;
        } else {
            EXPECT_TRUE(t.prompter.shown.empty()) << c.field << " " << c.value;
            EXPECT_EQ(focused(), d.logFilePath);
        }
    }
}

// Tab puts the focus on the empty latitude before the question about the longitude comes. Sending
// the focus back makes the latitude lose it in turn; if that counted as leaving, the two fields
// would go on asking for each other.
TEST(StationDialog, TwoEmptyNumberFieldsDoNotAskInTurn) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    d.longitude->clear();
    d.latitude->clear();
    d.longitude->setFocus();
    QTest::keyClick(d.longitude, Qt::Key_Tab);  // the latitude follows the longitude
    EXPECT_EQ(t.prompter.titles(), QStringList{"Value Required!"});
    EXPECT_EQ(focused(), d.longitude);
}

TEST(StationDialog, FocusLostToAnotherWindowOrAPopupIsNoLeaving) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    d.longitude->clear();
    d.longitude->setFocus();

    // A line edit without a parent is a window of its own, so activating it takes the focus from
    // the dialog without any move between the dialog's fields.
    QLineEdit other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(focused(), d.longitude);

    QWidget popup(nullptr, Qt::Popup);
    auto* inPopup = new QLineEdit(&popup);
    inPopup->setFocus();
    popup.show();
    ASSERT_EQ(focused(), inPopup);
    popup.close();

    // The longitude has been empty throughout, so either loss of focus would have raised the
    // question had it counted as leaving.
    EXPECT_TRUE(t.prompter.shown.empty());
    EXPECT_EQ(focused(), d.longitude);
}

// Unlike the other number fields, this one corrects itself silently: text that is no number
// becomes "0" and no question appears. Letters can be typed here, so "A" is a case a user can
// reach.
TEST(StationDialog, LeavingTheTransmitterFieldWithoutANumberSetsZero) {
    struct Case {
        const char* value;
        const char* after;
    };
    for (Case c : {Case{"", "0"}, Case{"A", "0"}, Case{"-", "0"}, Case{"2", "2"}, Case{"12", "12"}}) {
        StationApp t;
        StationDialog& d = t.shownDialog();
        d.transmitter->setText(c.value);
        d.transmitter->setFocus();
        QTest::keyClick(d.transmitter, Qt::Key_Tab);
        EXPECT_EQ(d.transmitter->text(), c.after) << c.value;
        EXPECT_TRUE(t.prompter.shown.empty());
    }
}

TEST(StationDialog, DoneOpensTheLogStoresTheStationKeysAndHides) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    struct Entry {
        QLineEdit* field;
        const char* text;
    };
    for (Entry e : {Entry{d.callSign, "W1AW"}, Entry{d.stateOrProvince, "CT"}, Entry{d.utcOffset, "5"},
                    Entry{d.country, "USA"}, Entry{d.continent, "NA"}, Entry{d.longitude, "72.7"},
                    Entry{d.latitude, "41.7"}})
        e.field->setText(e.text);
    // The blanks around the path must be trimmed before it is used. The connection, the shared log
    // and the preferences are all compared with the bare path below.
    d.logFilePath->setText("  " + t.logFile + " ");
    d.doneButton->click();

    EXPECT_TRUE(t.app->sharedLog.LogConnection().isOpen());
    EXPECT_EQ(t.app->sharedLog.LogConnection().path(), t.logFile);
    EXPECT_EQ(t.app->sharedLog.LogFilePath(), t.logFile);
    EXPECT_EQ(t.app->prefs.LogFilePath, t.logFile);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(t.prompter.shown.empty());
    // The whole text is compared, so the order of the keys and the CRLF before each one count.
    // Neither the mode nor the transmitter number is among the keys stored here.
    EXPECT_EQ(t.app->sharedPrefs.text(), SharedPreferences::kDeclaration +
                                             "\r\n<OWN_CALL>W1AW</OWN_CALL>"
                                             "\r\n<OWN_SPC>CT</OWN_SPC>"
                                             "\r\n<OWN_UTC>5</OWN_UTC>"
                                             "\r\n<OWN_COUNTRY>USA</OWN_COUNTRY>"
                                             "\r\n<OWN_CONTINENT>NA</OWN_CONTINENT>"
                                             "\r\n<OWN_LONGITUDE>72.7</OWN_LONGITUDE>"
                                             "\r\n<OWN_LATITUDE>41.7</OWN_LATITUDE>");
    EXPECT_FALSE(QFileInfo::exists(t.app->sharedPrefs.path()));  // kept in memory until a later save
}

// setText() without a focus move raises no question, so these texts reach Done as they are. Done
// puts 0 both in the box and in the stored key, while the valid -3.25 beside them stays.
TEST(StationDialog, DoneStoresZeroForWhatIsNotANumber) {
    for (const char* bad : {"", "-", ".", "1.2.3", "5/2", "+"}) {
        StationApp t;
        StationDialog& d = t.dialog();
        d.utcOffset->setText(bad);
        d.longitude->setText(bad);
        d.latitude->setText("-3.25");
        d.logFilePath->setText(t.logFile);
        d.doneButton->click();
        EXPECT_EQ((QStringList{d.utcOffset->text(), d.longitude->text(), d.latitude->text()}),
                  (QStringList{"0", "0", "-3.25"}))
            << bad;
        EXPECT_TRUE(t.app->sharedPrefs.text().contains("<OWN_UTC>0</OWN_UTC>")) << bad;
        EXPECT_TRUE(t.app->sharedPrefs.text().contains("<OWN_LONGITUDE>0</OWN_LONGITUDE>")) << bad;
    }
}

// Done is recognised by its effects: the log is open and the dialog hidden. In the last two fields
// Return must leave both unchanged.
TEST(StationDialog, EnterRunsDoneFromTheIdentityFieldsOnly) {
    struct Case {
        const char* field;
        bool runsDone;
    };
    for (Case c : {Case{"Text1", true}, Case{"Text5", true}, Case{"Text6", true}, Case{"Text2", true},
                   Case{"Text3", true}, Case{"Text4", true}, Case{"Text7", true}, Case{"Text8", false},
                   Case{"Text9", false}}) {
        StationApp t;
        t.app->prefs.LogFilePath = t.logFile;
        StationDialog& d = t.shownDialog();
        auto* field = d.findChild<QLineEdit*>(c.field);
        field->setFocus();
        const QString before = field->text();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(t.app->sharedLog.LogConnection().isOpen(), c.runsDone) << c.field;
        EXPECT_EQ(d.isVisible(), !c.runsDone) << c.field;
        EXPECT_EQ(field->text(), before) << c.field;       // the key itself is never typed
        EXPECT_TRUE(t.prompter.shown.empty()) << c.field;  // no other button took the key
    }
}

TEST(StationDialog, DoneWithAPathNamingNoFileExplainsAndOffersCancelAndHelp) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    // Neither the folder nor the file exists. The failed try keeps the path in the shared log but
    // must create no file and store no station key.
    const QString missing = t.work("Contest/TarnelLog.MDB");
    d.logFilePath->setText(missing);
    d.doneButton->click();

    // This has to be fatal, since the lines below index both entries. The beep comes first and the
    // message second.
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[0].kind, ScriptedPrompter::Kind::Beep);
    EXPECT_EQ(t.prompter.shown[1].title, "File, Network or Install Error.");
    EXPECT_EQ(t.prompter.shown[1].buttons, MsgButtons::Ok);
    // Adjacent literals without a comma between them form one line of the message. The lines are
    // joined with CRLF and compared whole, so the blank ones count too.
    const QStringList lines = {
        "Unable to find your log file (TarnelLog.MDB).  Please very the location of the log file and try "
        "again.",
        "",
        "If you are using Windows 95 and are:",
        "",
        "1. Certain you have entered the path correctly.",
        "2. Certain your network is set up correctly (or are accessing the log file on this local PC).",
        "",
        "The probable cause is that you did not install dcom95 before installing this program.  If you "
        "suspect "
        "that is the case, perform the following steps :",
        "",
        "- Exit this program",
        "- Double Click My Computer",
        "- Double Click Control Panel",
        "- Double Click Add/Remove Programs",
        "- Select this program",
        "- Click OK",
        "- Using Windows Explorer, navigate to your installation files",
        "- Double Click DCOM95.EXE",
        "- After DCOM95.EXE has completed installation, Double Click Setup.exe",
    };
    EXPECT_EQ(t.prompter.shown[1].text, lines.join("\r\n"));

    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.cancelButton->isVisible());
    EXPECT_TRUE(d.helpButton->isVisible());
    EXPECT_FALSE(t.app->sharedLog.LogConnection().isOpen());
    EXPECT_EQ(t.app->sharedLog.LogFilePath(), missing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(t.app->sharedPrefs.text(), SharedPreferences::kDeclaration);

    // A second try with the right path succeeds.
    t.prompter.clear();
    d.logFilePath->setText(t.logFile);
    d.doneButton->click();
    // The failed try must leave nothing behind that blocks a later one in the same dialog.
    EXPECT_TRUE(t.app->sharedLog.LogConnection().isOpen());
    EXPECT_FALSE(d.isVisible());
}

// The file exists, so the message keeps its title but must give the real reason instead of the
// advice about a file that cannot be found.
TEST(StationDialog, DoneWithAFileThatIsNoLogSaysWhatIsWrong) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    const QString notes = t.work("notes.MDB");
    TextFiles::writeBytes(notes, QByteArray(4096, 'x'));
    d.logFilePath->setText(notes);
    d.doneButton->click();
    ASSERT_EQ(t.prompter.titles(), QStringList{"File, Network or Install Error."});
    EXPECT_FALSE(t.prompter.texts()[0].contains("Unable to find")) << t.prompter.texts()[0].toStdString();
    EXPECT_TRUE(t.prompter.texts()[0].contains("not a database")) << t.prompter.texts()[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.cancelButton->isVisible());
}

TEST(StationDialog, DoneWithAReadOnlyLogOpensItAndWarns) {
    StationApp t;
    StationDialog& d = t.dialog();
    ASSERT_TRUE(QFile::setPermissions(t.logFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    d.logFilePath->setText(t.logFile);
    // The checks are folded into one exit code, 0 for success, because expectations that fail
    // inside a child process would not be counted in this one.
    const int code = runInChild({.keepPermissions = true}, [&] {
        d.doneButton->click();
        const QStringList titles = t.prompter.titles();
        const bool warned = titles.size() == 1 && t.prompter.texts()[0].contains("can only be read");
        return warned && t.app->sharedLog.LogConnection().isOpen() && d.isHidden() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// The log is opened directly so that there is something to close. cancel() is called as a method
// because its button stays hidden until a Done has failed.
TEST(StationDialog, CancelClosesTheLogAndEndsTheProgram) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    ASSERT_TRUE(t.app->sharedLog.open(t.logFile, t.clock));
    d.cancel();
    EXPECT_FALSE(t.app->sharedLog.LogConnection().isOpen());
    EXPECT_TRUE(t.app->ended());
    EXPECT_FALSE(d.isVisible());
}

TEST(StationDialog, HelpShowsTheHelpPageAndReturnsToDone) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    QStringList played;
    // The driver takes the place of the user in front of a modal dialog: it notes which one was
    // shown and hides it, so that the call returns.
    t.app->modalDriver = [&](QDialog& shown) {
        played << shown.objectName();
        shown.hide();
    };
    // The main window answers the request with the help page, as its station setup connects it.
    QObject::connect(&d, &StationDialog::helpRequested, [&] { t.app->showModalOnce<HelpPage>(); });
    d.callSign->setFocus();
    d.help();
    EXPECT_EQ(played, QStringList{"Form5"});
    // The page must be unloaded once it closes, and the focus must end on Done although it started
    // in the call sign.
    EXPECT_EQ(t.app->loaded<HelpPage>(), nullptr);
    EXPECT_EQ(focused(), d.doneButton);
}

// An empty optional plays a cancelled file chooser: the old path stays, one beep sounds and the
// focus does not move. A chosen path, blanks included, replaces the old one and moves the focus to
// Done.
TEST(StationDialog, BrowseFillsThePathOrBeepsWhenCancelled) {
    struct Case {
        std::optional<QString> chosen;
        const char* path;
        int beeps;
    };
    for (Case c :
         {Case{std::nullopt, "/old/TarnelLog.MDB", 1}, Case{"/srv/Log 2.MDB", "/srv/Log 2.MDB", 0}}) {
        StationApp t;
        t.app->prefs.LogFilePath = "/old/TarnelLog.MDB";
        StationDialog& d = t.shownDialog();
        d.callSign->setFocus();
        t.prompter.files.push_back(c.chosen);
        d.browseButton->click();

        ASSERT_EQ(t.prompter.fileRequests.size(), 1u);
        EXPECT_EQ(t.prompter.fileRequests[0].filter, "(*.MDB)|*.MDB|(All Files)|*.*");
        // The chooser gets no starting path even though the box already holds one.
        EXPECT_EQ(t.prompter.fileRequests[0].initialPath, "");
        EXPECT_EQ(d.logFilePath->text(), c.path);
        EXPECT_EQ(t.prompter.beeps(), c.beeps);
        EXPECT_EQ(focused(), c.chosen ? static_cast<QWidget*>(d.doneButton) : d.callSign);
        EXPECT_TRUE(t.prompter.titles().isEmpty());
    }
}

// QDialog normally closes on Esc, so the key is sent both to a field and to the dialog itself.
// close() returning false shows that the dialog refuses the close event.
TEST(StationDialog, NeitherEscNorTheCloseBoxEndsIt) {
    StationApp t;
    StationDialog& d = t.shownDialog();
    d.callSign->setFocus();
    QTest::keyClick(d.callSign, Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(t.app->ended());
}
