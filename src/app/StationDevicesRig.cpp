// What the rig reports goes to the main window's band selection and to the operator.
#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/BandSelector.h"
#include "logging/EntryLine.h"
#include "rig/RigControl.h"
#include "rig/RigWindow.h"

void StationDevices::connectRig() {
    RigControl& rig = *rig_;
    QObject::connect(&rig, &RigControl::frequencyPolled, &rig,
                     [this](float mhz) { app_.bandSelector().BandFreqConversion(mhz); });
    QObject::connect(&rig, &RigControl::modePolled, &rig,
                     [this](const QString& mode) { app_.bandSelector().ModeSelection(mode); });
    QObject::connect(&rig, &RigControl::tuneFailed, &rig, [this](const QString& description) {
        app_.prompter().message(description, QStringLiteral("Error Changing Frequency"));
    });
    QObject::connect(&rig, &RigControl::modeChangeFailed, &rig, [this](const QString& message) {
        app_.prompter().message(message, QStringLiteral("Error Changing Mode"));
    });
    QObject::connect(&rig, &RigControl::portProblem, &rig, [this] {
        Prompter& prompter = app_.prompter();
        prompter.beep();
        prompter.message(
            QStringLiteral(
                "The comm port that you selected for rig interface is either in use, invalid or the "
                "settings that you have selected are invalid.  Please select another combination "
                "or choose None for your rig selection."),
            QStringLiteral("Invalid Comm Settings."), MsgButtons::Ok, MsgIcon::Information);
        // Hidden (as at start-up): the operator gets the window to put the settings right.
        RigWindow& window = app_.reach<RigWindow>();
        if (!window.isVisible()) app_.showModal(window);
    });
    QObject::connect(&rig, &RigControl::powerLineFailed, &rig,
                     [this](const QString& description) { app_.entryLine().showStatus(description); });
    QObject::connect(&rig, &RigControl::portLost, &rig, [this](const QString& port, const QString& reason) {
        tellPortLost(port, QStringLiteral("rig control"), reason);
    });
}
