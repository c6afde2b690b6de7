// The main window's menus and the installation of its key preview.
#include <QAction>

#include "app/App.h"
#include "keying/BlindFrm.h"
#include "keying/CWFrm.h"
#include "keying/PhoneFrm.h"
#include "logging/Form1.h"
#include "platform/KeyAdapter.h"
#include "rig/RigControlfrm.h"
#include "rig/frmBandPlan.h"
#include "shell/Form5.h"
#include "shell/ShowWindow.h"
#include "spots/PacketSpotfrm.h"
#include "spots/SpectrumMap.h"

namespace {

const QString kSpotOnEntryTitle = QStringLiteral("Automatic DX Spotting Enabled!");
const QString kSpotOnEntryText = QStringLiteral(
    "Automatic DX spotting when entering a contact has been enabled.  Please be sure to use this feature "
    "only in 'search and pounce' mode and then turn it off when 'running' a frequency.\r\n\r\nTo make "
    "sure that this function is disabled when 'running' a frequency, it will turn off automatically if two "
    "consecutive contacts are spotted with the same frequency.");

// The keyer windows' setup menus show them modally. The operator may already have one open modeless from
// its key, and a shown window cannot become modal: it is brought to the front instead.
void showKeyerSetup(App& app, QDialog& window) {
    if (window.isVisible()) {
        showModeless(window);
        return;
    }
    app.showModal(window);
}

}  // namespace

void Form1::wireKeysAndMenus() {
    // Key preview: the window's key handlers see every key before the control that has the focus. Only
    // the controls themselves are watched, so a key a control passes on to its parent is not seen twice.
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); },
                                        [this](int& KeyAscii) { Form_KeyPress(KeyAscii); });
    }

    auto wire = [this](QAction* item, void (Form1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    // A checkable item ticks itself when chosen; its handler decides the mark from the state before.
    auto wireSwitch = [this](QAction* item, void (Form1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
            item->setChecked(!checked);
            (this->*handler)();
        });
    };
    wire(mnuNew, &Form1::mnuNew_Click);
    wire(mnuArchive, &Form1::mnuArchive_Click);
    wire(mnuExit, &Form1::mnuExit_Click);
    wire(mnuCWSetup, &Form1::mnuCWSetup_Click);
    wire(mnuPhoneSetup, &Form1::mnuPhoneSetup_Click);
    wire(mnuFormSize, &Form1::mnuFormSize_Click);
    wireSwitch(mnuTaskbar, &Form1::mnuTaskbar_Click);
    wire(mnuRigInterface, &Form1::mnuRigInterface_Click);
    wire(mnuDXSpotting, &Form1::mnuDXSpotting_Click);
    wire(mnuViewSpectrumMap, &Form1::mnuViewSpectrumMap_Click);
    wireSwitch(mnuSpotDXOnEntry, &Form1::mnuSpotDXOnEntry_Click);
    wire(mnuBlind, &Form1::mnuBlind_Click);
    wire(mnuPrivileges, &Form1::mnuPrivileges_Click);
    wire(mnuHelp, &Form1::mnuHelp_Click);
    connect(mnuSetup, &QAction::triggered, this, [this] {
        if (Status s = mnuSetup_Click(); !s)
            app_.prompter().message(
                QStringLiteral("The station preferences could not be saved.  ") + s.description(),
                QStringLiteral("Unable to save preferences."));
    });
}

void Form1::mnuCWSetup_Click() {
    showKeyerSetup(app_, app_.reach<CWFrm>());
}

void Form1::mnuPhoneSetup_Click() {
    showKeyerSetup(app_, app_.reach<PhoneFrm>());
}

void Form1::mnuRigInterface_Click() {
    showModeless(app_.reach<RigControlfrm>());
}

void Form1::mnuDXSpotting_Click() {
    if (Status s = SavePref(); !s)
        app_.prompter().message(
            QStringLiteral("The station preferences could not be saved.  ") + s.description(),
            QStringLiteral("Unable to save preferences."));
    showModeless(app_.reach<PacketSpotfrm>());
}

void Form1::mnuViewSpectrumMap_Click() {
    app_.showModalOnce<SpectrumMap>();
}

// Spotting on entry is never saved: it is off at every start.
void Form1::mnuSpotDXOnEntry_Click() {
    if (mnuSpotDXOnEntry->isChecked()) {
        mnuSpotDXOnEntry->setChecked(false);
        return;
    }
    app_.prompter().message(kSpotOnEntryText, kSpotOnEntryTitle);
    mnuSpotDXOnEntry->setChecked(true);
}

void Form1::mnuBlind_Click() {
    showModeless(app_.reach<BlindFrm>());
}

void Form1::mnuPrivileges_Click() {
    app_.showModalOnce<frmBandPlan>();
}

void Form1::mnuHelp_Click() {
    app_.showModalOnce<Form5>();
}
