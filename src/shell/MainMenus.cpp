/*
 * Builds the main window's menu bar in the constructor and opens the windows behind its entries.
 * The order of the calls is the order on screen. Some entries are actions owned by other objects,
 * such as the contact list and the band selector, so those objects must already have created them.
 * A table at the end ties the window-opening actions to the handlers below, and MainKeys calls
 * three of these handlers for its Ctrl shortcuts.
 */
#include "shell/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/VoicePromptsWindow.h"
#include "logging/BandSelector.h"
#include "logging/ContactList.h"
#include "logging/EntryLine.h"
#include "rig/PrivilegeChart.h"
#include "rig/RigWindow.h"
#include "shell/HelpPage.h"
#include "shell/ShowWindow.h"
#include "shell/WindowSizeOptions.h"
#include "spots/SpectrumMap.h"
#include "spots/SpotArea.h"
#include "spots/SpottingWindow.h"

namespace {

// The menu creates the action and owns it. The object name is an identifier apart from the visible
// text, so a caption can change without affecting a lookup by name.
QAction* item(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The parent owns the menu, because addMenu() does not take ownership. The caller still has to add
// the returned menu to the bar or to its parent menu, or it will not appear.
QMenu* submenu(QWidget* parent, const char* name, const QString& text) {
    QMenu* menu = new QMenu(text, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void separator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

// The keyer windows' setup menus show them modally. The operator may already have one open modeless from
// its key, and a shown window cannot become modal: it is brought to the front instead.
void showKeyerSetup(App& app, QDialog& window) {
    // An example: Ctrl+C has opened the CW keyer window, and CW Setup is then chosen from the
    // menu. The window is visible, so it is only brought forward and stays modeless.
    if (window.isVisible()) {
        showModeless(window);
        return;
    }
    app.showModal(window);
}

}  // namespace

MainMenus::MainMenus(App& app, QMainWindow& window, EntryLine& entryLine, ContactList& contactList,
                     BandSelector& bandSelector, SpotArea& spotArea, WindowSizeOptions& sizeOptions)
    : app_(app) {
    // QMainWindow creates its menu bar at the first request and owns it.
    QMenuBar* bar = window.menuBar();

    fileMenu = submenu(&window, "mnuFile", "&File");
    bar->addMenu(fileMenu);
    newLogAction = item(fileMenu, "mnuNew", "&New");
    openLogAction = item(fileMenu, "mnuOpen", "Open");
    printAction = item(fileMenu, "mnuprintrec", "Print");
    separator(fileMenu, "mnuDash1");
    archiveAction = item(fileMenu, "mnuArchive", "A&rchive Current Log");
    separator(fileMenu, "mnuLine21");
    writeCabrilloAction = item(fileMenu, "mnuWriteSumm", "&Write Cabrillo File");
    separator(fileMenu, "mnuLine");
    hestanLogExportAction = item(fileMenu, "mnuHestanLogExport", "&Export for HestanLog Import");
    adifExportAction = item(fileMenu, "mnuADIF", "Export &ADIF");
    separator(fileMenu, "mnuDash2");
    appendAction = item(fileMenu, "mnuCombine", "&Combine or Restore from Backup");
    separator(fileMenu, "mnuDash3");
    // The contact list's own action, not a copy: its text, enabled state and handler stay with the
    // contact list, and adding it here does not change its owner.
    fileMenu->addAction(contactList.copyToClipboardAction);
    separator(fileMenu, "mnuLine22");
    exitAction = item(fileMenu, "mnuExit", "E&xit");
    // Never available to the operator.
    for (QAction* action : {openLogAction, printAction, hestanLogExportAction}) action->setEnabled(false);

    optionsMenu = submenu(&window, "mnuOptions", "&Options");
    bar->addMenu(optionsMenu);
    // Its parent is the Options menu and not the window, so the submenu is destroyed together with
    // the menu that shows it.
    transmitMenu = submenu(optionsMenu, "mnuTransmit", "&Transmit");
    optionsMenu->addMenu(transmitMenu);
    cwSetupAction = item(transmitMenu, "mnuCWSetup", "&CW Setup");
    phoneSetupAction = item(transmitMenu, "mnuPhoneSetup", "&Phone Setup");
    separator(optionsMenu, "mnuLine9");
    appearanceMenu = submenu(optionsMenu, "mnuAppearance", "&Appearance");
    optionsMenu->addMenu(appearanceMenu);
    // Both actions belong to the size options object, which also decides what they do.
    appearanceMenu->addAction(sizeOptions.formSizeAction);
    appearanceMenu->addAction(sizeOptions.taskbarAction);
    separator(optionsMenu, "mnuLine7");
    refreshRateAction = item(optionsMenu, "mnuRefresh", "&Refresh Rate");
    separator(optionsMenu, "mnuLine6");
    rigInterfaceAction = item(optionsMenu, "mnuRigInterface", "Rig &Interface");
    separator(optionsMenu, "mnuLine8");
    dxSpottingMenu = submenu(optionsMenu, "mnuDXSpottingMain", "&DX Spotting");
    optionsMenu->addMenu(dxSpottingMenu);
    spottingSetupAction = item(dxSpottingMenu, "mnuDXSpotting", "&Configure");
    spectrumMapAction = item(dxSpottingMenu, "mnuViewSpectrumMap", "&View Spectrum Map");
    // This entry shares the spot area's action, so a change of its state there shows in the menu
    // at once.
    dxSpottingMenu->addAction(spotArea.spotOnEntryAction);
    separator(optionsMenu, "mnuLine10");
    voiceNavigationAction = item(optionsMenu, "mnuBlind", "&Voice Navigation");
    separator(optionsMenu, "mnuLine29");
    optionsMenu->addAction(entryLine.postContestAction);

    // Added straight to the bar, so a click triggers the action without opening a menu. Graph and
    // Help further down work the same way.
    stationSetupAction = bar->addAction(QStringLiteral("&Setup"));
    stationSetupAction->setObjectName(QStringLiteral("mnuSetup"));

    bandMenu = submenu(&window, "mnuBand", "&Band");
    bar->addMenu(bandMenu);
    // The entries follow the order of the band selector's list, with Privileges set apart below
    // them.
    for (QAction* band : bandSelector.bandActions) bandMenu->addAction(band);
    separator(bandMenu, "mnuLine14");
    privilegesAction = item(bandMenu, "mnuPrivileges", "&Privileges");

    rateGraphAction = bar->addAction(QStringLiteral("&Graph"));
    rateGraphAction->setObjectName(QStringLiteral("mnuGraph"));
    helpAction = bar->addAction(QStringLiteral("&Help"));
    helpAction->setObjectName(QStringLiteral("mnuHelp"));

    // Only actions whose handler is a method of this class belong here. The rest, such as New,
    // Exit, Setup and Graph, get no connection in this constructor. A new window entry needs its
    // action created above, a row in this table and a handler below.
    const std::pair<QAction*, void (MainMenus::*)()> windows[] = {
        {cwSetupAction, &MainMenus::mnuCWSetup_Click},
        {phoneSetupAction, &MainMenus::mnuPhoneSetup_Click},
        {rigInterfaceAction, &MainMenus::mnuRigInterface_Click},
        {spottingSetupAction, &MainMenus::mnuDXSpotting_Click},
        {spectrumMapAction, &MainMenus::mnuViewSpectrumMap_Click},
        {voiceNavigationAction, &MainMenus::mnuBlind_Click},
        {privilegesAction, &MainMenus::mnuPrivileges_Click},
        {helpAction, &MainMenus::showHelpPage},
    };
    for (const auto& [action, handler] : windows)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

void MainMenus::mnuCWSetup_Click() {
    // Modal from here unless the window is already open; Ctrl+C and Ctrl+S open the same window
    // modeless.
    showKeyerSetup(app_, app_.reach<CwKeyerWindow>());
}

void MainMenus::mnuPhoneSetup_Click() {
    // The same rule for the voice keyer, whose shortcut is Ctrl+P.
    showKeyerSetup(app_, app_.reach<VoiceKeyerWindow>());
}

void MainMenus::mnuRigInterface_Click() {
    // Also the target of Ctrl+R. Modeless, so the main window stays usable beside it.
    showModeless(app_.reach<RigWindow>());
}

void MainMenus::mnuDXSpotting_Click() {
    // Saved before the window appears. The result is not looked at, so the spotting window opens
    // whether or not the save succeeds.
    app_.savePrefOrSay(QStringLiteral("station preferences"));
    showModeless(app_.reach<SpottingWindow>());
}

void MainMenus::mnuViewSpectrumMap_Click() {
    // Reached from the menu and from Ctrl+B; modal both ways, unlike the spotting window beside it
    // in the menu.
    app_.showModalOnce<SpectrumMap>();
}

void MainMenus::mnuBlind_Click() {
    // Shown modeless; no Ctrl shortcut leads here.
    showModeless(app_.reach<VoicePromptsWindow>());
}

void MainMenus::mnuPrivileges_Click() {
    // Reached from the Band menu and from Ctrl+F.
    app_.showModalOnce<PrivilegeChart>();
}

void MainMenus::showHelpPage() {
    // The page's Close button hides the dialog, and hiding a modal QDialog is enough to end its
    // modal state.
    app_.showModalOnce<HelpPage>();
}
