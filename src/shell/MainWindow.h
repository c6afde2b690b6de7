#pragma once

#include <QMainWindow>
#include <QTimer>

#include "app/Window.h"
#include "logging/BandSelector.h"
#include "logging/ContactList.h"
#include "logging/EntryLine.h"
#include "logging/ScorePanel.h"
#include "logging/StationPanel.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"
#include "shell/MainKeys.h"
#include "shell/MainMenus.h"
#include "shell/WindowSizeOptions.h"
#include "spots/SpotArea.h"

class App;

// The main window. Its parts own the controls of their areas: the entry line, the station panel, the
// contact list, the band selector, the spot area and the score panel, with the menus, the key preview and
// the size options. The window itself runs the start-up and the orderly close, the shared log's reload
// and refresh, the station setup and the reports, and connects the parts to each other.
class MainWindow : public QMainWindow, public Window {
    Q_OBJECT
public:
    static constexpr char kCaption[] = "Ravlin's Tarnel Network Log 2.3";

    explicit MainWindow(App& app);

    // Start-up and close.
    void Form_Load() override;
    void Form_Activate();
    void Form_Unload() override;
    // The orderly close every way out runs: the other windows unloaded in order (devices released), then
    // the operating time saved when logged on. Runs once.
    void closeDown();
    // Refuses to close while CW is being sent; the waiting text is dropped either way.
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void exitProgram();

    // The station dialog, then the station's values kept and saved and the log loaded.
    Status runStationSetup();
    // Offers the UTC offset the system clock suggests when it differs from the saved one.
    void CheckUTCOffset();

    // The shared log: the reload alone, and the reload with the list, score and rates shown afresh.
    Status mnuopen2();
    Status Worklist();
    void askContinueLog();
    // Erases the shared log once the operator has typed YES.
    void NewLog();
    void startNewLog();
    void archiveLog();

    // The refresh: a tick counts the table's rows, reloads when another station changed them, and writes
    // the text backup every sixteenth time.
    void refreshTick();
    void NetworkCheck();
    void WriteBackupLog();
    void askRefreshRate();

    // Reports and file exchange after the contest.
    void openSummarySheet();
    void exportAdif();
    void openAppendWindow();
    void showRateGraph();

    TwipForm& layout() { return layout_; }
    EntryLine& entryLine() { return entryLine_; }
    const EntryLine& entryLine() const { return entryLine_; }
    StationPanel& stationPanel() { return stationPanel_; }
    ContactList& contactList() { return contactList_; }
    const ContactList& contactList() const { return contactList_; }
    BandSelector& bandSelector() { return bandSelector_; }
    const BandSelector& bandSelector() const { return bandSelector_; }
    SpotArea& spotArea() { return spotArea_; }
    ScorePanel& scorePanel() { return scorePanel_; }
    const ScorePanel& scorePanel() const { return scorePanel_; }
    WindowSizeOptions& sizeOptions() { return sizeOptions_; }
    MainMenus& menus() { return menus_; }
    MainKeys& keys() { return keys_; }

    QTimer refreshTimer;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectParts();
    void connectMenus();
    // The list, the score and the rates as the in-memory log now is.
    void showLog();
    void callFieldEntered(bool empty);
    void speak(const QString& word);

    App& app_;
    TwipForm layout_;
    QWidget* client_;
    EntryLine entryLine_;
    StationPanel stationPanel_;
    ContactList contactList_;
    BandSelector bandSelector_;
    SpotArea spotArea_;
    ScorePanel scorePanel_;
    WindowSizeOptions sizeOptions_;
    MainMenus menus_;
    MainKeys keys_;
    bool closedDown_ = false;
};
