#include "app/StationDevices.h"

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/KeyingPorts.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/VoicePrompts.h"
#include "keying/WinkeyKeying.h"
#include "logging/EntryLine.h"
#include "platform/Prompter.h"

StationDevices::StationDevices(App& app) : app_(app) {
    // A port that gives way closes through its device; the three keying devices are all there by the time
    // a port opens.
    const auto closePort = [this](KeyingPort port) {
        KeyingPorts::close(port, *cwKeying_, *voiceKeyer_, *winkey_);
    };
    const auto callFieldHasText = [&app] { return !app.entryLine().call().isEmpty(); };
    winkey_ =
        std::make_unique<WinkeyKeying>(app.clock(), app.keying, app.folders, closePort, callFieldHasText);
    cwKeying_ = std::make_unique<CwKeying>(app.keying, app.folders, app.keyingClock(), app.printerPort(),
                                           *winkey_, closePort, callFieldHasText);
    voiceKeyer_ =
        std::make_unique<VoiceKeyer>(app.messagePlayer(), app.printerPort(), app.folders, closePort);
    prompts_ = std::make_unique<VoicePrompts>(app.promptPlayer(), app.clock(), app.folders, app.prefs);
    connectKeying();
}

StationDevices::~StationDevices() = default;

void StationDevices::shutDown() {
    voiceKeyer_->shutDown();
    cwKeying_->shutDown();
    prompts_->close();
    winkey_->shutDown();
}

// What the keying devices report reaches the operator as their windows once told it.
void StationDevices::connectKeying() {
    App& app = app_;
    CwKeying& cw = *cwKeying_;
    QObject::connect(&cw, &CwKeying::logContact, &cw, [&app] { app.entryLine().Mains(); });
    QObject::connect(&cw, &CwKeying::statusText, &cw,
                     [&app](const QString& text) { app.entryLine().showStatus(text); });
    QObject::connect(&cw, &CwKeying::portFailed, &cw, [&app](const QString& message) {
        app.prompter().beep();
        app.prompter().message(message, QLatin1String(CwKeyingPort::kInvalidPortTitle));
        // So that the port can be corrected at once.
        CwKeyerWindow& window = app.reach<CwKeyerWindow>();
        if (!window.isVisible()) app.showModal(window);
    });

    WinkeyKeying& winkey = *winkey_;
    QObject::connect(&winkey, &WinkeyKeying::logContact, &winkey, [&app] { app.entryLine().Mains(); });
    QObject::connect(&winkey, &WinkeyKeying::openFailed, &winkey, [&app](const QString& message) {
        app.prompter().message(message, QLatin1String(WinkeyKeying::kOpenFailedTitle));
    });

    VoiceKeyer& voice = *voiceKeyer_;
    QObject::connect(&voice, &VoiceKeyer::portFailed, &voice, [&app](const QString& message) {
        app.prompter().beep();
        app.prompter().message(message, QLatin1String(VoiceKeyer::kInvalidPortTitle), MsgButtons::Ok,
                               MsgIcon::Information);
        VoiceKeyerWindow& window = app.reach<VoiceKeyerWindow>();
        if (!window.isVisible()) app.showModal(window);
    });
    QObject::connect(&voice, &VoiceKeyer::playbackFailed, &voice,
                     [&app](const QString& message) { app.entryLine().showAlarm(message); });
}
