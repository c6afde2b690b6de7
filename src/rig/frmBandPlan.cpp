#include "rig/frmBandPlan.h"

#include "shell/FormResize.h"

frmBandPlan::frmBandPlan(App&) : QDialog(nullptr), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("frmBandPlan"));
    setWindowTitle(QStringLiteral("Frequency Privileges"));
    layout_.apply();
}

void frmBandPlan::Form_Load() {
    FormResize::MapResize(layout_.form(), layout_.screen(), true);
    layout_.apply();
}
