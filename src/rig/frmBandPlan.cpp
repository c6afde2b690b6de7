/*
 * Shows an empty titled window that is laid out at its grid size, then resized for the screen in
 * Form_Load.
 */
#include "rig/frmBandPlan.h"

#include "platform/ScreenScaling.h"

frmBandPlan::frmBandPlan(App&) : QDialog(nullptr), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("frmBandPlan"));
    setWindowTitle(QStringLiteral("Frequency Privileges"));
    layout_.apply();
}

void frmBandPlan::Form_Load() {
    ScreenScaling::MapResize(layout_.form(), layout_.screen(), true);
    layout_.apply();
}
