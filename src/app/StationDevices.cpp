/*
 * Builds the devices in the order their references need, connects their reports, and then starts
 * and closes them on the application's call. The App is still under construction while this
 * constructor runs, so the constructor may use its services and shared state but not its
 * devices(). The two tell functions are the shared endings for port trouble that the connect
 * functions route signals into.
 */
#include "app/StationDevices.h"

#include <QDialog>

#include "app/App.h"
#include "keying/CwKeying.h"
#include "keying/KeyingPorts.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoicePrompts.h"
#include "keying/WinkeyKeying.h"
#include "logging/EntryLine.h"
#include "rig/RigControl.h"
#include "spots/SpotLink.h"

StationDevices::StationDevices(App& app)
    : app_(app), rig_(std::make_unique<RigControl>(app.prefs, app.folders, app.environment().userProfile)) {
    // A port that gives way closes through its device; the three keying devices are all there by the time
    // a port opens.
    const auto closePort = [this](KeyingPort port) {
        // The pointers are read when a port is closed, not when the lambda is made, so it can be
        // handed to the WinKey keyer before the other two exist.
        KeyingPorts::close(port, *cwKeying_, *voiceKeyer_, *winkey_);
    };
    // Looks up the entry line on each call, because reaching it loads the main window, which has
    // to wait until construction is over.
    const auto callFieldHasText = [&app] { return !app.entryLine().call().isEmpty(); };
    winkey_ = std::make_unique<WinkeyKeying>(app.clock(), app.folders, closePort, callFieldHasText);
    // Takes a reference to the WinKey keyer, so that one is built first; the member order in the
    // class also destroys it after this one.
    cwKeying_ = std::make_unique<CwKeying>(app.keying, app.folders, app.keyingClock(), app.printerPort(),
                                           *winkey_, closePort, callFieldHasText);
    voiceKeyer_ =
        std::make_unique<VoiceKeyer>(app.messagePlayer(), app.printerPort(), app.folders, closePort);
    prompts_ = std::make_unique<VoicePrompts>(app.promptPlayer(), app.clock(), app.folders, app.prefs);
    spotLink_ = std::make_unique<SpotLink>(app.folders, app.prefs, app.sharedLog.contacts());
    connectRig();
    connectKeying();
    connectSpotLink();
}

// Defined here, where the device classes are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
StationDevices::~StationDevices() = default;

void StationDevices::tellPortLost(const QString& port, const QString& served, const QString& reason) {
    app_.entryLine().showAlarm(
        QStringLiteral("%1 (%2) stopped answering and was closed: %3.").arg(port, served, reason));
}

void StationDevices::tellPortFailed(const QString& text, const QString& title, MsgIcon icon,
                                    const std::function<QDialog&()>& window) {
    app_.prompter().beep();
    app_.prompter().message(text, title, MsgButtons::Ok, icon);
    // The window is reached only after the message is answered, so its load handler does not run
    // before then. One that is already visible is left as it is, with no second modal run.
    if (QDialog& shown = window(); !shown.isVisible()) app_.showModal(shown);
}

void StationDevices::startUp() {
    voiceKeyer_->readSettings();
    cwKeying_->readSettings();
    // Case does not matter: "none" and "NONE" both leave the rig unstarted, while any other text,
    // an empty one included, starts it.
    if (app_.prefs.RigType.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0) rig_->start();
}

void StationDevices::shutDown() {
    voiceKeyer_->shutDown();
    cwKeying_->shutDown();
    prompts_->close();
    rig_->release();
    spotLink_->shutDown();
    winkey_->shutDown();
}
