/*
 * Builds the rig setup dialog and links it both ways with the application's RigControl. Operator
 * actions go from a control's signal straight into a RigControl setter, and the rig's settings,
 * state and replies come back through its signals into the show methods. Since filling a control
 * can fire the same signal as an edit, showingSettings_ marks the times when the window itself is
 * writing, and the handlers at risk then do nothing. The constructor creates and connects the
 * controls; Form_Load must follow to fill the type list and show the current settings.
 */
#include "rig/RigWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/App.h"
#include "app/StationDevices.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/ScreenScaling.h"
#include "rig/FrequencyTestWindow.h"
#include "rig/RigWindowOptions.h"

namespace {

// Shown in place of a reading while the rig is started but has not answered, and again after the
// mode source changes.
const QString kNoResponse = QStringLiteral("No Response");

// The buttons of a frame one under the other.
template <size_t N>
void placeOptionColumn(TwipForm& layout, QGroupBox* frame, std::array<QRadioButton*, N>& options,
                       const OptionValue (&values)[N], double width) {
    // Buttons stand 300 units apart from 270 down, so the ninth baud button starts at 270 + 300 *
    // 8 = 2670 and ends at 2925, inside its frame of 3060. N is deduced from both arrays, so a
    // button group and a value table of different lengths do not compile.
    for (size_t i = 0; i < N; ++i)
        placeControls(layout, frame,
                      {{options[i], values[i].objectName, ControlKind::Option, 120, 270 + 300.0 * double(i),
                        width, 255, QLatin1String(values[i].caption)}});
}

}  // namespace

// The order matters: the control pointers have no value until placeControlsOnGrid has run, and
// connectControls and the show methods called through followRig use them.
RigWindow::RigWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 9120, 6600) {
    setObjectName(QStringLiteral("RigControlfrm"));
    setWindowTitle(QStringLiteral(" Rig Interface Setup"));
    placeControlsOnGrid();
    layout_.apply();
    connectControls();
    followRig();
}

void RigWindow::placeControlsOnGrid() {
    using enum ControlKind;
    // The frames come first because the option buttons below are placed inside them and need their
    // pointers already set.
    placeControls(layout_, this,
                  {
                      {typeCaption, "Label1", Label, 120, 120, 2520, 255, "Select Rig:"},
                      {typeList, "List1", ListBox, 120, 400, 2520, 2880},
                      {baudFrame, "Frame1", Frame, 2760, 120, 1200, 3060, "Baud Rate (k):"},
                      {parityFrame, "Frame2", Frame, 4080, 120, 1320, 1140, "Parity:"},
                      {dataBitsFrame, "Frame3", Frame, 4080, 1380, 1320, 840, "Data Bits:"},
                      {stopBitsFrame, "Frame4", Frame, 4080, 2340, 1320, 840, "Stop Bits:"},
                      {commPortFrame, "Frame5", Frame, 5520, 120, 1560, 1800, "Comm Port:"},
                      {powerFrame, "Frame6", Frame, 5520, 2040, 1560, 1140, "Connection Power:"},
                      {pollRateFrame, "Frame7", Frame, 7200, 120, 1680, 1500, "Radio Polling Rate:"},
                      {modeByFrame, "Frame8", Frame, 7200, 1740, 1680, 1140, "Mode by:"},
                  });
    placeOptionColumn(layout_, baudFrame, baudOptions, kBaudOptions, 960);
    placeOptionColumn(layout_, parityFrame, parityOptions, kParityOptions, 1080);
    placeOptionColumn(layout_, dataBitsFrame, dataBitsOptions, kDataBitsOptions, 1080);
    placeOptionColumn(layout_, stopBitsFrame, stopBitsOptions, kStopBitsOptions, 1080);
    placeOptionColumn(layout_, powerFrame, powerOptions, kPowerOptions, 1320);
    placeOptionColumn(layout_, pollRateFrame, pollRateOptions, kPollRateOptions, 1440);
    // Ten ports in two columns of five, filled downwards. For i = 7 the column is 7 / 5 = 1 and
    // the row 7 % 5 = 2, giving left 840 and top 870. The object name counts from 0 and the
    // caption from 1, so that button is "optComm(7)" with the caption 8.
    for (size_t i = 0; i < commPortOptions.size(); ++i) {
        // Held in a variable because constData points into it, and the bytes must outlive the
        // placeControls call.
        const QByteArray name = QStringLiteral("optComm(%1)").arg(i).toLatin1();
        placeControls(layout_, commPortFrame,
                      {{commPortOptions[i], name.constData(), Option, 120 + 720.0 * double(i / 5),
                        270 + 300.0 * double(i % 5), 600, 255, QString::number(i + 1)}});
    }
    // These three share one frame as parent, which makes them exclusive among themselves and
    // independent of the other groups.
    placeControls(layout_, modeByFrame,
                  {
                      {modeFromRigOption, "OptRig", Option, 120, 270, 1440, 255, "Rig"},
                      {modeFromFrequencyOption, "OptFreq", Option, 120, 570, 1440, 255, "Frequency"},
                      {modeUnusedOption, "OptDont", Option, 120, 870, 1440, 255, "Don't Use"},
                  });
    placeControls(
        layout_, this,
        {
            {useFrequencyBox, "chkFrequency", CheckBox, 7200, 3000, 1800, 255, "Use Frequency"},
            {convertToHexBox, "chkConvToHex", CheckBox, 7200, 3300, 1800, 255, "Convert to Hex"},
            {convertFromHexBox, "ChkConvHex", CheckBox, 7200, 3600, 1800, 255, "Convert from Hex"},
            {readFrequencyCaption, "Label3", Label, 2760, 3345, 2280, 255, "String to read frequency:"},
            {readFrequencyCommand, "txtFreq", TextBox, 5100, 3300, 1980, 315},
            {readModeCaption, "Label4", Label, 2760, 3765, 2280, 255, "String to read mode:"},
            {readModeCommand, "txtMode", TextBox, 5100, 3720, 1980, 315},
            {frequencyCaption, "Label5", Label, 2760, 4260, 1000, 255, "Frequency:"},
            {polledFrequency, "lblFreq", Label, 3780, 4260, 1560, 255},
            {modeCaption, "Label6", Label, 2760, 4620, 1000, 255, "Mode:"},
            {polledMode, "lblMode", Label, 3780, 4620, 1560, 255},
            {modeHint, "Label7", Label, 5400, 4620, 1800, 255, "Should be PH or CW"},
            {pollingNote, "Label2", Label, 7200, 4260, 1680, 255, "Polling Rig"},
            {unprocessedCaption, "Label8", Label, 2760, 4980, 2400, 255, "Unprocessed data returned:"},
            {copyButton, "Command4", Button, 5280, 4920, 3600, 315, "Copy unprocessed data to clipboard"},
            {unprocessedData, "lblUnProcess", Label, 2760, 5280, 6120, 480},
            {testButton, "Command1", Button, 2760, 5940, 1080, 375, "Test"},
            {endTestButton, "Command2", Button, 3960, 5940, 1080, 375, "End Test"},
            {changeFrequencyButton, "Command3", Button, 5160, 5940, 1560, 375, "Change Frequency"},
            {doneButton, "cmdDone", Button, 7800, 5940, 1080, 375, "&Done"},
            {icomNote, "Label10", Label, 120, 3360, 2520, 1020,
             "Icom radio users will have to replace the 64 in the string with the ID for your particular "
             "radio.  Please check your Icom user's manual for details."},
            {settingsHelp, "Label11", Label, 120, 4440, 2520, 720,
             "Choose your rig and its port.  The rig's usual settings are filled in for you."},
            {testHelp, "Label12", Label, 120, 5220, 2520, 720,
             "Test polls the rig and shows its answers.  Done saves and polls."},
            {otherRigHelp, "Label13", Label, 120, 6000, 2520, 540,
             "Another rig: choose Other and type its read commands."},
        });
    // These labels hold more text than fits on one line of their width.
    for (QLabel* label : {icomNote, settingsHelp, testHelp, otherRigHelp, unprocessedData})
        label->setWordWrap(true);
    // What the rig sends is shown as it came, never read as markup.
    for (QLabel* label : {polledFrequency, polledMode, unprocessedData}) label->setTextFormat(Qt::PlainText);
    unprocessedData->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    unprocessedData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in one of the
    // command boxes would then press a button, such as Test, in the middle of an edit.
    for (QPushButton* button : {testButton, endTestButton, changeFrequencyButton, copyButton, doneButton})
        button->setAutoDefault(false);
}

void RigWindow::connectControls() {
    // Fires for changes made by code as well as by the operator, hence the guard; without it,
    // showing the stored type would choose it again and bring in its defaults. The current item is
    // null when no row is selected, as after setCurrentRow(-1).
    connect(typeList, &QListWidget::currentRowChanged, this, [this] {
        if (showingSettings_) return;
        if (const QListWidgetItem* chosen = typeList->currentItem()) rigControl().chooseType(chosen->text());
    });
    // A changed serial setting takes effect at the next start.
    const auto takeOnClick = [this](QRadioButton* option) {
        // The clicked signal comes from the operator and not from setChecked, so no guard is
        // needed here. Each click sends the whole set of serial choices, not just the button's own
        // value.
        connect(option, &QRadioButton::clicked, this,
                [this] { rigControl().setSerialChoices(serialButtons()); });
    };
    for (QRadioButton* option : baudOptions) takeOnClick(option);
    for (QRadioButton* option : parityOptions) takeOnClick(option);
    for (QRadioButton* option : dataBitsOptions) takeOnClick(option);
    for (QRadioButton* option : stopBitsOptions) takeOnClick(option);
    for (QRadioButton* option : commPortOptions) takeOnClick(option);
    for (QRadioButton* option : powerOptions) takeOnClick(option);
    for (QRadioButton* option : pollRateOptions) takeOnClick(option);
    const std::pair<QRadioButton*, ModeBy> modeChoices[] = {{modeFromRigOption, ModeBy::Rig},
                                                            {modeFromFrequencyOption, ModeBy::Frequency},
                                                            {modeUnusedOption, ModeBy::DontUse}};
    for (const auto& [option, modeBy] : modeChoices) {
        // The mode on display was read under the former choice, so it is replaced before the new
        // one takes effect. The handler captures its own copy of modeBy, because the array is gone
        // once connectControls returns.
        connect(option, &QRadioButton::clicked, this, [this, modeBy] {
            polledMode->setText(kNoResponse);
            rigControl().setModeBy(modeBy);
        });
    }
    // Unlike clicked, toggled is also emitted when showSettings calls setChecked, so this handler
    // and the next two check the flag.
    connect(useFrequencyBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showingSettings_) rigControl().setUseFrequency(on);
    });
    connect(convertToHexBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showingSettings_) rigControl().setConvertToHex(on);
    });
    connect(convertFromHexBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showingSettings_) rigControl().setConvertFromHex(on);
    });
    // Each keystroke goes to the rig at once. Since setText also emits textChanged, the flag keeps
    // showSettings from writing back what it has just read.
    connect(readFrequencyCommand, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showingSettings_) rigControl().setReadFrequencyCommand(text);
    });
    connect(readModeCommand, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showingSettings_) rigControl().setReadModeCommand(text);
    });
    // The operator is about to edit a command the poll is sending.
    FocusEvents::onGotFocus(readFrequencyCommand, [this] { rigControl().stop(); });
    FocusEvents::onGotFocus(readModeCommand, [this] { rigControl().stop(); });

    // Test starts rig control with the settings as they stand and saves nothing; saving is left to
    // Done.
    connect(testButton, &QPushButton::clicked, this, [this] { rigControl().start(); });
    connect(endTestButton, &QPushButton::clicked, this, [this] { rigControl().stop(); });
    connect(changeFrequencyButton, &QPushButton::clicked, this, [this] { openFrequencyTest(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { copyUnprocessedData(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
}

// The connections last as long as both objects do, so the window keeps following the rig while
// hidden. Changes made elsewhere in the program reach the controls the same way.
void RigWindow::followRig() {
    RigControl& rig = rigControl();
    connect(&rig, &RigControl::settingsChanged, this, &RigWindow::showSettings);
    connect(&rig, &RigControl::stateChanged, this, &RigWindow::showState);
    connect(&rig, &RigControl::displayChanged, this, &RigWindow::showReply);
}

RigControl& RigWindow::rigControl() {
    return app_.devices().rig();
}

// The types must be listed before the settings are shown, because showSettings finds the chosen
// type by comparing the list's texts. Call it once per window: the rows are appended without
// clearing the list.
void RigWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    {
        // Covers any row change that filling the list sets off, which would otherwise choose a rig
        // type before the stored one is loaded. The block ends the cover before loadSettings runs.
        const QScopedValueRollback showing(showingSettings_, true);
        for (const RigTypeRow& row : RigTypeTable()) typeList->addItem(row.name);
    }
    rigControl().loadSettings();
    // Called directly, so the first display does not depend on a signal from the rig.
    showSettings();
    showState(rigControl().state());
}

void RigWindow::showState(RigControl::State state) {
    using enum RigControl::State;
    // Stopping wipes all three readings, so no old frequency stays on view as if it were current.
    if (state == Stopped) {
        polledMode->clear();
        polledFrequency->clear();
        unprocessedData->clear();
    } else {
        // Until the rig answers; a port that did not open leaves it said.
        polledMode->setText(kNoResponse);
        polledFrequency->setText(kNoResponse);
    }
    // End Test and the polling note need the Running state itself; any other state, even one that
    // is not Stopped, disables the button and hides the note.
    endTestButton->setEnabled(state == Running);
    pollingNote->setVisible(state == Running);
}

// Replies that arrive while the window is hidden are dropped. An empty frequency keeps the last
// one shown, whereas an empty mode or empty unprocessed data clears its label: after "14.025" and
// "CW", a reply with neither leaves "14.025" and a blank mode.
void RigWindow::showReply(const RigDisplay& display) {
    if (!isVisible()) return;
    if (!display.frequency.isEmpty()) polledFrequency->setText(display.frequency);
    polledMode->setText(display.mode);
    unprocessedData->setText(display.unprocessed);
}

// Tuning does nothing while the poll is off, so the test window would appear dead; the operator is
// told to start polling instead.
void RigWindow::openFrequencyTest() {
    if (rigControl().isPolling()) {
        app_.showModalOnce<FrequencyTestWindow>();
        return;
    }
    app_.prompter().message(
        QStringLiteral("You must be polling your rig to test this function.  Please select your rig type "
                       "and click the Test command button."),
        QStringLiteral("You must be polling your rig to test this function."), MsgButtons::Ok,
        MsgIcon::Information);
}

void RigWindow::copyUnprocessedData() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Takes the label's text, so what is copied is the latest reply shown, or an empty text once
    // the rig has stopped.
    clipboard->setText(unprocessedData->text());
    // Moves the focus off the copy button, so that the next press of the space bar closes the
    // window through Done.
    doneButton->setFocus();
}
