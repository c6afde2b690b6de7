// The main window's menus.
#include <QAction>

#include "app/App.h"
#include "logging/Form1.h"

void Form1::wireKeysAndMenus() {
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuSetup, &QAction::triggered, this, [this] {
        if (Status s = mnuSetup_Click(); !s)
            app_.prompter().message(QStringLiteral("The station preferences could not be saved.  ") + s.description(),
                                    QStringLiteral("Unable to save preferences."));
    });
}

void Form1::mnuCWSetup_Click() {}
void Form1::mnuPhoneSetup_Click() {}
void Form1::mnuRigInterface_Click() {}
void Form1::mnuDXSpotting_Click() {}
void Form1::mnuViewSpectrumMap_Click() {}
void Form1::mnuSpotDXOnEntry_Click() {}
void Form1::mnuBlind_Click() {}
void Form1::mnuPrivileges_Click() {}
void Form1::mnuHelp_Click() {}
