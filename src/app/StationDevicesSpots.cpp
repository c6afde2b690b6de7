// Spots go to the main window's spot area, and what the link has to tell goes to the operator; where the
// operator has to choose other settings, the spotting window is shown to choose them in.
#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/EntryLine.h"
#include "spots/AgwSendAction.h"
#include "spots/SpotArea.h"
#include "spots/SpotLink.h"
#include "spots/SpottingWindow.h"

// These connections name no context object, so each lambda runs directly in the thread that emits,
// and lasts until the link is destroyed. They use this, whose spotLink_ member owns the link, so
// they cannot outlast it.
void StationDevices::connectSpotLink() {
    SpotLink& link = *spotLink_;
    QObject::connect(&link, &SpotLink::spotReceived,
                     [this](const QString& call, const QString& kHz, const QString& record) {
                         app_.spotArea().BandMapSpots(call, kHz, record);
                     });
    QObject::connect(&link, &SpotLink::bandMapDue, [this] { app_.spotArea().RefreshBandMap(); });
    // The spotting window opens modally here, after a beep and the message, unless it is already
    // visible.
    QObject::connect(&link, &SpotLink::tncOpenFailed, [this] {
        tellPortFailed(QLatin1String(TncLink::kInvalidSettingsText),
                       QLatin1String(TncLink::kInvalidSettingsTitle), MsgIcon::None,
                       [this]() -> QDialog& { return app_.reach<SpottingWindow>(); });
    });
    QObject::connect(&link, &SpotLink::ownCallRequired, [this] {
        app_.prompter().beep();
        app_.prompter().message(QLatin1String(AgwLink::kOwnCallRequiredText),
                                QLatin1String(AgwLink::kOwnCallRequiredTitle));
    });
    // Gives no beep from here, and shows the spotting window without a modal run, so this handler
    // returns while the window stays open.
    QObject::connect(&link, &SpotLink::agwRegistrationFailed, [this] {
        app_.prompter().message(AgwLink::registrationFailedMessage(),
                                QLatin1String(AgwLink::kRegistrationFailedTitle));
        SpottingWindow& window = app_.reach<SpottingWindow>();
        // A window already on screen is neither shown again nor raised.
        if (!window.isVisible()) {
            window.show();
            window.raise();
        }
    });
    QObject::connect(&link, &SpotLink::agwCallRequired, [this] {
        app_.prompter().message(QLatin1String(AgwSendAction::kCallRequiredText),
                                QLatin1String(AgwSendAction::kCallRequiredTitle));
    });
    // A beep is the whole report here; no text comes with the signal.
    QObject::connect(&link, &SpotLink::failed, [this] { app_.prompter().beep(); });
    QObject::connect(&link, &SpotLink::powerLineFailed,
                     [this](const QString& description) { app_.entryLine().showStatus(description); });
    QObject::connect(&link, &SpotLink::tncPortLost, [this](const QString& port, const QString& reason) {
        tellPortLost(port, QStringLiteral("packet TNC"), reason);
    });
    // One beep marks a station connected and two mark it disconnected, so the operator can tell
    // them apart by ear without a message to answer.
    QObject::connect(&link, &SpotLink::agwStationConnected, [this] { app_.prompter().beep(); });
    QObject::connect(&link, &SpotLink::agwStationDisconnected, [this] {
        app_.prompter().beep();
        app_.prompter().beep();
    });
}
