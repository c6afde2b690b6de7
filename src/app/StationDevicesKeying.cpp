// What the keying devices report goes to the entry line and to the operator.
#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/WinkeyKeying.h"
#include "logging/EntryLine.h"
#include "platform/Prompter.h"

// Called at the end of the constructor, when all the devices exist. Each connection has the
// sending device as its context and so ends with it. Capturing app by reference binds the App
// object itself, not the local name, so the lambdas stay valid after this returns. The entry line
// is looked up per report, never kept.
void StationDevices::connectKeying() {
    App& app = app_;
    CwKeying& cw = *cwKeying_;
    QObject::connect(&cw, &CwKeying::logContact, &cw, [&app] { app.entryLine().Mains(); });
    QObject::connect(&cw, &CwKeying::statusText, &cw,
                     [&app](const QString& text) { app.entryLine().showStatus(text); });
    QObject::connect(&cw, &CwKeying::portFailed, &cw, [this, &app](const QString& message) {
        // The return type is spelled out because a plain lambda would deduce the window by value,
        // and a QDialog cannot be copied.
        tellPortFailed(message, QLatin1String(CwKeyingPort::kInvalidPortTitle), MsgIcon::None,
                       [&app]() -> QDialog& { return app.reach<CwKeyerWindow>(); });
    });
    QObject::connect(&cw, &CwKeying::portLost, &cw, [this](const QString& port, const QString& reason) {
        tellPortLost(port, QStringLiteral("CW keying"), reason);
    });

    WinkeyKeying& winkey = *winkey_;
    // Ends in the same Mains() call as the CW keying report above, so both keyers log by one path.
    QObject::connect(&winkey, &WinkeyKeying::logContact, &winkey, [&app] { app.entryLine().Mains(); });
    // Unlike a failed CW keying or voice keyer port, this gives the message alone: no beep from
    // here and no settings window afterwards.
    QObject::connect(&winkey, &WinkeyKeying::openFailed, &winkey, [&app](const QString& message) {
        app.prompter().message(message, QLatin1String(WinkeyKeying::kOpenFailedTitle));
    });
    QObject::connect(&winkey, &WinkeyKeying::portLost, &winkey,
                     [this](const QString& port, const QString& reason) {
                         tellPortLost(port, QStringLiteral("WinKey keyer"), reason);
                     });

    VoiceKeyer& voice = *voiceKeyer_;
    QObject::connect(&voice, &VoiceKeyer::portFailed, &voice, [this, &app](const QString& message) {
        tellPortFailed(message, QLatin1String(VoiceKeyer::kInvalidPortTitle), MsgIcon::Information,
                       [&app]() -> QDialog& { return app.reach<VoiceKeyerWindow>(); });
    });
    // Shown on the entry line instead of in a message box, so a failed playback leaves no dialog
    // to answer.
    QObject::connect(&voice, &VoiceKeyer::playbackFailed, &voice,
                     [&app](const QString& message) { app.entryLine().showAlarm(message); });
    QObject::connect(&voice, &VoiceKeyer::portLost, &voice,
                     [this](const QString& port, const QString& reason) {
                         tellPortLost(port, QStringLiteral("push-to-talk"), reason);
                     });
}
