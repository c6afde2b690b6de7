#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "app/Window.h"
#include "keying/KeyingState.h"
#include "logging/CountryTable.h"
#include "logging/EntryState.h"
#include "logging/ProgramFolders.h"
#include "logging/SharedLog.h"
#include "logging/SharedPreferences.h"
#include "logging/StationPreferences.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/Status.h"
#include "platform/UserEnvironment.h"
#include "spots/SpotTable.h"

class BandSelector;
class EntryLine;
class KeyingClock;
class ParallelPort;
class QDialog;
class QWidget;
class ScorePanel;
class SpotArea;
class StationDevices;
class TerminationSignals;
class WavePlayer;

// The application object: it owns the shared state, the platform services and every window. Windows are
// reached by their type; reaching one that is not loaded constructs it and runs its load handler, which
// the start-up order relies on. A test builds its own App with fakes.
class App {
public:
    struct Services {
        Prompter* prompter = nullptr;
        Clock* clock = nullptr;
        UserEnvironment environment;
        QString workDir;  // the folder the program was started in
        // The keyer's time base and the printer port; the real ones when not given.
        KeyingClock* keyingClock = nullptr;
        ParallelPort* printerPort = nullptr;
        // The players of the voice messages and of the spoken prompts (two, so that a prompt never cuts
        // off a message); Qt Multimedia on the default sound output when not given.
        WavePlayer* messagePlayer = nullptr;
        WavePlayer* promptPlayer = nullptr;
    };

    explicit App(Services services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Prompter& prompter() { return *services_.prompter; }
    const Clock& clock() const { return *services_.clock; }
    const UserEnvironment& environment() const { return services_.environment; }
    const QString& startFolder() const { return services_.workDir; }
    KeyingClock& keyingClock() { return *services_.keyingClock; }
    ParallelPort& printerPort() { return *services_.printerPort; }
    WavePlayer& messagePlayer() { return *services_.messagePlayer; }
    WavePlayer& promptPlayer() { return *services_.promptPlayer; }

    // Shared state.
    ProgramFolders folders;
    SharedPreferences sharedPrefs;
    StationPreferences prefs;
    CountryTable countries;
    SharedLog sharedLog;
    EntryState entry;
    KeyingState keying;
    SpotTable spotTable;

    // The station's devices (rig, keying, voice, spot link), held for as long as the program runs.
    StationDevices& devices() { return *devices_; }

    // Rewrites "TarnelPrf.txt" with the seventeen station preferences.
    Status SavePref();
    // Saves them, and tells the operator when that fails: "The <what> could not be saved." True when
    // saved.
    bool savePrefOrSay(const QString& what);

    // The parts of the main window that the station's other windows use. Reaching one loads the main
    // window.
    EntryLine& entryLine();
    BandSelector& bandSelector();
    ScorePanel& scorePanel();
    SpotArea& spotArea();
    // The main window's key dispatch, for a window whose keys count as typed at the main window.
    void mainWindowKeyDown(int& KeyCode, int& Shift);
    void mainWindowKeyPress(int& KeyAscii);

    // The window of type W, loaded (constructed, load handler run) on first reach.
    template <class W>
    W& reach() {
        if (W* w = loaded<W>()) return *w;
        auto* w = new W(*this);
        windows_[std::type_index(typeid(W))] = Slot{w, w};
        // The load handler may reach other windows, or even unload this one, before it returns.
        w->Form_Load();
        return *w;
    }
    // The window of type W when it is loaded, else null.
    template <class W>
    W* loaded() const {
        auto it = windows_.find(std::type_index(typeid(W)));
        if (it == windows_.end() || !it->second.widget) return nullptr;
        return static_cast<W*>(it->second.window);
    }
    // Runs the window's unload handler and destroys it; nothing when it is not loaded.
    template <class W>
    void unload() {
        unloadSlot(std::type_index(typeid(W)));
    }

    // Shows a dialog modally and returns when it is hidden. Tests install a driver that plays the
    // operator's part instead of waiting on the dialog; the driver must end the modal run (hide it).
    void showModal(QDialog& dialog);
    std::function<void(QDialog&)> modalDriver;

    // Loads, shows modally and unloads a one-shot dialog.
    template <class W>
    void showModalOnce() {
        showModal(reach<W>());
        unload<W>();
    }

    // Starts the program: the start-up window's load does the start-up work and hands over to the main
    // window.
    void start();

    // Every way out of the program: the main window's orderly close (windows unloaded in order, devices
    // released, the operating time saved once), then the end.
    void closeProgram();
    // Ends the program at once; later steps of whatever was running check ended() and stop.
    void end();
    bool ended() const { return ended_; }
    // From here on SIGTERM, SIGHUP and SIGINT close the program as Exit does, asking nothing, even while
    // CW is being sent or a modal dialog is open; a second one while it closes ends the process at once.
    // The signals belong to the process: one App at a time asks for this.
    void closeOnSignals();

private:
    struct Slot {
        QPointer<QWidget> widget;
        Window* window = nullptr;
        bool unloading = false;
    };
    void unloadSlot(std::type_index type);
    void closeOnSignal();

    Services services_;
    // Windows unloaded and waiting for the event loop to delete them. Their timers may still fire until
    // then, so none of them outlives the application object.
    std::vector<QPointer<QWidget>> unloaded_;
    std::unique_ptr<KeyingClock> ownKeyingClock_;
    std::unique_ptr<ParallelPort> ownPrinterPort_;
    std::unique_ptr<WavePlayer> ownMessagePlayer_;
    std::unique_ptr<WavePlayer> ownPromptPlayer_;
    std::unique_ptr<StationDevices> devices_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
    std::map<std::type_index, Slot> windows_;
    bool ended_ = false;
};
