// What the rig reports goes to the main window's band selection and to the operator.
#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/BandSelector.h"
#include "logging/EntryLine.h"
#include "rig/RigControl.h"
#include "rig/RigWindow.h"

// The handlers capture this and look up the main window's parts at each report, so connecting
// loads no window; the first report that needs one does.
void StationDevices::connectRig() {
    RigControl& rig = *rig_;
    QObject::connect(&rig, &RigControl::frequencyPolled, &rig,
                     [this](float mhz) { app_.bandSelector().BandFreqConversion(mhz); });
    QObject::connect(&rig, &RigControl::modePolled, &rig,
                     [this](const QString& mode) { app_.bandSelector().ModeSelection(mode); });
    // A failed tune or mode change opens a message the operator must answer, whereas the power
    // line failure below only changes the status text.
    QObject::connect(&rig, &RigControl::tuneFailed, &rig, [this](const QString& description) {
        app_.prompter().message(description, QLatin1String(RigControl::kTuneFailedTitle));
    });
    QObject::connect(&rig, &RigControl::modeChangeFailed, &rig, [this](const QString& message) {
        app_.prompter().message(message, QLatin1String(RigControl::kModeChangeFailedTitle));
    });
    // The signal carries no text, so the message and title are RigControl's constants. The rig
    // window is reached only once the message has been answered.
    QObject::connect(&rig, &RigControl::portProblem, &rig, [this] {
        tellPortFailed(QLatin1String(RigControl::kPortProblemText),
                       QLatin1String(RigControl::kPortProblemTitle), MsgIcon::Information,
                       [this]() -> QDialog& { return app_.reach<RigWindow>(); });
    });
    QObject::connect(&rig, &RigControl::powerLineFailed, &rig,
                     [this](const QString& description) { app_.entryLine().showStatus(description); });
    // With port "COM3", the alarm begins "COM3 (rig control) stopped answering and was closed".
    QObject::connect(&rig, &RigControl::portLost, &rig, [this](const QString& port, const QString& reason) {
        tellPortLost(port, QStringLiteral("rig control"), reason);
    });
}
