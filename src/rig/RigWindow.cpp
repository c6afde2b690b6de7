#include "rig/RigWindow.h"

#include <QCheckBox>
#include <QRadioButton>

#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

RigWindow::RigWindow(App&) : QDialog(nullptr), layout_(*this, 6000, 4200) {
    setObjectName(QStringLiteral("RigControlfrm"));
    setWindowTitle(QStringLiteral("Rig Interface"));

    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {useFrequencyBox, "chkFrequency", CheckBox, 240, 240, 2400, 255, "Use Frequency"},
                      {modeUnusedOption, "OptDont", Option, 240, 600, 2400, 255, "Don't Use"},
                  });
    pollTimer.setObjectName(QStringLiteral("tmrGetData"));
    layout_.apply();
}

void RigWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
}

void RigWindow::Command1_Click() {
    // Polling arrives with the rig port.
}
