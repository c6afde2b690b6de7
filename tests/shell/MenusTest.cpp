/*
 * Triggers the main window's menu actions and checks what each one leads to: a modal or modeless
 * window, a prompt, a changed preference or a written file. Menus builds the application object
 * and the main window, with a driver that takes the place of running modal dialogs, while the
 * scripted prompter in t answers input boxes and records notices. Answers have to be queued before
 * an action is triggered, since the results are checked as soon as trigger() returns. Windows are
 * then looked up by object name, and stored preferences are read back from the file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "keying/CwKeyerWindow.h"
#include "keying/VoiceKeyerWindow.h"
#include "logging/StationPreferences.h"
#include "shell/MainWindow.h"
#include "support/TestApp.h"

namespace {

// A main window without its start-up; modal windows are recorded by name and closed at once.
struct Menus {
    // Declared first so that it is destroyed last: app refers into it and form is built on app.
    TestApp t;
    App& app = *t.app;
    MainWindow form{app};
    QStringList modals;

    Menus() {
        app.prefs.StationCall = "W1AW";
        // The taskbar option can be switched at 100 % only, so tests start from there and set
        // another share themselves where they need one.
        app.prefs.FormSizePercent = 100;
        app.modalDriver = [this](QDialog& d) {
            modals << d.objectName();
            // A keyer window that is still visible would be brought to the front at the next
            // trigger and not run modally, so the dialog is hidden before the driver returns.
            d.hide();
        };
    }
    QString prefsFile() const { return t.work("TarnelPrf.txt"); }
    // Reads the file and not app.prefs, so a test sees what really reached the disk. If the file
    // cannot be read the expectation fails, but the test goes on with default-built preferences.
    StationPreferences saved() const {
        StationPreferences p;
        EXPECT_TRUE(readStationPreferences(prefsFile(), p));
        return p;
    }
};

// The tree as "name caption", submenus indented, separators as "-", greyed items marked "(off)".
void describe(const QList<QAction*>& actions, const QString& indent, QStringList& out) {
    // A submenu writes its own line first and then its items two spaces deeper: mnuCWSetup, inside
    // mnuTransmit, inside mnuOptions, gets four spaces. The "(off)" mark is given to plain items
    // and separators; a greyed submenu would not show it.
    for (QAction* a : actions) {
        if (QMenu* menu = a->menu()) {
            out << indent + menu->objectName() + " " + menu->title();
            describe(menu->actions(), indent + "  ", out);
        } else {
            out << indent + a->objectName() + " " + (a->isSeparator() ? "-" : a->text()) +
                       (a->isEnabled() ? "" : " (off)");
        }
    }
}

// A window still loaded (deleted windows gone first), shown or not.
QWidget* loadedWindow(const QString& name) {
    // Without this, a window already handed to deleteLater() would still be found in the list
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// Hidden and missing windows both give null here; use loadedWindow() where the difference matters.
QWidget* shownWindow(const QString& name) {
    QWidget* w = loadedWindow(name);
    return w && w->isVisible() ? w : nullptr;
}

}  // namespace

TEST(Menus, TheTreeWithItsCaptionsAndOrder) {
    Menus m;
    QStringList tree;
    describe(m.form.menuBar()->actions(), "", tree);
    // The whole tree is compared as one list, so an item added, removed, renamed, greyed or moved
    // fails the test. A new menu item needs its line here at the right place and depth; the "&"
    // that marks the access key is part of the caption.
    const QStringList expected = {
        "mnuFile &File",
        "  mnuNew &New",
        "  mnuOpen Open (off)",
        "  mnuprintrec Print (off)",
        "  mnuDash1 -",
        "  mnuArchive A&rchive Current Log",
        "  mnuLine21 -",
        "  mnuWriteSumm &Write Cabrillo File",
        "  mnuLine -",
        "  mnuHestanLogExport &Export for HestanLog Import (off)",
        "  mnuADIF Export &ADIF",
        "  mnuDash2 -",
        "  mnuCombine &Combine or Restore from Backup",
        "  mnuDash3 -",
        "  mnuCopyListtoClipboard Copy &Listed Items to Clipboard",
        "  mnuLine22 -",
        "  mnuExit E&xit",
        "mnuOptions &Options",
        "  mnuTransmit &Transmit",
        "    mnuCWSetup &CW Setup",
        "    mnuPhoneSetup &Phone Setup",
        "  mnuLine9 -",
        "  mnuAppearance &Appearance",
        "    mnuFormSize &Form Size",
        "    mnuTaskbar &Taskbar",
        "  mnuLine7 -",
        "  mnuRefresh &Refresh Rate",
        "  mnuLine6 -",
        "  mnuRigInterface Rig &Interface",
        "  mnuLine8 -",
        "  mnuDXSpottingMain &DX Spotting",
        "    mnuDXSpotting &Configure",
        "    mnuViewSpectrumMap &View Spectrum Map",
        "    mnuSpotDXOnEntry &Spot DX On Entry",
        "  mnuLine10 -",
        "  mnuBlind &Voice Navigation",
        "  mnuLine29 -",
        "  mnuPostContest &Post Contest Mode",
        "mnuSetup &Setup",
        "mnuBand &Band",
        "  mnu160 1&60",
        "  mnu80 &80",
        "  mnu40 &40",
        "  mnu20 &20",
        "  mnu15 1&5",
        "  mnu10 &10",
        "  mnuLine14 -",
        "  mnuPrivileges &Privileges",
        "mnuGraph &Graph",
        "mnuHelp &Help",
    };
    EXPECT_EQ(tree, expected);

    for (QAction* a : m.form.findChildren<QAction*>()) {
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString() << ": no check mark at start";
        // Qt offers a key to action shortcuts before the focused control gets it, so a shortcut
        // set on an action would compete with the form's own key handling.
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    }
}

TEST(Menus, OneShotWindowsAreShownModallyAndUnloaded) {
    struct Case {
        // A pointer to a member of MainMenus, not to an action: the table is written before any
        // window exists, and each round applies the pointer to the menus of its own fresh window.
        QAction* MainMenus::*item;
        const char* window;
    };
    for (Case c :
         {Case{&MainMenus::spectrumMapAction, "SpectrumMap"},
          Case{&MainMenus::privilegesAction, "frmBandPlan"}, Case{&MainMenus::helpAction, "Form5"}}) {
        Menus m;
        (m.form.menus().*c.item)->trigger();
        EXPECT_EQ(m.modals, QStringList{c.window});
        // Being hidden is not enough here: the window has to be gone once its deferred deletion
        // has been delivered.
        EXPECT_EQ(loadedWindow(c.window), nullptr) << c.window;
    }
}

TEST(Menus, DeviceWindowsAreShownModelessAndStayLoaded) {
    struct Case {
        QAction* MainMenus::*item;
        const char* window;
    };
    for (Case c : {Case{&MainMenus::rigInterfaceAction, "RigControlfrm"},
                   Case{&MainMenus::spottingSetupAction, "PacketSpotfrm"},
                   Case{&MainMenus::voiceNavigationAction, "BlindFrm"}}) {
        Menus m;
        (m.form.menus().*c.item)->trigger();
        EXPECT_TRUE(m.modals.isEmpty()) << c.window;
        QWidget* shown = shownWindow(c.window);
        ASSERT_NE(shown, nullptr) << c.window;
        // Hidden as a user would close it, so that the second trigger has to show it again.
        shown->hide();
        (m.form.menus().*c.item)->trigger();
        // The pointers are compared, so a second window of the same name would not pass.
        EXPECT_EQ(shownWindow(c.window), shown) << c.window << ": the same window again";
    }
}

TEST(Menus, KeyerSetupsAreModalAndKeepTheirWindow) {
    struct Case {
        QAction* MainMenus::*item;
        const char* window;
    };
    for (Case c :
         {Case{&MainMenus::cwSetupAction, "CWFrm"}, Case{&MainMenus::phoneSetupAction, "PhoneFrm"}}) {
        Menus m;
        (m.form.menus().*c.item)->trigger();
        (m.form.menus().*c.item)->trigger();
        // Each trigger runs the dialog modally, so the name is recorded twice although one window
        // serves both.
        EXPECT_EQ(m.modals, (QStringList{c.window, c.window}));
        // Looked up with loadedWindow() because the driver has hidden the window: it is loaded but
        // not shown.
        EXPECT_NE(loadedWindow(c.window), nullptr) << c.window;
    }
    // Set a value, close with Done (the driver hides it), open again: the same window with its value.
    Menus m;
    m.form.menus().cwSetupAction->trigger();
    CwKeyerWindow* cw = m.app.loaded<CwKeyerWindow>();
    ASSERT_NE(cw, nullptr);
    cw->messages[0]->setText("CQ TEST");
    m.form.menus().cwSetupAction->trigger();
    EXPECT_EQ(m.app.loaded<CwKeyerWindow>(), cw);
    EXPECT_EQ(cw->messages[0]->text(), "CQ TEST");
}

TEST(Menus, AKeyerWindowAlreadyOpenIsBroughtToTheFront) {
    for (bool phone : {false, true}) {
        Menus m;
        // The two arms have different pointer types; casting one of them to QDialog* gives the
        // conditional a type the other converts to.
        QDialog* window =
            phone ? static_cast<QDialog*>(&m.app.reach<VoiceKeyerWindow>()) : &m.app.reach<CwKeyerWindow>();
        window->show();
        (phone ? m.form.menus().phoneSetupAction : m.form.menus().cwSetupAction)->trigger();
        // An empty list means that the window was not run modally a second time on top of being
        // open.
        EXPECT_TRUE(m.modals.isEmpty());
        EXPECT_TRUE(window->isVisible());
    }
}

TEST(Menus, SpotDxOnEntrySwitchesOnWithItsNoticeAndOffSilently) {
    Menus m;
    m.form.spotArea().spotOnEntryAction->trigger();
    EXPECT_TRUE(m.form.spotArea().spotOnEntryAction->isChecked());
    EXPECT_EQ(m.t.prompter.titles(), QStringList{"Automatic DX Spotting Enabled!"});
    EXPECT_EQ(
        m.t.prompter.texts(),
        QStringList{"Automatic DX spotting when entering a contact has been enabled.  Please be sure to use "
                    "this feature only in 'search and pounce' mode and then turn it off when 'running' a "
                    "frequency.\r\n\r\nTo make sure that this function is disabled when 'running' a "
                    "frequency, it will turn off automatically if two consecutive contacts are spotted with "
                    "the same frequency."});
    // The mark is set only once the notice has been closed.
    m.t.prompter.onShow = [&](const ScriptedPrompter::Shown&) {
        EXPECT_FALSE(m.form.spotArea().spotOnEntryAction->isChecked());
    };
    m.form.spotArea().spotOnEntryAction->trigger();
    EXPECT_FALSE(m.form.spotArea().spotOnEntryAction->isChecked());
    // The prompter keeps all it has shown, so a count that is still 1 means that switching off
    // brought no second notice.
    EXPECT_EQ(m.t.prompter.titles().size(), 1);
    EXPECT_FALSE(QFile::exists(m.prefsFile())) << "the switch is not saved";
}

TEST(Menus, ConfigureWritesThePreferencesEvenWhenNothingChanged) {
    Menus m;
    // The file must not exist beforehand, otherwise reading it back would not show that the
    // trigger wrote it.
    ASSERT_FALSE(QFile::exists(m.prefsFile()));
    m.form.menus().spottingSetupAction->trigger();
    // The call was set in memory by the Menus constructor, so finding it in the file shows that
    // the current preferences were written.
    EXPECT_EQ(m.saved().StationCall, "W1AW");
    EXPECT_TRUE(m.t.prompter.shown.empty());
}

TEST(Menus, FormSizeIsStoredForTheNextStart) {
    struct Case {
        const char* answer;
        int stored;  // -1: refused
    };
    // Answers are limited to 30..100, so 120 is stored as 100 and 10 as 30. Halves go to the even
    // neighbour: 95.5 and 96.5 both give 96. Blanks around a number are ignored, while text and an
    // empty answer are refused.
    for (Case c : {Case{"120", 100}, Case{"10", 30}, Case{"95.5", 96}, Case{"96.5", 96}, Case{" 80 ", 80},
                   Case{"abc", -1}, Case{"", -1}}) {
        Menus m;
        // A share that none of the answers leads to, so that a stored value and an untouched one
        // cannot be mixed up.
        m.app.prefs.FormSizePercent = 90;
        m.t.prompter.inputs.push_back(c.answer);
        // Taken before the trigger, to show at the end that the new share does not resize the
        // running window.
        const QRect before = m.form.geometry();
        m.form.sizeOptions().formSizeAction->trigger();
        ASSERT_EQ(
            m.t.prompter.shown.front().text,
            "Enter the % of the screen you would like the form to cover.  Try between 90 and 100 for best "
            "results.  Values below 75 do not display well.");
        if (c.stored < 0) {
            EXPECT_EQ(m.t.prompter.titles(),
                      (QStringList{"Please enter screen percentage.", "Numeric Values Required"}))
                << c.answer;
            EXPECT_EQ(m.t.prompter.texts().last(), "Please enter only numeric values.");
            EXPECT_EQ(m.app.prefs.FormSizePercent, 90) << c.answer;
            // A refused answer leaves the old share in memory and writes no file.
            EXPECT_FALSE(QFile::exists(m.prefsFile())) << c.answer;
        } else {
            EXPECT_EQ(m.t.prompter.titles(),
                      (QStringList{"Please enter screen percentage.",
                                   "For this setting to take effect please restart this program."}))
                << c.answer;
            EXPECT_EQ(m.t.prompter.texts().last(),
                      "This program must be closed and restarted for this setting to take effect.");
            EXPECT_EQ(m.app.prefs.FormSizePercent, c.stored) << c.answer;
            // Memory and file are checked separately: the running program and the next start have
            // to agree on the share.
            EXPECT_EQ(m.saved().FormSizePercent, c.stored) << c.answer;
        }
        EXPECT_EQ(m.form.geometry(), before) << "the window waits for the next start";
    }
}

TEST(Menus, FormSizeOffersTheCurrentShare) {
    Menus m;
    m.app.prefs.FormSizePercent = 85;
    // No answer is queued, so the prompter gives back the default that the box offers. 85 survives
    // only if the box offered the current share and not a fixed number.
    m.form.sizeOptions().formSizeAction->trigger();
    EXPECT_EQ(m.app.prefs.FormSizePercent, 85) << "the default answer keeps the share";
}

TEST(Menus, TaskbarSwitchesAtFullSizeOnly) {
    Menus m;
    // Puts the form and the check mark in line with the stored option, which has not happened yet
    // because Menus skips the start-up.
    m.form.sizeOptions().TaskbarResize();
    m.form.sizeOptions().taskbarAction->trigger();
    EXPECT_TRUE(m.app.prefs.TaskbarOption);
    EXPECT_TRUE(m.form.sizeOptions().taskbarAction->isChecked());
    EXPECT_TRUE(m.saved().TaskbarOption);
    EXPECT_EQ(m.form.layout().form().Left, 0);
    // With the option on the form takes the work area of the screen; with it off, further down,
    // the full screen width.
    EXPECT_EQ(m.form.layout().form().Width, m.form.layout().screen().workWidth);
    EXPECT_EQ(m.form.layout().form().Height, m.form.layout().screen().workHeight);
    m.form.sizeOptions().taskbarAction->trigger();
    EXPECT_FALSE(m.app.prefs.TaskbarOption);
    EXPECT_FALSE(m.form.sizeOptions().taskbarAction->isChecked());
    EXPECT_FALSE(m.saved().TaskbarOption);
    EXPECT_EQ(m.form.layout().form().Width, m.form.layout().screen().width);
    EXPECT_TRUE(m.t.prompter.shown.empty());

    Menus small;
    small.app.prefs.FormSizePercent = 80;
    small.app.prefs.TaskbarOption = true;
    // Called after the option is set, since it takes the check mark from there; the assertion
    // below makes sure the refusal is tried from the checked state.
    small.form.sizeOptions().TaskbarResize();
    ASSERT_TRUE(small.form.sizeOptions().taskbarAction->isChecked());
    small.form.sizeOptions().taskbarAction->trigger();
    EXPECT_EQ(small.t.prompter.titles(),
              QStringList{"Please set your form size to 100% to use this option."});
    EXPECT_EQ(small.t.prompter.texts(),
              QStringList{"The form size must be set to 100% to use the taskbar display option."});
    EXPECT_TRUE(small.app.prefs.TaskbarOption);
    // trigger() flips the mark of a checkable QAction before its handler runs, so a refusal has to
    // leave the mark matching the option again: both still on, and nothing written.
    EXPECT_TRUE(small.form.sizeOptions().taskbarAction->isChecked());
    EXPECT_FALSE(QFile::exists(small.prefsFile()));
}

TEST(Menus, NewAndArchiveAreWired) {
    Menus m;
    // Queued for the question New asks before it erases the log; the archive step that follows has
    // no answer of its own queued.
    m.t.prompter.inputs.push_back("no");
    m.form.menus().newLogAction->trigger();
    m.form.menus().archiveAction->trigger();
    // Just the first title is compared, as the warning has to come before all else. mid() gives an
    // empty list when nothing was shown, so that case fails the comparison and does not read past
    // the end.
    EXPECT_EQ(m.t.prompter.titles().mid(0, 1),
              QStringList{"WARNING - Your existing log file will be ERASED!"});
    EXPECT_TRUE(m.t.prompter.titles().contains("Archive Information"));
}
