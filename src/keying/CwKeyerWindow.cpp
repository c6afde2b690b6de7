/*
 * Builds the dialog in which the CW settings are seen and changed, and keeps it in step with the
 * keying object that holds them. Controls are placed first and connected afterwards; from then on
 * a change in a box goes to keying_, and its settingsChanged signal brings values changed
 * elsewhere back through showSettings. The window keeps no copy of the settings apart from what
 * its boxes show, and the chosen keyer lives in app_.keying. Test sends by way of keying_, and
 * Done has it write the settings before the window hides.
 */
#include "keying/CwKeyerWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CodePracticeWindow.h"
#include "keying/CwKeying.h"
#include "keying/CwSettingBoxes.h"
#include "keying/CwStringsPanel.h"
#include "keying/KeyerBoxes.h"
#include "keying/KeyingState.h"
#include "keying/WinKeyWindow.h"
#include "logging/EntryLine.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/Numbers.h"
#include "platform/PasteAsTyping.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"

namespace {

// The message rows, one every 360 twips from the top of the F1 box; F12 (keyboard CW) closes the column.
constexpr double kFirstMessageTop = 660;
constexpr double kMessageStep = 360;

}  // namespace

// The controls have to exist before connectControls, which dereferences them. Placing them first
// also means that the starting texts and check marks set there reach no handler, so building the
// window leaves the keying's settings alone.
CwKeyerWindow::CwKeyerWindow(App& app)
    : QDialog(nullptr), app_(app), keying_(app.devices().cwKeying()), layout_(*this, 9360, 7200) {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW String Selections"));
    placeControlsOnGrid();
    connectControls();
}

// Lays out the upper part in three columns of twips on the 9360 wide form: 240 to 4860 for the
// messages, 5040 to 7200 for keyer and speed, 7440 to 9120 for timing and buttons, which leaves
// 240 free at the right. placeControls fills in the pointer that heads each row, so a frame must
// be placed before it can serve as parent to its own controls.
void CwKeyerWindow::placeControlsOnGrid() {
    using enum ControlKind;
    // The names run in F-key order and skip Text10, Text11 and Text14, which are the port, speed
    // and printer address boxes. A name's place in this list is the index used for messages and
    // for the keying's own texts, so the order must stay.
    placeMessageBoxes(
        layout_, this, messages,
        {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text12", "Text13"},
        780, kFirstMessageTop, kMessageStep, 4080);
    constexpr const char* kKeyCaptions[] = {"Label1", "Label2", "Label3", "Label4",  "Label5",  "Label6",
                                            "Label7", "Label8", "Label9", "Label10", "Label11", "Label12"};
    // Twelve captions stand beside eleven boxes, since F12 has only the text "Keyboard". Each sits
    // 45 twips below the top of its row: F3, at row 2, comes to 660 + 45 + 720 = 1425, against a
    // box at 1380.
    for (int row = 0; row < 12; ++row) {
        QLabel* keyCaption = nullptr;
        placeControls(layout_, this,
                      {{keyCaption, kKeyCaptions[row], Label, 240, kFirstMessageTop + 45 + kMessageStep * row,
                        480, 255, QStringLiteral("F%1").arg(row + 1)}});
    }

    // Texts that only explain; nothing changes them.
    QLabel *keyboardCaption, *speedCaption, *wordSpaceCaption, *repeatPauseCaption, *serialCaption,
        *parallelCaption, *prosignsCaption, *prosigns, *wildcards, *portNote, *setupCaption, *useCaption,
        *cwModeNote, *arrowsNote, *connectHelp, *portHelp, *testHelp, *keysHelp;
    // The local pointers hold nothing until this call sets them; apart from the ones that get word
    // wrap further down, they only fill their place in a row. keyingFrame comes out of this call
    // ready to be the parent in the next one.
    placeControls(
        layout_, this,
        {
            {wildcards, "Label22", Label, 240, 120, 4620, 450,
             "Wildcards are $ for Call, * for RST  and # for Number (where applicable)."},
            {keyboardCaption, "Label13", Label, 780, kFirstMessageTop + 45 + kMessageStep * 11, 1500, 255,
             "Keyboard"},
            {echoOnMainWindow, "Check1", CheckBox, 240, 5040, 4620, 255,
             "Display CW text on main form (NA for WinKey)."},
            {prosignsCaption, "Label20", Label, 240, 5400, 900, 255, "Prosigns"},
            {prosigns, "Label21", Label, 1140, 5400, 3720, 255,
             "AR  [      SK  ]      KN  ;      CL  \\      BT  ="},
            {setupCaption, "Label25", Label, 240, 5700, 4620, 255, "Setup:"},
            {connectHelp, "Label29", Label, 240, 5940, 4620, 450,
             "Connect the keying interface to a serial or printer port and choose the line it keys: RTS, "
             "DTR or Printer."},
            {portHelp, "Label30", Label, 240, 6450, 4620, 450,
             "Port: a valid COM port, or 0 for none.  Printer port: its hexadecimal address, &H378 on most "
             "systems for LPT1."},
            {keyingFrame, "Frame1", Frame, 5040, 120, 2160, 2760, "Keying Options"},
        });
    // Positions here count from the frame's own corner, not the window's. Sharing this parent also
    // makes the five radio buttons one exclusive group in Qt, apart from the three timing options
    // in timingFrame.
    placeControls(layout_, keyingFrame,
                  {
                      {rtsOption, "Option1", Option, 120, 300, 900, 255, "RTS"},
                      {dtrOption, "Option2", Option, 120, 600, 900, 255, "DTR"},
                      {printerOption, "Option3", Option, 120, 900, 900, 255, "Printer"},
                      {noKeyerOption, "Option4", Option, 120, 1200, 900, 255, "None"},
                      {winKeyOption, "Option5", Option, 120, 1500, 900, 255, "WinKey"},
                      {serialCaption, "Label17", Label, 1140, 300, 900, 255, "Serial"},
                      {portNumber, "Text10", TextBox, 1140, 560, 840, 315, "0"},
                      {parallelCaption, "Label18", Label, 1140, 960, 900, 255, "Parallel"},
                      {printerPortAddress, "Text14", TextBox, 1140, 1220, 840, 315, "&H378"},
                      {portNote, "Label24", Label, 120, 1740, 1920, 900,
                       "Make sure you select the specific port that the interface is attached to."},
                  });
    placeControls(
        layout_, this,
        {
            {speed, "Text11", TextBox, 5040, 3000, 600, 315, "13"},
            {speedCaption, "Label14", Label, 5700, 3045, 1500, 255, "WPM"},
            {fasterButton, "Command2", Button, 5040, 3390, 1020, 375, "Faster"},
            {slowerButton, "Command3", Button, 6180, 3390, 1020, 375, "Slower"},
            {wordSpace, "txtSpace", TextBox, 5040, 3900, 600, 315, "0"},
            {wordSpaceCaption, "Label15", Label, 5700, 3945, 1500, 255, "Word Space"},
            {moreSpaceButton, "Command6", Button, 5040, 4290, 1020, 375, "More"},
            {lessSpaceButton, "Command5", Button, 6180, 4290, 1020, 375, "Less"},
            {repeatPause, "txtCWLoop", TextBox, 5040, 4800, 600, 315, "0"},
            {repeatPauseCaption, "Label16", Label, 5700, 4845, 1500, 255, "Loop (Sec)"},
            {useCaption, "Label26", Label, 5040, 5280, 4080, 255, "To Use:"},
            {cwModeNote, "Label27", Label, 5040, 5520, 4080, 255, "You must be in CW mode."},
            {arrowsNote, "Label28", Label, 5040, 5760, 4080, 255,
             "Up / Down arrows on main form change speed."},
            {testHelp, "Label31", Label, 5040, 6060, 4080, 450,
             "Test sends the F9 text.  The program makes no side tone: listen on the rig."},
            {keysHelp, "Label32", Label, 5040, 6540, 4080, 675,
             "F1 to F11 on the main form send their texts; a ! in the string enters the contact.  Word "
             "Space: 0 is standard, -8 is no spacing."},
            {timingFrame, "Frame2", Frame, 7440, 120, 1680, 2760},
        });
    placeControls(layout_, timingFrame,
                  {
                      {timingCaption, "Label19", Label, 120, 240, 1440, 255, "Timing Options: "},
                      {timerOption, "optTimer", Option, 120, 540, 1440, 255, "Timer"},
                      {sleepOption, "OptSleep", Option, 120, 840, 1440, 255, "Sleep"},
                      {loopOption, "optLoop", Option, 120, 1140, 1440, 255, "Loop"},
                      {loopCountCaption, "lblLoop", Label, 120, 1500, 1440, 255, "Loop Delay"},
                      {loopCountBox, "txtLoop", TextBox, 120, 1760, 1440, 315, "0"},
                      {loopFasterButton, "cmdLoopFaster", Button, 120, 2160, 660, 375, "F"},
                      {loopSlowerButton, "cmdLoopSlower", Button, 900, 2160, 660, 375, "S"},
                  });
    placeControls(
        layout_, this,
        {
            {testButton, "Command4", Button, 7440, 3000, 1680, 375, "&Test"},
            {sendingMark, "Label23", Label, 7440, 3420, 1680, 255, "Sending!"},
            {codePracticeButton, "Command7", Button, 7440, 3780, 1680, 375, "Send Code Practice"},
            {configureWinKeyButton, "cmdConfWinkey", Button, 7440, 4260, 1680, 375, "Configure Winkey"},
            {doneButton, "Command1", Button, 7440, 4740, 1680, 375, "Done"},
        });

    // Only these texts have room for more than one line, at 450 twips or more against 255 for the
    // others. Without wrapping, their long sentences would run out of the label at the right.
    for (QLabel* paragraph : {wildcards, connectHelp, portHelp, portNote, testHelp, keysHelp})
        paragraph->setWordWrap(true);
    const QString timingTip = QStringLiteral("Timer is the preferred option on most systems. ");
    timingFrame->setToolTip(timingTip);
    timingCaption->setToolTip(timingTip);
    timerOption->setToolTip(QStringLiteral("Times by Windows System time."));
    sleepOption->setToolTip(QStringLiteral("Times by Windows System time."));
    loopOption->setToolTip(QStringLiteral("Times by a For Next loop."));
    loopCountBox->setToolTip(QStringLiteral("Loops per 60 ms"));
    loopFasterButton->setToolTip(QStringLiteral("Speed up CW"));
    loopSlowerButton->setToolTip(QStringLiteral("Slow Down CW"));

    // A starting state that agrees with itself: no keyer, Timer timing and therefore disabled loop
    // controls. showSettings replaces it with the real settings when the form loads.
    noKeyerOption->setChecked(true);
    timerOption->setChecked(true);
    echoOnMainWindow->setChecked(true);
    for (QWidget* loopControl :
         std::initializer_list<QWidget*>{loopCountBox, loopCountCaption, loopFasterButton, loopSlowerButton})
        loopControl->setEnabled(false);
    sendingMark->hide();
    configureWinKeyButton->hide();  // only the WinKey keyer has settings of its own
    // Enter in a box must not press a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    layout_.apply();
}

// Pairs each button with its keyer in one place, used both for connecting the clicks and for
// showing the current choice, so the two cannot drift apart. The pointers are copied at each call,
// so the controls must have been placed before.
std::array<std::pair<QRadioButton*, Keyer>, 5> CwKeyerWindow::keyerOptions() const {
    return {{{rtsOption, Keyer::SerialRts},
             {dtrOption, Keyer::SerialDtr},
             {printerOption, Keyer::PrinterPort},
             {noKeyerOption, Keyer::None},
             {winKeyOption, Keyer::WinKey}}};
}

// Serves the timing options as keyerOptions serves the keyers. A further mode needs a pair here
// and a larger array size, in the header as well.
std::array<std::pair<QRadioButton*, CwTimingMode>, 3> CwKeyerWindow::timingOptions() const {
    return {{{timerOption, CwTimingMode::Timer},
             {sleepOption, CwTimingMode::Sleep},
             {loopOption, CwTimingMode::Loop}}};
}

// Wires controls and keying in both directions. Text boxes report textChanged, which also fires
// when code sets a new text, so a value put in by a button or a handler takes the same way as a
// typed one.
void CwKeyerWindow::connectControls() {
    // clicked does not fire on setChecked, so showSettings can mark an option without choosing the
    // keyer again and making WinKey read its settings once more.
    for (const auto& [option, keyer] : keyerOptions())
        connect(option, &QRadioButton::clicked, this, [this, keyer] { chooseKeyer(keyer); });
    for (const auto& [option, mode] : timingOptions())
        connect(option, &QRadioButton::clicked, this, [this, mode] { chooseTiming(mode); });

    // The index is copied into each lambda, as the loop variable is gone by the time a text
    // changes.
    for (size_t i = 0; i < messages.size(); ++i) {
        KeyAdapter::of(messages[i]).onKeyPress(CwSettingBoxes::CapCW);
        connect(messages[i], &QLineEdit::textChanged, this,
                [this, i](const QString& text) { keying_.setMessage(i, text); });
    }
    // The filters take the key by reference, so they can alter it. The printer port address is not
    // in this list, and its text passes to the keying as typed.
    const std::pair<QLineEdit*, void (*)(int&)> filtered[] = {{portNumber, CwSettingBoxes::portOrSpeedKey},
                                                              {speed, CwSettingBoxes::portOrSpeedKey},
                                                              {wordSpace, CwSettingBoxes::wordSpaceKey},
                                                              {repeatPause, CwSettingBoxes::repeatPauseKey}};
    for (const auto& [box, filter] : filtered) {
        // Pasted text does not arrive as key presses, so without this it would miss the filter.
        PasteAsTyping::install(box);
        KeyAdapter::of(box).onKeyPress(filter);
    }
    // With the whole number selected on entry, the first key typed replaces it.
    for (QLineEdit* box : {portNumber, speed}) FocusEvents::onGotFocus(box, [box] { box->selectAll(); });

    connect(portNumber, &QLineEdit::textChanged, &keying_, &CwKeying::setPortNumber);
    connect(printerPortAddress, &QLineEdit::textChanged, &keying_, &CwKeying::setPrinterPortAddress);
    connect(speed, &QLineEdit::textChanged, &keying_, &CwKeying::setSpeed);
    // The word space passes through the window's own handler first, because its text may have to
    // be corrected before the keying takes it.
    connect(wordSpace, &QLineEdit::textChanged, this, [this] { wordSpaceChanged(); });
    connect(repeatPause, &QLineEdit::textChanged, &keying_, &CwKeying::setRepeatPause);
    connect(echoOnMainWindow, &QCheckBox::toggled, &keying_, &CwKeying::setEchoOnMainWindow);
    connect(loopCountBox, &QLineEdit::textChanged, this, [this] { loopCountTyped(); });
    // The port is set up only when the box is left: while 12 is being typed the text is 1 for a
    // moment, and that port must not be opened on the way.
    FocusEvents::onLostFocus(portNumber, [this] { portNumberLeft(); });
    // The number is tidied on leaving rather than at each key, since a box emptied for retyping is
    // a normal step. A changed text then reaches the keying through textChanged.
    FocusEvents::onLostFocus(speed, [this] { speed->setText(CwSettingBoxes::numberOrZero(speed->text())); });
    FocusEvents::onLostFocus(wordSpace,
                             [this] { wordSpace->setText(CwSettingBoxes::numberOrZero(wordSpace->text())); });
    // repeatPauseLeft may change the stored pause and sends no signal, so the box is refreshed by
    // hand.
    FocusEvents::onLostFocus(repeatPause, [this] {
        keying_.repeatPauseLeft();
        showInBox(repeatPause, keying_.settings().repeatPause);
    });

    // The speed is stepped inside the keying, which answers with settingsChanged. The word space
    // below is stepped in its box and reaches the keying through textChanged.
    connect(fasterButton, &QPushButton::clicked, &keying_, &CwKeying::faster);
    connect(slowerButton, &QPushButton::clicked, &keying_, &CwKeying::slower);
    connect(moreSpaceButton, &QPushButton::clicked, this, [this] { stepWordSpace(1); });
    connect(lessSpaceButton, &QPushButton::clicked, this, [this] { stepWordSpace(-1); });
    connect(loopFasterButton, &QPushButton::clicked, this, [this] { trimLoopCount(true); });
    connect(loopSlowerButton, &QPushButton::clicked, this, [this] { trimLoopCount(false); });
    connect(testButton, &QPushButton::clicked, this, [this] { test(); });
    connect(codePracticeButton, &QPushButton::clicked, this, [this] { showCodePractice(); });
    connect(configureWinKeyButton, &QPushButton::clicked, this, [this] { showWinKeySettings(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });

    connect(&keying_, &CwKeying::settingsChanged, this, &CwKeyerWindow::showSettings);
    // The end of a send takes the mark away whether or not Test began that send.
    connect(&keying_, &CwKeying::sendEnded, sendingMark, &QLabel::hide);
}

// Scaling works on the layout's form, so the positions have to be applied again after it. The
// settings come last and replace the texts given at placement.
void CwKeyerWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    showSettings();
}

// Brings the controls up to the current settings after a load, a change made outside the boxes or
// a new timing mode. Where a box's text changes, its handler can pass the same value back to the
// keying; setSpeed drops an equal text, which keeps that echo from going out to WinKey a second
// time.
void CwKeyerWindow::showSettings() {
    const CwKeyingSettings& s = keying_.settings();
    for (size_t i = 0; i < messages.size(); ++i) showInBox(messages[i], s.messages[i]);
    showInBox(portNumber, s.portNumber);
    showInBox(printerPortAddress, s.printerPortAddress);
    showInBox(speed, s.speed);
    showInBox(wordSpace, s.wordSpace);
    showInBox(repeatPause, s.repeatPause);
    echoOnMainWindow->setChecked(s.echoOnMainWindow);
    // The keyer is read from the program's shared state rather than from the keying's settings;
    // the sending code reads it there too.
    for (const auto& [option, keyer] : keyerOptions())
        if (keyer == app_.keying.KeyerType) option->setChecked(true);
    // Shown once WinKey has been chosen; nothing hides it again.
    if (app_.keying.KeyerType == Keyer::WinKey) configureWinKeyButton->setVisible(true);
    for (const auto& [option, mode] : timingOptions())
        if (mode == s.timingMode) option->setChecked(true);
    for (QWidget* loopControl :
         std::initializer_list<QWidget*>{loopCountBox, loopCountCaption, loopFasterButton, loopSlowerButton})
        loopControl->setEnabled(s.timingMode == CwTimingMode::Loop);
    showInBox(loopCountBox, CwSettingBoxes::loopCountText(s.loopCount));
}

// The keying sends no signal for a new keyer, so the button for WinKey's settings is shown here as
// well as in showSettings.
void CwKeyerWindow::chooseKeyer(Keyer keyer) {
    keying_.chooseKeyer(keyer);
    if (keyer == Keyer::WinKey) configureWinKeyButton->setVisible(true);
}

// The refresh is needed because choosing Loop with a count of 0 makes the keying measure one, and
// because the loop controls must be enabled or disabled to match the mode.
void CwKeyerWindow::chooseTiming(CwTimingMode mode) {
    keying_.chooseTiming(mode);
    showSettings();
}

// Text that cannot be read as a number leaves the last count in force, so a half-typed entry does
// no harm to the timing.
void CwKeyerWindow::loopCountTyped() {
    if (const std::optional<double> count = toNumber(loopCountBox->text())) keying_.setLoopCount(*count);
}

// The new count travels by setText, textChanged and loopCountTyped to the keying. With no result
// the box stays as it is, and focus goes to Done in either case.
void CwKeyerWindow::trimLoopCount(bool faster) {
    if (const std::optional<QString> trimmed = CwSettingBoxes::trimmedLoopCount(loopCountBox->text(), faster))
        loopCountBox->setText(*trimmed);
    doneButton->setFocus();
}

// The box is put right first: setText updates the keying's port number through textChanged, and
// CWSetup then works from that stored text. In the other order it would try the untidied one.
void CwKeyerWindow::portNumberLeft() {
    portNumber->setText(CwSettingBoxes::numberOrZero(portNumber->text()));
    keying_.CWSetup();
}

// Setting the text in here runs this method again from within setText. That inner call stores the
// corrected text, so the outer one returns instead of storing it a second time.
void CwKeyerWindow::wordSpaceChanged() {
    if (const std::optional<QString> floor = CwSettingBoxes::wordSpaceAtLeastNoSpace(wordSpace->text())) {
        wordSpace->setText(*floor);  // changes the box again, and that change is taken
        return;
    }
    keying_.setWordSpace(wordSpace->text());
}

// Only the box is changed here. wordSpaceChanged then checks and stores the text, so the Less
// button meets the same lower limit as typing does.
void CwKeyerWindow::stepWordSpace(int step) {
    wordSpace->setText(CwSettingBoxes::steppedWordSpace(wordSpace->text(), step));
}

// The mark is shown before sending in case the send ends within FKeyCW itself; shown afterwards,
// it would be left standing.
void CwKeyerWindow::test() {
    sendingMark->show();
    // FKeyCW takes its key by reference, so the code needs a variable. Eight keys on from F1 is
    // F9.
    int f9 = Vk::F1 + 8;
    keying_.FKeyCW(f9);
    if (!keying_.CWSending()) sendingMark->hide();  // nothing to key: the mark goes at once
    if (isVisible()) messages[0]->setFocus();
}

// Once the call for the practice window returns, text still waiting on either path is dropped
// instead of being sent on.
void CwKeyerWindow::showCodePractice() {
    app_.showModalOnce<CodePracticeWindow>();
    keying_.clearBuffer();
}

void CwKeyerWindow::showWinKeySettings() {
    app_.showModal(app_.reach<WinKeyWindow>());
    doneButton->setFocus();
}

// Saves before hiding but reports after it, so the message does not stand over this window. A
// failed save ends here: the settings stay in force in memory, while the strings panel and the
// entry window are left as they are.
void CwKeyerWindow::done() {
    const Status saved = keying_.saveSettings();
    hide();
    if (!saved) {
        app_.prompter().message(QStringLiteral("The CW settings could not be saved.  ") + saved.description(),
                                QStringLiteral("Unable to save CW settings."));
        return;
    }
    // The entry window is activated last, so that the panel just brought up does not keep the
    // keyboard and the operator can go on with the call sign. With no keyer chosen, the panel is
    // not brought up.
    if (app_.keying.KeyerType != Keyer::None) app_.reach<CwStringsPanel>().showMinimized();
    app_.entryLine().callSign->window()->activateWindow();
}
