/*
 * Builds the main window out of its parts and lets them act on each other through signals. The
 * constructor creates the parts, applies the layout, connects the parts, the key preview and the
 * menu items, and sets up the refresh timer without starting it. After that, signals drive the
 * window: a handled entry redraws the list and score from memory, a changed log is reloaded first,
 * and an applied band is passed on to four parts. Closing the window is refused while CW is still
 * being sent.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/VoicePrompts.h"

namespace {

// Runs inside the constructor's initialiser list, because the parts need the client widget as they
// are built. setCentralWidget() gives the window ownership, so client_ must not be deleted
// separately.
QWidget* clientOf(QMainWindow& window) {
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    window.setCentralWidget(client);
    return client;
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. Parts
// take references to earlier ones, so moving a field in the header could hand over an object that
// is not yet built.
MainWindow::MainWindow(App& app)
    : QMainWindow(nullptr),
      app_(app),
      layout_(*this, kGridWidth, kGridHeight),
      client_(clientOf(*this)),
      entryLine_(app, client_, layout_),
      stationPanel_(app, client_, layout_, entryLine_),
      contactList_(app, client_, layout_, entryLine_),
      bandSelector_(app, client_, layout_),
      spotArea_(app, client_, layout_, bandSelector_, entryLine_),
      scorePanel_(app, client_, layout_),
      sizeOptions_(app, *this, layout_, scorePanel_, contactList_, spotArea_),
      menus_(app, *this, entryLine_, contactList_, bandSelector_, spotArea_, sizeOptions_),
      keys_(app, entryLine_, menus_) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kCaption));
    layout_.apply();
    // Tab goes from the Clear button to the log-on button beside it, as the window reads.
    setTabOrder(entryLine_.clearButton, stationPanel_.logOnButton);
    connectParts();
    keys_.preview(client_);
    connectMenus();

    refreshTimer.setObjectName(QStringLiteral("Timer3"));
    // One minute holds until Form_Load() sets the stored rate. The timer first runs when
    // runStationSetup() or callFieldEntered() starts it.
    refreshTimer.setInterval(60000);
    connect(&refreshTimer, &QTimer::timeout, this, [this] { refreshTick(); });
}

void MainWindow::connectParts() {
    connect(&entryLine_, &EntryLine::promptRequested, this, &MainWindow::speak);
    connect(&entryLine_, &EntryLine::promptHeardOut, this, [this] { app_.devices().prompts().hearOut(); });
    connect(&entryLine_, &EntryLine::logOnNeeded, &stationPanel_, &StationPanel::toggleLogOn);
    // The overload taking an int is meant here; mnuopen2() calls the one without arguments after a
    // reload.
    connect(&entryLine_, &EntryLine::multiplierCounted, &scorePanel_,
            qOverload<int>(&ScorePanel::showBandCountries));
    connect(&entryLine_, &EntryLine::contactStored, &spotArea_, &SpotArea::contactStored);
    connect(&entryLine_, &EntryLine::entryHandled, this, &MainWindow::showLog);
    connect(&entryLine_, &EntryLine::callFieldEntered, this, &MainWindow::callFieldEntered);

    connect(&contactList_, &ContactList::refreshPaused, &refreshTimer, qOverload<>(&QTimer::stop));
    connect(&contactList_, &ContactList::refreshResumed, &refreshTimer, qOverload<>(&QTimer::start));
    // The returned Status can be dropped, since mnuopen2() has already passed a failure to
    // tellReloadFailure().
    connect(&contactList_, &ContactList::logChanged, this, [this] { Worklist(); });

    connect(&bandSelector_, &BandSelector::bandApplied, &scorePanel_, &ScorePanel::markCurrentBand);
    connect(&bandSelector_, &BandSelector::bandApplied, &contactList_, &ContactList::bandChanged);
    connect(&bandSelector_, &BandSelector::bandApplied, &spotArea_, &SpotArea::bandChanged);
    connect(&bandSelector_, &BandSelector::bandApplied, &entryLine_, &EntryLine::bandChanged);
    connect(&scorePanel_, &ScorePanel::bandCountClicked, &bandSelector_, &BandSelector::selectBand);
    connect(&spotArea_, &SpotArea::roomWanted, &sizeOptions_, &WindowSizeOptions::makeRoom);
}

void MainWindow::connectMenus() {
    // Only handlers of the form void() fit this table. runStationSetup() returns a Status that has
    // to be looked at, so it is connected on its own below.
    const std::pair<QAction*, void (MainWindow::*)()> items[] = {
        {menus_.newLogAction, &MainWindow::startNewLog},
        {menus_.archiveAction, &MainWindow::archiveLog},
        {menus_.exitAction, &MainWindow::exitProgram},
        {menus_.refreshRateAction, &MainWindow::askRefreshRate},
        {menus_.writeCabrilloAction, &MainWindow::openSummarySheet},
        {menus_.adifExportAction, &MainWindow::exportAdif},
        {menus_.appendAction, &MainWindow::openAppendWindow},
        {menus_.rateGraphAction, &MainWindow::showRateGraph},
    };
    // The handler is captured by copy because the table is gone by the time an item is clicked.
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    connect(menus_.stationSetupAction, &QAction::triggered, this, [this] {
        if (Status s = runStationSetup(); !s)
            app_.prompter().message(
                QStringLiteral("The station preferences could not be saved.  ") + s.description(),
                QStringLiteral("Unable to save preferences."));
    });
}

// Reads nothing from the shared file: Worklist() reloads before calling this, and does so even
// when the reload failed.
void MainWindow::showLog() {
    contactList_.fill();
    scorePanel_.Labeldisplay();
    scorePanel_.TimeStats();
}

void MainWindow::callFieldEntered(bool empty) {
    contactList_.hideEditButtons();
    // Contacts other stations logged while a call was being typed come in now, between contacts.
    if (empty && app_.sharedLog.NetworkChangePending()) Worklist();
    // Restarts a refresh that was left stopped. The interval must be above 0, as a QTimer at 0
    // fires on every pass of the event loop.
    if (!refreshTimer.isActive() && refreshTimer.interval() > 0) refreshTimer.start();
}

void MainWindow::speak(const QString& word) {
    QString spoken = word;
    app_.devices().prompts().BlindKeyPhone(spoken);
}

// Cancel is set to 1 or left alone, so the caller must start it at 0, as closeEvent() does.
void MainWindow::Form_QueryUnload(int& Cancel, int) {
    CwKeying& cw = app_.devices().cwKeying();
    cw.clearBuffer();
    if (cw.CWSending()) Cancel = 1;
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QMainWindow::event(event);
}

void MainWindow::Form_Activate() {
    spotArea_.RefreshBandMap();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    app_.closeProgram();
}

void MainWindow::exitProgram() {
    app_.closeProgram();
}
