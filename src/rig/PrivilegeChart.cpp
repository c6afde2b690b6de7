#include "rig/PrivilegeChart.h"

#include "platform/ScreenScaling.h"

PrivilegeChart::PrivilegeChart(App&) : QDialog(nullptr), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("frmBandPlan"));
    setWindowTitle(QStringLiteral("Frequency Privileges"));
    layout_.apply();
}

void PrivilegeChart::Form_Load() {
    ScreenScaling::MapResize(layout_.form(), layout_.screen(), true);
    layout_.apply();
}
