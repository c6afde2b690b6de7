/*
 * Loads the keying windows in a test app and checks their controls, starting texts and fonts, then
 * works the keying options and the speed steps. The first test is one large table: each row names
 * a window, a function that loads it and the controls to find by object name, and a single loop
 * checks them all. A new app is made for every row, so that a window or setting touched in one row
 * cannot colour the next. Some starting values pass between windows, as when the WinKey setup
 * takes over the speed of the CW window, so changing one default may need changes in several rows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "app/StationDevices.h"
#include "keying/CodePracticeWindow.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/CwStringsPanel.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/VoicePromptsWindow.h"
#include "keying/WinKeyWindow.h"
#include "keying/WinkeyKeying.h"
#include "support/TestApp.h"

namespace {

using Reach = QWidget& (*)(App&);
// Gives windows of different classes one function type, so that a plain pointer in a table can say
// which window to load.
template <class W>
QWidget& reachAs(App& app) {
    return app.reach<W>();
}

// Describes one control as it should be found. The kind is a Qt class name, compared with
// inherits(), so a base class name would match too.
struct Control {
    QString name;
    const char* kind;
    const char* text;  // the design text; nullptr when the control has none to check
};

// Covers the run of boxes named Text1, Text2 and so on, both ends included, each expected to start
// empty.
std::vector<Control> messageBoxes(int from, int to) {
    std::vector<Control> boxes;
    for (int i = from; i <= to; ++i) boxes.push_back({QStringLiteral("Text%1").arg(i), "QLineEdit", ""});
    return boxes;
}

// Lets a table row join the message boxes and its own controls in one expression. The left list is
// a copy, so appending to it changes neither operand.
std::vector<Control> operator+(std::vector<Control> a, const std::vector<Control>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the visible text whatever the control's class, since Qt has no common call for it. The
// button branch covers push buttons, radio buttons and check boxes alike through their base class.
// For other classes, such as QPlainTextEdit, the result is empty, so their rows carry a null text
// and skip the comparison.
QString textOf(const QObject* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    return {};
}

}  // namespace

TEST(KeyingWindows, LoadHiddenWithTheirNamedControlsAndDesignValues) {
    struct Case {
        const char* window;
        Reach reach;
        const char* caption;
        std::vector<Control> controls;
    };
    // The texts include the "&" that marks a shortcut letter, because the text of a button returns
    // it unchanged. A name with a number in brackets, such as "Label1(11)", is one plain object
    // name, not an index into a list.
    const std::vector<Case> cases = {
        {"PhoneFrm", reachAs<VoiceKeyerWindow>, "Phone Wave Selections",
         messageBoxes(1, 9) + std::vector<Control>{{"Text10", "QLineEdit", "0"},
                                                   {"Text11", "QLineEdit", "&H378"},
                                                   {"Option1", "QRadioButton", "RTS"},
                                                   {"Option2", "QRadioButton", "DTR"},
                                                   {"Option3", "QRadioButton", "Parallel"},
                                                   {"txtPHLoop", "QLineEdit", "0"},
                                                   {"Frame1", "QGroupBox", "PTT Line"},
                                                   {"Command1", "QPushButton", "Done"},
                                                   {"Command2", "QPushButton", "Browse"},
                                                   {"Command10", "QPushButton", "Browse"},
                                                   {"Command11", "QPushButton", "Test"},
                                                   {"Command12", "QPushButton", "Stop"}}},
        {"CWFrm", reachAs<CwKeyerWindow>, "CW String Selections",
         messageBoxes(1, 9) +
             std::vector<Control>{{"Text10", "QLineEdit", "0"},
                                  {"Text11", "QLineEdit", "13"},
                                  {"Text12", "QLineEdit", ""},
                                  {"Text13", "QLineEdit", ""},
                                  {"Text14", "QLineEdit", "&H378"},
                                  {"txtSpace", "QLineEdit", "0"},
                                  {"Check1", "QCheckBox", "Display CW text on main form (NA for WinKey)."},
                                  {"txtCWLoop", "QLineEdit", "0"},
                                  {"Option1", "QRadioButton", "RTS"},
                                  {"Option2", "QRadioButton", "DTR"},
                                  {"Option3", "QRadioButton", "Printer"},
                                  {"Option4", "QRadioButton", "None"},
                                  {"Option5", "QRadioButton", "WinKey"},
                                  {"Frame1", "QGroupBox", "Keying Options"},
                                  {"Command1", "QPushButton", "Done"},
                                  {"Command2", "QPushButton", "Faster"},
                                  {"Command3", "QPushButton", "Slower"},
                                  {"Command4", "QPushButton", "&Test"},
                                  {"Command5", "QPushButton", "Less"},
                                  {"Command6", "QPushButton", "More"},
                                  {"Command7", "QPushButton", "Send Code Practice"},
                                  {"Label23", "QLabel", "Sending!"},
                                  {"Frame2", "QGroupBox", nullptr},
                                  {"optTimer", "QRadioButton", "Timer"},
                                  {"OptSleep", "QRadioButton", "Sleep"},
                                  {"optLoop", "QRadioButton", "Loop"},
                                  {"lblLoop", "QLabel", "Loop Delay"},
                                  {"txtLoop", "QLineEdit", "0"},
                                  {"cmdLoopFaster", "QPushButton", "F"},
                                  {"cmdLoopSlower", "QPushButton", "S"},
                                  {"cmdConfWinkey", "QPushButton", "Configure Winkey"}}},
        // The WinKey window starts from the CW window's speed, and without WK.txt on port 0.
        {"frmWinKey",
         reachAs<WinKeyWindow>,
         " WinKey Setup",
         {{"txtWKWPM", "QLineEdit", "13"},
          {"txtWKComPort", "QLineEdit", "0"},
          {"txtWeight", "QLineEdit", "50"},
          {"txtRatio", "QLineEdit", "50"},
          {"txtLeadIn", "QLineEdit", "0"},
          {"txtTail", "QLineEdit", "0"},
          {"lblOpenStatus", "QLabel", "Closed"},
          {"lblVersion", "QLabel", "Version #"},
          {"optBug", "QRadioButton", "Bug Keyer"},
          {"optIambicA", "QRadioButton", "Iambic A"},
          {"optIambicB", "QRadioButton", "Iambic B"},
          {"optUltimatic", "QRadioButton", "Ultimatic"},
          {"optKey5Out3Off", "QRadioButton", "P5 Key Out, P3 Off"},
          {"optKey5Off3Out", "QRadioButton", "P5 Off, P3 Key Out"},
          {"optTone", "QRadioButton", "Tone"},
          {"optPTT", "QRadioButton", "PTT"},
          {"cmdOpenWinkey", "QPushButton", "Open"},
          {"cmdCloseWinkey", "QPushButton", "Close"},
          {"Command3", "QPushButton", "Test"},
          {"cmdStop", "QPushButton", "Stop"},
          {"cmdDone", "QPushButton", "&Done"}}},
        {"BlindFrm",
         reachAs<VoicePromptsWindow>,
         "Voice Navigation Settings",
         {{"Frame1", "QGroupBox", "Choose your preferred option:"},
          {"Option1", "QRadioButton", "Off"},
          {"Option2", "QRadioButton", "Call Only"},
          {"Option3", "QRadioButton", "All Data Fields"},
          {"Command1", "QPushButton", "Done"}}},
        {"frmCWStrings",
         reachAs<CwStringsPanel>,
         "CW Strings",
         {{"Label1(0)", "QLabel", "F1"},
          {"Label1(11)", "QLabel", "F12"},
          {"lblCWString(11)", "QLabel", "Keyboard"},
          {"Label2", "QLabel", "Press Ctrl W to Show this form."},
          {"Command1", "QPushButton", "Done"}}},
        {"frmCodePractice",
         reachAs<CodePracticeWindow>,
         "On the Air Code Practice",
         {{"Text3", "QLineEdit", "10"},
          {"Text4", "QLineEdit", "5"},
          {"Option1", "QRadioButton", "Letters Only"},
          {"Option2", "QRadioButton", "All"},
          {"Frame1", "QGroupBox", "Include:"},
          {"Command2", "QPushButton", "&Generate Random Characters"},
          {"Command1", "QPushButton", "&Paste from Clipboard"},
          {"Text1", "QPlainTextEdit", nullptr},
          {"Command6", "QPushButton", "&Clear"},
          {"Text2", "QPlainTextEdit", nullptr},
          {"Command5", "QPushButton", "Cl&ear"},
          {"Command3", "QPushButton", "&Send"},
          {"Command4", "QPushButton", "S&top"},
          {"Text5", "QLineEdit", ""},
          {"Label8", "QLabel", "13"},
          {"Command7", "QPushButton", "&Faster"},
          {"Command8", "QPushButton", "S&lower"}}},
    };
    for (const Case& c : cases) {
        // Made inside the loop so that each window loads into a fresh app. Only windows that the
        // tested one reaches by itself can have an influence on it.
        TestApp t;
        QWidget& window = c.reach(*t.app);
        EXPECT_EQ(window.objectName(), c.window);
        if (c.caption) {
            EXPECT_EQ(window.windowTitle(), c.caption) << c.window;
        }
        // Reaching a window loads it without showing it, so texts can be set and read before the
        // user sees anything.
        EXPECT_FALSE(window.isVisible()) << c.window;
        for (const Control& control : c.controls) {
            // The search goes through all levels below the window, so a control inside a frame is
            // found just like one placed directly on it.
            const QObject* found = window.findChild<QObject*>(control.name);
            // This one is an ASSERT since the next lines use the pointer; a missing name ends the
            // whole test, while a wrong kind or text lets the remaining controls be checked.
            ASSERT_NE(found, nullptr) << c.window << "." << control.name.toStdString();
            EXPECT_TRUE(found->inherits(control.kind)) << c.window << "." << control.name.toStdString();
            if (control.text) {
                EXPECT_EQ(textOf(found), control.text) << c.window << "." << control.name.toStdString();
            }
        }
        // Loading must not ask or tell the user anything, even though the settings may have no
        // file to come from.
        EXPECT_TRUE(t.prompter.shown.empty()) << c.window;
    }
}

TEST(KeyingDevices, TheKeyersTimersAreNamedForWhatTheyDo) {
    struct Case {
        const char* timer;
        const char* kind;
        QObject* (*device)(App&);
    };
    // The lambdas name QObject* as their result because the devices have different classes, and
    // they capture nothing, so they convert to the plain function pointer of the table.
    for (const Case& c : {
             Case{"playbackWatch", "QTimer",
                  [](App& app) -> QObject* { return &app.devices().voiceKeyer(); }},
             Case{"f1Repeat", "MessageRepeat",
                  [](App& app) -> QObject* { return &app.devices().voiceKeyer(); }},
             Case{"f1Repeat", "MessageRepeat",
                  [](App& app) -> QObject* { return &app.devices().cwKeying(); }},
         }) {
        TestApp t;
        // The search starts at the device, not at the app: the voice keyer and the CW keying each
        // have a repeat timer of the same name, and a wider search could find the wrong one.
        const QObject* found = c.device(*t.app)->findChild<QObject*>(c.timer);
        ASSERT_NE(found, nullptr) << c.timer;
        EXPECT_TRUE(found->inherits(c.kind)) << c.timer;
    }
}

TEST(KeyingWindows, ControlFontsFollowTheScreenWhenTheWindowLoads) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Both factors are 1 on a screen of 640 by 480, since 640 x 15 = 9600 and 480 x 15 = 7200.
    // They are computed from the real screen, so the test holds on any display.
    const double rw = screen.width() * 15.0 / 9600, rh = screen.height() * 15.0 / 7200;
    struct Case {
        const char* control;
        Reach reach;
        double factor;
        const char* family;  // nullptr: not changed
    };
    // The first two windows look at the width only and stop at 1.5; the WinKey window takes the
    // smaller factor of width and height with no such limit. A screen of 1920 by 1080 gives 3 and
    // 2.25, so the sizes are 8.25 x 1.5 = 12.375 points in the first two and 8.25 x 2.25 = 18.5625
    // in the third.
    for (const Case& c : {Case{"Text1", reachAs<VoiceKeyerWindow>, std::min(rw, 1.5), nullptr},
                          Case{"Text11", reachAs<CwKeyerWindow>, std::min(rw, 1.5), nullptr},
                          Case{"txtWKWPM", reachAs<WinKeyWindow>, std::min(rw, rh), "Arial"}}) {
        TestApp t;
        const QFont font = c.reach(*t.app).findChild<QWidget*>(c.control)->font();
        // The base size is 8.25 points. The comparison allows a small difference, as point sizes
        // are floating-point values and may be rounded on the way.
        EXPECT_NEAR(font.pointSizeF(), 8.25 * c.factor, 0.01) << c.control;
        if (c.family) {
            EXPECT_EQ(font.family(), c.family) << c.control;
        }
    }
}

TEST(CwKeyerWindow, EachKeyingOptionSetsTheKeyerType) {
    struct Case {
        const char* option;
        int keyerType;
        bool winKey;
    };
    for (Case c : {Case{"Option1", 1, false}, Case{"Option2", 2, false}, Case{"Option3", 3, false},
                   Case{"Option4", 0, false}, Case{"Option5", 5, true}}) {
        TestApp t;
        // A number that no option stands for, so that each case has to change it. Starting from 0,
        // the case of Option4 would pass even if the click did nothing.
        t.app->keying.KeyerType = Keyer(9);
        CwKeyerWindow& cw = t.app->reach<CwKeyerWindow>();
        // Set before the click, because choosing WinKey is the moment at which the speed is handed
        // over.
        cw.speed->setText(QStringLiteral("27"));
        // A click goes through the same signals as the user's own, which setting the keyer type
        // directly would not.
        cw.findChild<QRadioButton*>(c.option)->click();
        EXPECT_EQ(int(t.app->keying.KeyerType), c.keyerType) << c.option;
        // The window is never shown here, so isVisible() would be false for every option.
        // isVisibleTo() asks whether the button would appear if the window did.
        EXPECT_EQ(cw.configureWinKeyButton->isVisibleTo(&cw), c.winKey) << c.option;
        // WinKey reads the keyer's settings, which start from the CW speed; no window loads for it.
        EXPECT_EQ(t.app->devices().winkey().settings().speed, c.winKey ? "27" : "18") << c.option;
        // Reading the settings must not load the setup window as a side effect.
        EXPECT_EQ(t.app->loaded<WinKeyWindow>(), nullptr) << c.option;
    }
}

TEST(CwKeying, SpeedStepsOneWordPerMinuteWithoutBounds) {
    struct Case {
        const char* before;
        bool up;
        const char* after;
    };
    // The speed is kept as text, and a step parses it, adds or takes one and writes it back.
    // Blanks around a number are accepted and vanish: " 20 " becomes "21". A text that is no
    // number, the empty one included, stays exactly as it was instead of counting as 0. Neither
    // zero nor two digits is a limit: "0" steps down to "-1" and "99" up to "100".
    for (Case c : {Case{"13", true, "14"}, Case{"13", false, "12"}, Case{"0", false, "-1"},
                   Case{"99", true, "100"}, Case{" 20 ", true, "21"}, Case{"abc", true, "abc"},
                   Case{"abc", false, "abc"}, Case{"", true, ""}}) {
        TestApp t;
        CwKeying& cw = t.app->devices().cwKeying();
        // The speed goes in through the keying device itself, so these steps work without the CW
        // window being loaded by the test.
        cw.setSpeed(QLatin1String(c.before));
        c.up ? cw.faster() : cw.slower();
        // Comparing with the stored text, not with a number, also shows that no blanks or decimals
        // are left behind.
        EXPECT_EQ(cw.settings().speed, c.after) << c.before << (c.up ? " up" : " down");
    }
}
