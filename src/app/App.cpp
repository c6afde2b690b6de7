#include "app/App.h"

#include <QCoreApplication>
#include <QDialog>
#include <QThread>

#include "app/StationDevices.h"
#include "keying/KeyingClock.h"
#include "platform/PpdevParallelPort.h"
#include "platform/QtWavePlayer.h"
#include "platform/TerminationSignals.h"
#include "shell/MainWindow.h"
#include "shell/StartupWindow.h"

App::App(Services services) : services_(std::move(services)) {
    if (!services_.keyingClock) {
        ownKeyingClock_ = std::make_unique<MonotonicKeyingClock>();
        services_.keyingClock = ownKeyingClock_.get();
    }
    if (!services_.printerPort) {
        ownPrinterPort_ = std::make_unique<PpdevParallelPort>();
        services_.printerPort = ownPrinterPort_.get();
    }
    if (!services_.messagePlayer) {
        ownMessagePlayer_ = std::make_unique<QtWavePlayer>();
        services_.messagePlayer = ownMessagePlayer_.get();
    }
    if (!services_.promptPlayer) {
        ownPromptPlayer_ = std::make_unique<QtWavePlayer>();
        services_.promptPlayer = ownPromptPlayer_.get();
    }
    devices_ = std::make_unique<StationDevices>(*this);
}

App::~App() {
    for (auto& [type, slot] : windows_) delete slot.widget.data();
    for (const QPointer<QWidget>& widget : unloaded_) delete widget.data();
    devices_.reset();
}

void App::unloadSlot(std::type_index type) {
    auto it = windows_.find(type);
    if (it == windows_.end() || !it->second.widget || it->second.unloading) return;
    it->second.unloading = true;
    it->second.window->Form_Unload();
    it = windows_.find(type);
    if (it == windows_.end()) return;
    QPointer<QWidget> widget = it->second.widget;
    windows_.erase(it);
    if (!widget) return;
    widget->hide();
    // The window may be unloading itself from one of its own handlers, so it goes when control returns
    // to the event loop, or with the application object if that goes first.
    widget->deleteLater();
    std::erase_if(unloaded_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    unloaded_.push_back(widget);
}

void App::showModal(QDialog& dialog) {
    if (modalDriver) {
        modalDriver(dialog);
        return;
    }
    dialog.exec();
}

Status App::SavePref() {
    return writeStationPreferences(folders.workFile(QLatin1String(kStationPreferencesFile)), prefs);
}

bool App::savePrefOrSay(const QString& what) {
    const Status s = SavePref();
    if (!s)
        prompter().message(QStringLiteral("The %1 could not be saved.  ").arg(what) + s.description(),
                           QStringLiteral("Unable to save preferences."));
    return s.isOk();
}

EntryLine& App::entryLine() {
    return reach<MainWindow>().entryLine();
}

BandSelector& App::bandSelector() {
    return reach<MainWindow>().bandSelector();
}

ScorePanel& App::scorePanel() {
    return reach<MainWindow>().scorePanel();
}

SpotArea& App::spotArea() {
    return reach<MainWindow>().spotArea();
}

void App::mainWindowKeyDown(int& KeyCode, int& Shift) {
    reach<MainWindow>().keys().Form_KeyDown(KeyCode, Shift);
}

void App::mainWindowKeyPress(int& KeyAscii) {
    reach<MainWindow>().keys().Form_KeyPress(KeyAscii);
}

void App::start() {
    reach<StartupWindow>();
}

void App::closeProgram() {
    if (MainWindow* main = loaded<MainWindow>()) main->closeDown();
    end();
}

void App::end() {
    ended_ = true;
    for (auto& [type, slot] : windows_) {
        if (slot.widget) slot.widget->hide();
    }
    // Before the event loop runs (a start-up cancelled in the station dialog) main() sees ended() instead;
    // asking a loop that is not running to exit would make the next one return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void App::closeOnSignals() {
    terminationSignals_ = std::make_unique<TerminationSignals>();
    QObject::connect(terminationSignals_.get(), &TerminationSignals::received, [this] { closeOnSignal(); });
}

void App::closeOnSignal() {
    // Nobody may be there to answer. Every event loop is told to end before the close begins, so a modal
    // dialog open now ends as soon as this returns instead of holding the program open, and whatever the
    // close would show returns at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    closeProgram();
}
