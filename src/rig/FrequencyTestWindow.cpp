/*
 * Builds a small dialog with two independent ways to drive the rig, and hands both to the shared
 * rig object of the application's devices. The constructor creates the controls from a table and
 * connects the two buttons; Form_Load then scales the form and fills in the sample frequency. The
 * upper button turns the raw text into bytes, the lower one turns text into a number. Either does
 * nothing when its text yields no usable value.
 */
#include "rig/FrequencyTestWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "platform/ControlTable.h"
#include "platform/PlainChars.h"
#include "platform/ScreenScaling.h"
#include "rig/FrequencyText.h"
#include "rig/HexText.h"
#include "rig/RigControl.h"

FrequencyTestWindow::FrequencyTestWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 6000, 3780) {
    setObjectName(QStringLiteral("frmFrequencyTest"));
    setWindowTitle(QStringLiteral("Test Change Frequency Function"));

    using enum ControlKind;
    // The control pointers have no value until this call, so everything that uses them stays below
    // it. Positions share the units of the 6000 by 3780 form: a label at 240 that is 5520 wide
    // leaves 240 on the right.
    placeControls(
        layout_, this,
        {
            {commandHelp, "Label1", Label, 240, 240, 5520, 480,
             "Please use the text box below to enter a complete command to send to your radio.  The default "
             "example is the command used for Kenwood radios."},
            {hexHelp, "Label2", Label, 240, 780, 5520, 480,
             "If your radio requires a hexidecimal format, please enter in the format of XX XX XX (using "
             "spaces "
             "between each two digits) and click the Convert to Hex check box below."},
            {rawCommand, "Text1", TextBox, 240, 1380, 3600, 315, "FA00028475000;"},
            {sendRawButton, "Command1", Button, 4080, 1350, 1080, 375, "Send"},
            {rawCommandIsHex, "Check1", CheckBox, 240, 1800, 2400, 255, "Convert to Hex"},
            {tuneHelp, "Label3", Label, 240, 2280, 5520, 720,
             "Most Elecrafts, Icoms, Kenwoods and Yaesus are now supported. For any supported radio, you "
             "should "
             "be able to enter a frequency in Mhz, click send and your radio should switch to the specified "
             "frequency."},
            {frequencyMhz, "Text2", TextBox, 240, 3120, 1800, 315},
            {tuneButton, "Command2", Button, 4080, 3090, 1080, 375, "Send"},
        });
    for (QLabel* label : {commandHelp, hexHelp, tuneHelp}) label->setWordWrap(true);
    // Without this, Enter in a text box of a QDialog would press one of these buttons and
    // transmit.
    for (QPushButton* button : {sendRawButton, tuneButton}) button->setAutoDefault(false);
    layout_.apply();

    connect(sendRawButton, &QPushButton::clicked, this, [this] { sendRawCommand(); });
    connect(tuneButton, &QPushButton::clicked, this, [this] { tuneToFrequency(); });
}

void FrequencyTestWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Label, TextBox, Button, ListView, Option, Frame, ComboBox, ListBox, CheckBox};
    settings.fontStepFirst = true;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
    // The same frequency as in the sample raw command, whose 00028475000 is in Hz. Each load puts
    // it back over whatever the box held.
    frequencyMhz->setText(QStringLiteral("28.475"));
}

void FrequencyTestWindow::sendRawCommand() {
    const QString command = trimSpaces(rawCommand->text());
    // A pair that is not hexadecimal gives no bytes, and nothing goes out.
    const QByteArray bytes = rawCommandIsHex->isChecked() ? SpacedHexToBytes(command) : command.toLatin1();
    if (bytes.isEmpty()) return;
    // Any answer is the poll's to take and show; a closed port is passed over quietly.
    app_.devices().rig().sendCommand(bytes);
}

void FrequencyTestWindow::tuneToFrequency() {
    // Text that is not a number leaves the rig where it is, without a message.
    if (const std::optional<float> mhz = frequencyOf(frequencyMhz->text()))
        app_.devices().rig().ChangeFrequency(*mhz);
}
