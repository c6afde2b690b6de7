/*
 * Lays out the keyer's setup window and passes what the user enters to winkey_, which holds the
 * settings; the controls are then written again from there. Text typed in the boxes, except the
 * port, is passed on at each change, while checking and sending wait until the box loses the
 * focus. The settingsChanged and statusChanged signals bring back what happens later or elsewhere,
 * such as the result of an open, which arrives after the click has returned. The controls must be
 * placed before they are connected, since placing them sets the pointers.
 */
#include "keying/WinKeyWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/KeyerBoxes.h"
#include "keying/WinkeyKeying.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/KeyFilters.h"
#include "platform/PasteAsTyping.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"

namespace {

const QString kClosedText = QStringLiteral("Closed");
const QString kNoVersionText = QStringLiteral("Version #");

// The settings' rows: a caption, the box and what the box means, one every 420 twips.
constexpr double kFirstSettingTop = 1200;
constexpr double kSettingStep = 420;

}  // namespace

WinKeyWindow::WinKeyWindow(App& app)
    : QDialog(nullptr), app_(app), winkey_(app.devices().winkey()), layout_(*this, 7200, 5880) {
    setObjectName(QStringLiteral("frmWinKey"));
    setWindowTitle(QStringLiteral(" WinKey Setup"));
    placeControlsOnGrid();
    connectControls();
}

// Works in three stages: the status lines, then the settings' rows from a table, then the two
// option frames with their contents. The frames must be placed before their options, which take
// them as parents and count positions from the frame's corner.
void WinKeyWindow::placeControlsOnGrid() {
    using enum ControlKind;
    // Texts that only explain; nothing changes them.
    QLabel *statusCaption, *versionCaption, *settingsCaption, *portCaption, *speedCaption, *speedNote,
        *weightCaption, *weightNote, *ratioCaption, *ratioNote, *leadInCaption, *leadInNote, *tailCaption,
        *tailNote;
    placeControls(layout_, this,
                  {
                      {statusCaption, "Label1", Label, 120, 165, 1440, 255, "WinKey Status:"},
                      {openStatus, "lblOpenStatus", Label, 1620, 165, 2880, 255, kClosedText},
                      {openButton, "cmdOpenWinkey", Button, 4800, 120, 1080, 375, "Open"},
                      {closeButton, "cmdCloseWinkey", Button, 6000, 120, 1080, 375, "Close"},
                      {versionCaption, "Label2", Label, 120, 525, 1440, 255, "WinKey Version:"},
                      {versionText, "lblVersion", Label, 1620, 525, 2880, 255, kNoVersionText},
                      {settingsCaption, "Label3", Label, 120, 900, 1440, 255, "Settings:"},
                  });
    // The control pointers are held by reference because they are still unset when the table is
    // built: placing a row fills in the member or local variable that the row names.
    struct Row {
        QLabel*& caption;
        const char* captionName;
        const char* captionText;
        QLineEdit*& box;
        const char* boxName;
        const char* designValue;
        QLabel*& note;
        const char* noteName;
        const char* noteText;
    };
    // The port row has no note, but its reference must still refer to something. Its null noteName
    // makes the loop skip the note, so this pointer stays null.
    QLabel* noPortNote = nullptr;
    const Row rows[] = {
        {portCaption, "Label4", "Com Port:", portNumber, "txtWKComPort", "5", noPortNote, nullptr, nullptr},
        {speedCaption, "Label5", "WPM:", speed, "txtWKWPM", "18", speedNote, "Label6",
         "Up / down arrows from main form change speeds."},
        {weightCaption, "Label7", "Weight:", weight, "txtWeight", "50", weightNote, "Label8",
         "Proportional amount added or subtracted (50 is standard)."},
        {ratioCaption, "Label9", "Ratio:", ratio, "txtRatio", "50", ratioNote, "Label10",
         "Ratio of dits to dahs (Range: 33 - 66)."},
        {leadInCaption, "Label11", "Lead In:", leadIn, "txtLeadIn", "0", leadInNote, "Label12",
         "Lead in time for transmitter (10 ms increments)."},
        {tailCaption, "Label13", "Tail:", tail, "txtTail", "0", tailNote, "Label14",
         "Tail time after keying has stopped (10 ms increments)."},
    };
    double top = kFirstSettingTop;
    // The tops run 1200, 1620, 2040, 2460, 2880 and 3300, so the last box ends at 3300 + 315 =
    // 3615, just above the frames at 3780. A seventh row would start at 3720 and run into them, so
    // the frames, the buttons below and the window's height would have to move with it.
    for (const Row& row : rows) {
        placeControls(layout_, this,
                      {{row.caption, row.captionName, Label, 120, top + 45, 1080, 255, row.captionText},
                       {row.box, row.boxName, TextBox, 1260, top, 600, 315, row.designValue}});
        if (row.noteName)
            placeControls(layout_, this,
                          {{row.note, row.noteName, Label, 1980, top + 45, 5100, 255, row.noteText}});
        top += kSettingStep;
    }
    placeControls(layout_, this,
                  {
                      {keyerModeFrame, "Frame1", Frame, 120, 3780, 3360, 1380, "Keyer Mode"},
                      {pinFrame, "Frame2", Frame, 3600, 3780, 3480, 1380, "Pin 5 Configuration"},
                      {testButton, "Command3", Button, 120, 5340, 1200, 375, "Test"},
                      {stopButton, "cmdStop", Button, 1440, 5340, 1200, 375, "Stop"},
                      {doneButton, "cmdDone", Button, 5880, 5340, 1200, 375, "&Done"},
                  });
    placeControls(layout_, keyerModeFrame,
                  {
                      {bugOption, "optBug", Option, 120, 300, 3000, 255, "Bug Keyer"},
                      {iambicAOption, "optIambicA", Option, 120, 570, 3000, 255, "Iambic A"},
                      {iambicBOption, "optIambicB", Option, 120, 840, 3000, 255, "Iambic B"},
                      {ultimaticOption, "optUltimatic", Option, 120, 1110, 3000, 255, "Ultimatic"},
                  });
    placeControls(layout_, pinFrame,
                  {
                      {keyOnPin5Option, "optKey5Out3Off", Option, 120, 300, 3240, 255, "P5 Key Out, P3 Off"},
                      {keyOnPin3Option, "optKey5Off3Out", Option, 120, 570, 3240, 255, "P5 Off, P3 Key Out"},
                      {toneOption, "optTone", Option, 120, 840, 3240, 255, "Tone"},
                      {pttOption, "optPTT", Option, 120, 1110, 3240, 255, "PTT"},
                  });
    // These two are what shows until settings are loaded, and they stay checked if the loaded
    // bytes match no option. They stand for mode byte 0 and pin byte 6.
    iambicBOption->setChecked(true);
    toneOption->setChecked(true);
    // Enter in a box must not press a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    layout_.apply();
}

// The bytes serve both ways: a click sends the byte and showSettings() looks for it. The match is
// on the whole byte, so a stored 17 checks nothing, although it differs from Iambic A's 16 by one
// bit.
WinKeyWindow::OptionBytes WinKeyWindow::keyerModeOptions() const {
    return {{{bugOption, 48}, {iambicAOption, 16}, {iambicBOption, 0}, {ultimaticOption, 32}}};
}

// Like the mode bytes, these are compared whole, and each must stay different from the others, or
// showSettings() would check the wrong option for one of them.
WinKeyWindow::OptionBytes WinKeyWindow::pinOptions() const {
    return {{{keyOnPin5Option, 8}, {keyOnPin3Option, 4}, {toneOption, 6}, {pttOption, 5}}};
}

// Must run once, after the controls exist; a second call would connect the signals twice and so
// send each choice twice.
void WinKeyWindow::connectControls() {
    for (QLineEdit* box : {portNumber, speed, weight, ratio, leadIn, tail}) {
        PasteAsTyping::install(box);
        KeyAdapter::of(box).onKeyPress(digitOrBackspace);
    }
    // The leave handlers below take no text: they judge what the settings hold. The text therefore
    // has to be passed on while it is typed, or leaving a box would check the old value.
    connect(speed, &QLineEdit::textChanged, &winkey_, &WinkeyKeying::setSpeed);
    connect(weight, &QLineEdit::textChanged, &winkey_, &WinkeyKeying::setWeight);
    connect(ratio, &QLineEdit::textChanged, &winkey_, &WinkeyKeying::setRatio);
    connect(leadIn, &QLineEdit::textChanged, &winkey_, &WinkeyKeying::setLeadIn);
    connect(tail, &QLineEdit::textChanged, &winkey_, &WinkeyKeying::setTail);
    // The port has no textChanged connection. Its text is handed over here, and what portLeft()
    // makes of it goes back into the box; nothing is sent to the keyer.
    FocusEvents::onLostFocus(portNumber,
                             [this] { portNumber->setText(winkey_.portLeft(portNumber->text())); });
    FocusEvents::onLostFocus(speed, [this] { leaveBox(&WinkeyKeying::speedLeft); });
    FocusEvents::onLostFocus(weight, [this] { leaveBox(&WinkeyKeying::weightLeft); });
    FocusEvents::onLostFocus(ratio, [this] { leaveBox(&WinkeyKeying::ratioLeft); });
    // Lead-in and tail go to the keyer together in one command, so they share a handler; the flag
    // tells which of the two boxes was left and is to be corrected.
    FocusEvents::onLostFocus(leadIn, [this] {
        winkey_.leadTailLeft(true);
        showSettings();
    });
    FocusEvents::onLostFocus(tail, [this] {
        winkey_.leadTailLeft(false);
        showSettings();
    });

    // A choice made while the keyer is open comes back through settingsChanged to showSettings(),
    // which checks the option again. setChecked() does not emit clicked, so that does not send the
    // byte a second time.
    for (const auto& [option, mode] : keyerModeOptions())
        connect(option, &QRadioButton::clicked, this, [this, mode] { winkey_.chooseKeyerMode(mode); });
    for (const auto& [option, config] : pinOptions())
        connect(option, &QRadioButton::clicked, this, [this, config] { winkey_.choosePinConfig(config); });

    connect(openButton, &QPushButton::clicked, &winkey_, &WinkeyKeying::open);
    connect(closeButton, &QPushButton::clicked, &winkey_, &WinkeyKeying::close);
    connect(testButton, &QPushButton::clicked, this, [this] { test(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });

    // These also cover changes not started in this window: an open asked for by the transmitter, a
    // lost port or a keyer that stopped answering.
    connect(&winkey_, &WinkeyKeying::settingsChanged, this, &WinKeyWindow::showSettings);
    connect(&winkey_, &WinkeyKeying::statusChanged, this, &WinKeyWindow::showStatus);
}

void WinKeyWindow::Form_Load() {
    const ScreenTwips screen = layout_.screen();
    ScreenScaling::ScaleFormToSize(layout_, screen.width, screen.height, kGridWidth, kGridHeight, false, 1.0,
                                   QStringLiteral("Arial"), app_.prompter());
    // The CW speed passed here counts at the first read alone; later calls return at once, so
    // reopening the window keeps the edits made since.
    winkey_.readSettings(app_.devices().cwKeying().settings().speed);
    // Needed although reading emits settingsChanged: on later loads nothing is read and no signal
    // comes.
    showSettings();
    showStatus();
}

// Writes the controls from the settings, replacing what a box shows with the stored, possibly
// corrected, text. Checking an option here sends nothing to the keyer.
void WinKeyWindow::showSettings() {
    const WinkeySettings& s = winkey_.settings();
    showInBox(portNumber, QString::number(s.WkComPort));
    showInBox(speed, s.speed);
    showInBox(weight, s.weight);
    showInBox(ratio, s.ratio);
    showInBox(leadIn, s.leadIn);
    showInBox(tail, s.tail);
    // A byte of no option leaves the option shown as it is.
    for (const auto& [option, config] : pinOptions())
        if (config == s.WkPinConfig) option->setChecked(true);
    for (const auto& [option, mode] : keyerModeOptions())
        if (mode == s.WkModeByte) option->setChecked(true);
}

void WinKeyWindow::showStatus() {
    openStatus->setText(winkey_.statusText());
    versionText->setText(winkey_.isOpen() ? QStringLiteral("Version # ") + QString::number(winkey_.version())
                                          : kNoVersionText);
    // The status can change while the window is hidden, and Form_Load() calls this too; the focus
    // is moved just when there is a window on screen to move it in.
    if (isVisible()) doneButton->setFocus();
}

// The handler named by the pointer corrects the text inside the settings and returns nothing, so
// the settings have to be shown again for the box to get the corrected text.
void WinKeyWindow::leaveBox(void (WinkeyKeying::*leave)()) {
    (winkey_.*leave)();
    showSettings();
}

// The text joins the transmitter's buffer, as other appended text does, instead of going straight
// to the keyer.
void WinKeyWindow::test() {
    winkey_.append(QStringLiteral("VVV TEST DE ") + app_.prefs.StationCall);
    doneButton->setFocus();
}

// Text can wait in two places: in the keyer, emptied first, and in the program's own buffer. With
// the first call alone, what still waits here could go out afterwards.
void WinKeyWindow::stop() {
    winkey_.wk_clearbuf();
    winkey_.clearBuffer();
    doneButton->setFocus();
}

// The window goes away even when the save fails, and the message follows once it is hidden. Saving
// does not alter the settings, so they stay in force for this run.
void WinKeyWindow::done() {
    const Status saved = winkey_.saveSettings();
    hide();
    if (!saved)
        app_.prompter().message(
            QStringLiteral("The WinKey settings could not be saved.  ") + saved.description(),
            QStringLiteral("Unable to save WinKey settings."));
}
