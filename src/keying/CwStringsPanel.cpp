#include "keying/CwStringsPanel.h"

#include "app/App.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"

CwStringsPanel::CwStringsPanel(App& app) : QWidget(nullptr), app_(app), layout_(*this, 9000, 1500) {
    setObjectName(QStringLiteral("frmCWStrings"));
    setWindowTitle(QStringLiteral("CW Strings"));
    setFocusPolicy(Qt::StrongFocus);
    layout_.apply();

    KeyAdapter::of(this)
        .onKeyDown([this](int& KeyCode, int& Shift) { app_.mainWindowKeyDown(KeyCode, Shift); })
        .onKeyPress([this](int& KeyAscii) { app_.mainWindowKeyPress(KeyAscii); });
}

void CwStringsPanel::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}
