// The rig window's settings: "RigCntrl.txt", the type list's defaults and the values rig control
// starts with.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/App.h"
#include "rig/PegasusFiles.h"
#include "rig/RigWindow.h"
#include "rig/RigWindowOptions.h"

void RigWindow::loadSettings() {
    RigSettings file = settings_;
    file.RigType = app_.prefs.RigType;
    const RigSettingsLoad load = loadRigSettings(app_.folders.workFile(kRigSettingsFile), file);
    settings_ = file;
    app_.prefs.RigType = file.RigType;
    if (!load.complete()) return;

    convertToHexBox->setChecked(file.convertToHex);
    useFrequencyBox->setChecked(file.useFrequency);
    switch (file.modeBy) {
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
    readFrequencyCommand->setText(file.readFrequencyCommand);
    readModeCommand->setText(file.readModeCommand);
    // A type of no row (a damaged file, a later version's type) leaves the list unselected.
    typeList->setCurrentRow(-1);
    for (int row = 0; row < typeList->count(); ++row)
        if (typeList->item(row)->text() == file.RigType) typeList->setCurrentRow(row);
    if (file.RigType == QLatin1String("Other")) convertToHexBox->setEnabled(true);
    if (file.RigType == QLatin1String("Icom")) icomNote->show();

    // A port of no button leaves every serial button as designed.
    if (file.RigCommPort < 1 || file.RigCommPort > int(commPortOptions.size())) return;
    commPortOptions[file.RigCommPort - 1]->setChecked(true);
    showValue(baudOptions, kBaudOptions, file.baudRate());
    showValue(parityOptions, kParityOptions, file.RigParity);
    showValue(dataBitsOptions, kDataBitsOptions, file.RigDataBits);
    showValue(stopBitsOptions, kStopBitsOptions, file.RigStopBits);
    showValue(powerOptions, kPowerOptions, file.RigPower);
    showValue(pollRateOptions, kPollRateOptions, file.RigPollRate);
}

void RigWindow::applyChosenType() {
    if (loadingSettings_) return;
    stopRigControl();
    const QListWidgetItem* chosen = typeList->currentItem();
    if (!chosen) return;
    app_.prefs.RigType = chosen->text();

    const RigDefaults& defaults = rigTypeRow(chosen->text()).defaults;
    // An empty default leaves that setting as it was.
    if (!defaults.baud.isEmpty()) showValue(baudOptions, kBaudOptions, defaults.baud);
    if (!defaults.dataBits.isEmpty()) showValue(dataBitsOptions, kDataBitsOptions, defaults.dataBits);
    if (!defaults.stopBits.isEmpty()) showValue(stopBitsOptions, kStopBitsOptions, defaults.stopBits);
    if (!defaults.parity.isEmpty()) showValue(parityOptions, kParityOptions, defaults.parity);
    readFrequencyCommand->setText(defaults.readFrequencyCommand);
    readModeCommand->setText(defaults.readModeCommand);
    convertToHexBox->setChecked(defaults.convertToHex);
    convertToHexBox->setEnabled(defaults.convertToHexChangeable);
    icomNote->setVisible(defaults.showIcomNote);
}

void RigWindow::takeSettingsFromButtons() {
    for (size_t i = 0; i < commPortOptions.size(); ++i)
        if (commPortOptions[i]->isChecked()) settings_.RigCommPort = quint8(i + 1);
    if (const auto baud = chosenValue(baudOptions, kBaudOptions))
        settings_.RigBaud = RigSettings::paddedBaud(*baud);
    if (const auto parity = chosenValue(parityOptions, kParityOptions)) settings_.RigParity = *parity;
    if (const auto dataBits = chosenValue(dataBitsOptions, kDataBitsOptions))
        settings_.RigDataBits = *dataBits;
    if (const auto stopBits = chosenValue(stopBitsOptions, kStopBitsOptions))
        settings_.RigStopBits = *stopBits;
    settings_.RigSettingsText = settings_.serialSettingsText();
    if (const auto power = chosenValue(powerOptions, kPowerOptions)) settings_.RigPower = *power;
    if (const auto rate = chosenValue(pollRateOptions, kPollRateOptions)) settings_.RigPollRate = *rate;
}

RigPortSettings RigWindow::portSettings() const {
    RigPortSettings port;
    port.commPort = settings_.RigCommPort;
    port.settingsText = settings_.RigSettingsText;
    port.power = settings_.RigPower;
    return port;
}

RigPollSettings RigWindow::pollSettings() const {
    RigPollSettings poll;
    poll.rigType = app_.prefs.RigType;
    poll.commands = {settings_.readFrequencyCommand, settings_.readModeCommand};
    poll.convertToHex = convertToHexBox->isChecked();
    poll.convertFromHex = convertFromHexBox->isChecked();
    poll.useFrequency = useFrequencyBox->isChecked();
    poll.modeBy = chosenModeBy();
    poll.pollRate = settings_.RigPollRate;
    poll.pegasusFolder = PegasusFiles::folder(app_.environment().userProfile);
    return poll;
}

ModeBy RigWindow::chosenModeBy() const {
    if (modeUnusedOption->isChecked()) return ModeBy::DontUse;
    if (modeFromFrequencyOption->isChecked()) return ModeBy::Frequency;
    return ModeBy::Rig;
}

void RigWindow::done() {
    if (rigTypeRow(app_.prefs.RigType).model != RigModel::None) Command1_Click();
    if (const Status saved = app_.SavePref(); !saved) {
        sayNotSaved(saved);
        return;
    }
    settings_.RigType = app_.prefs.RigType;
    settings_.convertToHex = convertToHexBox->isChecked();
    settings_.useFrequency = useFrequencyBox->isChecked();
    settings_.modeBy = chosenModeBy();
    if (const Status saved = saveRigSettings(app_.folders.workFile(kRigSettingsFile), settings_); !saved) {
        sayNotSaved(saved);
        return;
    }
    hide();
}

// The window stays open, so the operator can try again.
void RigWindow::sayNotSaved(const Status& status) {
    app_.prompter().message(QStringLiteral("The rig settings could not be saved.  ") + status.description(),
                            QStringLiteral("Unable to save preferences."));
}
