// The rig window's settings: showing what the rig holds, taking the serial buttons, and Done.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

#include "app/App.h"
#include "rig/RigWindow.h"
#include "rig/RigWindowOptions.h"

namespace {

// Leaves the box alone when it shows the text already, so that typing there keeps its place.
void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

}  // namespace

// Copies every setting into its control under the flag. Without it, the first control to change
// would send its value back to the rig while the others still show old ones. The rollback restores
// the flag's former value on leaving, however the method ends.
void RigWindow::showSettings() {
    const QScopedValueRollback showing(showingSettings_, true);
    const RigChoices& c = rigControl().choices();
    // Stays -1 when the stored type is not in the list, and setCurrentRow(-1) then leaves no type
    // selected.
    int listed = -1;
    for (int row = 0; row < typeList->count(); ++row)
        if (typeList->item(row)->text() == c.listedType) listed = row;
    if (typeList->currentRow() != listed) typeList->setCurrentRow(listed);
    showText(readFrequencyCommand, c.readFrequencyCommand);
    showText(readModeCommand, c.readModeCommand);
    convertToHexBox->setChecked(c.convertToHex);
    convertToHexBox->setEnabled(c.convertToHexChangeable);
    convertFromHexBox->setChecked(c.convertFromHex);
    useFrequencyBox->setChecked(c.useFrequency);
    // Checking one button clears the other two, since they form an exclusive group.
    switch (c.modeBy) {
        case ModeBy::Rig:
            modeFromRigOption->setChecked(true);
            break;
        case ModeBy::Frequency:
            modeFromFrequencyOption->setChecked(true);
            break;
        case ModeBy::DontUse:
            modeUnusedOption->setChecked(true);
            break;
    }
    icomNote->setVisible(c.showIcomNote);

    const RigSerialChoices& serial = c.serial;
    // Ports count from 1 and the array from 0, so port 3 checks element 2. A number outside 1 to
    // 10 has no button and checks nothing.
    if (serial.commPort >= 1 && serial.commPort <= int(commPortOptions.size()))
        commPortOptions[size_t(serial.commPort - 1)]->setChecked(true);
    // A value that matches no button leaves its whole group unchecked, which serialButtons relies
    // on to recognise it.
    showValue(baudOptions, kBaudOptions, serial.baud);
    showValue(parityOptions, kParityOptions, serial.parity);
    showValue(dataBitsOptions, kDataBitsOptions, serial.dataBits);
    showValue(stopBitsOptions, kStopBitsOptions, serial.stopBits);
    showValue(powerOptions, kPowerOptions, serial.power);
    showValue(pollRateOptions, kPollRateOptions, serial.pollRate);
}

// Starts from the rig's own values and overwrites those whose group has a checked button. If the
// stored baud is "300", no baud button is checked; clicking Even then sends parity "E" with the
// baud still "300".
RigSerialChoices RigWindow::serialButtons() {
    RigSerialChoices serial = rigControl().choices().serial;
    for (size_t i = 0; i < commPortOptions.size(); ++i)
        if (commPortOptions[i]->isChecked()) serial.commPort = int(i + 1);
    if (const auto baud = chosenValue(baudOptions, kBaudOptions)) serial.baud = *baud;
    if (const auto parity = chosenValue(parityOptions, kParityOptions)) serial.parity = *parity;
    if (const auto dataBits = chosenValue(dataBitsOptions, kDataBitsOptions)) serial.dataBits = *dataBits;
    if (const auto stopBits = chosenValue(stopBitsOptions, kStopBitsOptions)) serial.stopBits = *stopBits;
    if (const auto power = chosenValue(powerOptions, kPowerOptions)) serial.power = *power;
    if (const auto rate = chosenValue(pollRateOptions, kPollRateOptions)) serial.pollRate = *rate;
    return serial;
}

void RigWindow::done() {
    RigControl& rig = rigControl();
    // A type name that is not in the table counts as None too. In that case the rig is not
    // started, but both saves below still run.
    if (rigTypeRow(app_.prefs.RigType).model != RigModel::None) rig.start();
    // The rig is already started by now, so a failed save leaves it running with the window open.
    // The second save is not tried when the first fails.
    if (const Status saved = app_.SavePref(); !saved) {
        sayNotSaved(saved);
        return;
    }
    if (const Status saved = rig.saveSettings(); !saved) {
        sayNotSaved(saved);
        return;
    }
    // Reached when both saves succeeded; hiding keeps the window and its connections for the next
    // time it is shown.
    hide();
}

// The window stays open, so the operator can try again.
void RigWindow::sayNotSaved(const Status& status) {
    app_.prompter().message(QStringLiteral("The rig settings could not be saved.  ") + status.description(),
                            QStringLiteral("Unable to save preferences."));
}
