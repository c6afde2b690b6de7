#pragma once

#include <QObject>

class App;
class ContactList;
class BandSelector;
class EntryLine;
class QAction;
class QMainWindow;
class QMenu;
class SpotArea;
class WindowSizeOptions;

// The main window's menu bar. The items of the parts (the band menu, post-contest entry, spotting on
// entry, the window size options, copying the list) are the parts' own; the items that open the station's
// other windows are handled here, and the main window connects the rest.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(App& app, QMainWindow& window, EntryLine& entryLine, ContactList& contactList,
              BandSelector& bandSelector, SpotArea& spotArea, WindowSizeOptions& sizeOptions);

    void mnuCWSetup_Click();
    void mnuPhoneSetup_Click();
    void mnuRigInterface_Click();
    void mnuDXSpotting_Click();
    void mnuViewSpectrumMap_Click();
    void mnuBlind_Click();
    void mnuPrivileges_Click();

    QMenu* fileMenu;
    QAction *newLogAction, *openLogAction, *printAction, *archiveAction, *writeCabrilloAction;
    QAction *hestanLogExportAction, *adifExportAction, *appendAction, *exitAction;
    QMenu *optionsMenu, *transmitMenu, *appearanceMenu, *dxSpottingMenu;
    QAction *cwSetupAction, *phoneSetupAction, *refreshRateAction, *rigInterfaceAction;
    QAction *spottingSetupAction, *spectrumMapAction, *voiceNavigationAction;
    QAction* stationSetupAction;
    QMenu* bandMenu;
    QAction* privilegesAction;
    QAction *rateGraphAction, *helpAction;

private:
    void showHelpPage();

    App& app_;
};
