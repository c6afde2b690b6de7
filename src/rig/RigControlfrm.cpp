/*
 * Lays out the rig dialog, a check box and a radio button, at fixed design positions held by
 * layout_. The constructor places and applies them once, and Form_Load repeats the apply after
 * scaling.
 */
#include "rig/RigControlfrm.h"

#include <QCheckBox>
#include <QRadioButton>

#include "platform/ScreenScaling.h"

RigControlfrm::RigControlfrm(App&) : QDialog(nullptr), layout_(*this, 6000, 4200) {
    setObjectName(QStringLiteral("RigControlfrm"));
    setWindowTitle(QStringLiteral("Rig Interface"));

    chkFrequency = new QCheckBox(QStringLiteral("Use Frequency"), this);
    chkFrequency->setObjectName(QStringLiteral("chkFrequency"));
    layout_.place(chkFrequency, ControlKind::CheckBox, 240, 240, 2400, 255);

    OptDont = new QRadioButton(QStringLiteral("Don't Use"), this);
    OptDont->setObjectName(QStringLiteral("OptDont"));
    layout_.place(OptDont, ControlKind::Option, 240, 600, 2400, 255);
    layout_.apply();
}

void RigControlfrm::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    // Must follow the scaling, or the widgets would keep the positions applied in the constructor.
    layout_.apply();
}

void RigControlfrm::Command1_Click() {
    // Polling arrives with the rig port.
}
