// Spots go to the main window's spot area; what the spotting window told the operator, the wiring tells,
// showing the window where it showed itself.
#include "app/App.h"
#include "app/StationDevices.h"
#include "logging/EntryLine.h"
#include "spots/AgwSendAction.h"
#include "spots/SpotArea.h"
#include "spots/SpotLink.h"
#include "spots/SpottingWindow.h"

void StationDevices::connectSpotLink() {
    SpotLink& link = *spotLink_;
    QObject::connect(&link, &SpotLink::spotReceived,
                     [this](const QString& call, const QString& kHz, const QString& record) {
                         app_.spotArea().BandMapSpots(call, kHz, record);
                     });
    QObject::connect(&link, &SpotLink::bandMapDue, [this] { app_.spotArea().RefreshBandMap(); });
    QObject::connect(&link, &SpotLink::tncOpenFailed, [this] {
        Prompter& prompter = app_.prompter();
        prompter.beep();
        prompter.message(QLatin1String(TncLink::kInvalidSettingsText),
                         QLatin1String(TncLink::kInvalidSettingsTitle));
        // Opened while loading or hidden: the operator gets the window to choose other settings, and Done
        // ends this showing.
        SpottingWindow& window = app_.reach<SpottingWindow>();
        if (!window.isVisible()) app_.showModal(window);
    });
    QObject::connect(&link, &SpotLink::ownCallRequired, [this] {
        app_.prompter().beep();
        app_.prompter().message(QLatin1String(AgwLink::kOwnCallRequiredText),
                                QLatin1String(AgwLink::kOwnCallRequiredTitle));
    });
    QObject::connect(&link, &SpotLink::agwRegistrationFailed, [this] {
        app_.prompter().message(AgwLink::registrationFailedMessage(),
                                QLatin1String(AgwLink::kRegistrationFailedTitle));
        SpottingWindow& window = app_.reach<SpottingWindow>();
        if (!window.isVisible()) {
            window.show();
            window.raise();
        }
    });
    QObject::connect(&link, &SpotLink::agwCallRequired, [this] {
        app_.prompter().message(QLatin1String(AgwSendAction::kCallRequiredText),
                                QLatin1String(AgwSendAction::kCallRequiredTitle));
    });
    QObject::connect(&link, &SpotLink::failed, [this] { app_.prompter().beep(); });
    QObject::connect(&link, &SpotLink::powerLineFailed,
                     [this](const QString& description) { app_.entryLine().showStatus(description); });
    QObject::connect(&link, &SpotLink::tncPortLost, [this](const QString& port, const QString& reason) {
        tellPortLost(port, QStringLiteral("packet TNC"), reason);
    });
    QObject::connect(&link, &SpotLink::agwStationConnected, [this] { app_.prompter().beep(); });
    QObject::connect(&link, &SpotLink::agwStationDisconnected, [this] {
        app_.prompter().beep();
        app_.prompter().beep();
    });
}
