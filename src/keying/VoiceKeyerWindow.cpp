/*
 * Builds the voice keyer's dialog and ties its boxes to the one keyer the application holds. Edits
 * flow through textChanged and toggled straight into the keyer, so there is no separate copy to
 * apply or cancel. In the other direction showSettings fills the boxes from the keyer, when the
 * form loads and whenever the keyer signals settingsChanged. Leaving the port or the pause box
 * does more than store text: it tidies the entry, and for the port it also opens it. Controls have
 * to be placed before they are connected.
 */
#include "keying/VoiceKeyerWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwSettingBoxes.h"
#include "keying/KeyerBoxes.h"
#include "keying/VoiceKeyer.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/PasteAsTyping.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"

namespace {

constexpr double kFirstMessageTop = 480;
constexpr double kMessageStep = 420;
constexpr double kRightColumn = 6480;

// The printer address box: double quotes never get in, letters become capitals ("&h378" reads "&H378").
void printerAddressKey(int& KeyAscii) {
    // The quote is cleared before the capitals step, which then gets 0 in its place.
    if (KeyAscii == '"') KeyAscii = 0;
    CwSettingBoxes::CapCW(KeyAscii);
}

}  // namespace

VoiceKeyerWindow::VoiceKeyerWindow(App& app)
    : QDialog(nullptr), app_(app), keyer_(app.devices().voiceKeyer()), layout_(*this, 9480, 6840) {
    setObjectName(QStringLiteral("PhoneFrm"));
    setWindowTitle(QStringLiteral("Phone Wave Selections"));
    // Done is the way to close it: it writes the settings.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The texts and the RTS choice set while placing are only starting values. No signal is
    // connected yet, so they do not overwrite what the keyer already holds.
    placeControlsOnGrid();
    connectControls();
}

void VoiceKeyerWindow::placeControlsOnGrid() {
    using enum ControlKind;
    placeMessageBoxes(layout_, this, messages,
                      {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}, 600,
                      kFirstMessageTop, kMessageStep, 4560);
    for (size_t i = 0; i < messages.size(); ++i) {
        // The row of F9, i = 8, starts at 480 + 8 * 420 = 3840, which keeps it above the setup
        // text at 4440.
        const double top = kFirstMessageTop + kMessageStep * double(i);
        // The two names are kept in variables because constData() points into them and must stay
        // valid until placeControls has run. Browse buttons are numbered from 2, as Command1 is
        // Done: F1 has Command2 and F9 has Command10.
        const QByteArray captionName = QStringLiteral("Label%1").arg(i + 1).toLatin1();
        const QByteArray browseName = QStringLiteral("Command%1").arg(i + 2).toLatin1();
        QLabel* keyCaption = nullptr;
        placeControls(layout_, this,
                      {{keyCaption, captionName.constData(), Label, 120, top + 45, 420, 255,
                        QStringLiteral("F%1").arg(i + 1)},
                       {browseButtons[i], browseName.constData(), Button, 5280, top, 960, 315, "Browse"}});
    }

    // Texts that only explain; nothing changes them.
    QLabel *portCaption, *addressCaption, *repeatPauseCaption, *testCaption, *setupCaption, *setupHelp,
        *useCaption, *useHelp, *caution, *modeNote;
    placeControls(layout_, this,
                  {
                      {portCaption, "Label10", Label, kRightColumn, 240, 2760, 255, "PTT Port (0 for none):"},
                      {portNumber, "Text10", TextBox, kRightColumn, 480, 840, 315, "0"},
                      {lineFrame, "Frame1", Frame, kRightColumn, 900, 2760, 1260, "PTT Line"},
                  });
    // The options are children of the frame, so their positions count from its corner, and Qt lets
    // only one radio button of the same parent be checked at a time.
    placeControls(layout_, lineFrame,
                  {
                      {rtsOption, "Option1", Option, 120, 300, 2400, 255, "RTS"},
                      {dtrOption, "Option2", Option, 120, 600, 2400, 255, "DTR"},
                      {parallelOption, "Option3", Option, 120, 900, 2400, 255, "Parallel"},
                  });
    placeControls(
        layout_, this,
        {
            {addressCaption, "Label11", Label, kRightColumn, 2280, 2760, 255, "Printer Port Address:"},
            {printerPortAddress, "Text11", TextBox, kRightColumn, 2520, 1200, 315, "&H378"},
            {repeatPauseCaption, "Label12", Label, 7440, 3045, 1800, 255, "Loop (Sec)"},
            {repeatPause, "txtPHLoop", TextBox, kRightColumn, 3000, 840, 315, "0"},
            {testButton, "Command11", Button, kRightColumn, 3480, 1200, 375, "Test"},
            {testCaption, "Label13", Label, 7800, 3540, 1560, 255, "Plays F1 Command"},
            {stopButton, "Command12", Button, kRightColumn, 3960, 1200, 375, "Stop"},
            {doneButton, "Command1", Button, 8040, 3960, 1200, 375, "Done"},
            {setupCaption, "Label14", Label, 120, 4440, 1200, 255, "Setup:"},
            {setupHelp, "Label15", Label, 120, 4680, 9240, 660,
             "Record each message as a wave file and choose it with Browse.  Feed the sound card's line "
             "output to the transceiver's microphone or accessory input at a low level.  Key the "
             "transmitter by hand or by its voice control (port 0), by the RTS or DTR line of a serial "
             "port, or by the printer port."},
            {useCaption, "Label16", Label, 120, 5400, 1200, 255, "To Use:"},
            {useHelp, "Label17", Label, 120, 5640, 9240, 420,
             "In phone mode F1 to F9 on the main form play their messages and Esc stops one.  With a loop "
             "time above 0, F1 repeats until a key is pressed on the main form."},
            {caution, "Label18", Label, 120, 6120, 9240, 255, "Caution, RF feedback can damage your PC!"},
            {modeNote, "Label19", Label, 120, 6420, 9240, 255,
             "From the main form click Settings, Transmit, Select Mode, Phone."},
        });
    for (QLabel* paragraph : {setupHelp, useHelp}) paragraph->setWordWrap(true);
    rtsOption->setChecked(true);
    // Shown again by test() when the F1 repeat is running.
    stopButton->hide();
    // Enter in a box must not press a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    layout_.apply();
}

// The one table that pairs options with lines, used both to store a choice and to show it, so a
// new line needs its entry only here.
std::array<std::pair<QRadioButton*, PushToTalkLine>, 3> VoiceKeyerWindow::lineOptions() const {
    return {{{rtsOption, PushToTalkLine::Rts},
             {dtrOption, PushToTalkLine::Dtr},
             {parallelOption, PushToTalkLine::PrinterPort}}};
}

void VoiceKeyerWindow::connectControls() {
    // The lambdas below capture this reference by reference, which binds them to the keyer itself
    // and not to the local name, so they still work after this method has returned.
    VoiceKeyer& keyer = keyer_;
    for (size_t i = 0; i < messages.size(); ++i) {
        connect(browseButtons[i], &QPushButton::clicked, this, [this, i] { browse(i); });
        connect(messages[i], &QLineEdit::textChanged, this,
                [&keyer, i](const QString& text) { keyer.setMessage(i, text); });
    }
    connect(portNumber, &QLineEdit::textChanged, &keyer, &VoiceKeyer::setPortNumber);
    for (const auto& [option, line] : lineOptions())
        connect(option, &QRadioButton::toggled, this, [&keyer, line](bool chosen) {
            // A change of choice fires toggled twice, once for the option switched off and once
            // for the one switched on; only the latter sets the line.
            if (chosen) keyer.setLine(line);
        });
    connect(printerPortAddress, &QLineEdit::textChanged, &keyer, &VoiceKeyer::setPrinterPortAddress);
    connect(repeatPause, &QLineEdit::textChanged, &keyer, &VoiceKeyer::setRepeatPause);

    FocusEvents::onGotFocus(portNumber, [this] { portNumber->selectAll(); });
    FocusEvents::onLostFocus(portNumber, [this] { portNumberLeft(); });
    KeyAdapter::of(printerPortAddress).onKeyPress(printerAddressKey);
    PasteAsTyping::install(repeatPause);
    KeyAdapter::of(repeatPause).onKeyPress(CwSettingBoxes::repeatPauseKey);
    // The keyer may replace the typed pause, so the box is filled again from the settings: 75 is
    // above 60 seconds and comes back as 0.
    FocusEvents::onLostFocus(repeatPause, [this] {
        keyer_.repeatPauseLeft();
        showInBox(repeatPause, keyer_.settings().repeatPause);
    });
    connect(testButton, &QPushButton::clicked, this, [this] { test(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    connect(&keyer_, &VoiceKeyer::settingsChanged, this, &VoiceKeyerWindow::showSettings);
}

// Scaling changes the form's measurements, so the layout is applied again after it. The settings
// are shown here as well because the keyer may have read them before this window was there to get
// the signal.
void VoiceKeyerWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
    showSettings();
}

void VoiceKeyerWindow::showSettings() {
    const VoiceKeyerSetup& s = keyer_.settings();
    for (size_t i = 0; i < messages.size(); ++i) showInBox(messages[i], s.messages[i]);
    showInBox(portNumber, s.portNumber);
    // Checking an option fires toggled only if it was not checked before, and setLine then
    // receives the line already stored, so showing the settings does not change them.
    for (const auto& [option, line] : lineOptions())
        if (line == s.line) option->setChecked(true);
    showInBox(repeatPause, s.repeatPause);
    showInBox(printerPortAddress, s.printerPortAddress);
}

void VoiceKeyerWindow::browse(size_t message) {
    const std::optional<QString> path =
        app_.prompter().openFile({QString(), QStringLiteral("(*.wav)|*.wav"), QString(), false});
    // With no file chosen, the message keeps its present one and the focus does not move.
    if (!path) {
        app_.prompter().beep();
        return;
    }
    // setText fires textChanged, which hands the path to the keyer; no further call is needed.
    messages[message]->setText(*path);
    doneButton->setFocus();
}

// The order matters: setting the tidied text passes it to the keyer through textChanged, and
// OpenPhonePort then reads the number from the keyer's settings. The status can be dropped because
// a failure is also signalled by portFailed.
void VoiceKeyerWindow::portNumberLeft() {
    portNumber->setText(CwSettingBoxes::numberOrZero(portNumber->text()));
    keyer_.OpenPhonePort();
}

// Goes through FKeyPhone just as the repeat does, so it keys push-to-talk and really transmits
// where a line is set up. Whether the repeat runs is known only after that call, so Stop is shown
// last.
void VoiceKeyerWindow::test() {
    int f1 = Vk::F1;
    keyer_.FKeyPhone(f1);
    doneButton->setFocus();
    if (keyer_.PhoneLoopOn()) stopButton->show();
}

// Ends only the repeat. A message now playing runs to its end, and the keyer's watch then releases
// push-to-talk.
void VoiceKeyerWindow::stop() {
    keyer_.stopRepeat();
    stopButton->hide();
}

// The window is hidden even when saving fails; the keyer still holds the settings, so they stay in
// use for this run.
void VoiceKeyerWindow::done() {
    hide();
    if (const Status saved = keyer_.saveSettings(); !saved)
        app_.prompter().message(
            QStringLiteral("The voice keyer settings could not be saved.  ") + saved.description(),
            QStringLiteral("Unable to save voice keyer settings."));
}
