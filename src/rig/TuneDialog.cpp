#include "rig/TuneDialog.h"

#include "platform/ScreenScaling.h"

TuneDialog::TuneDialog(App&) : QDialog(nullptr), layout_(*this, 4800, 3600) {
    setObjectName(QStringLiteral("frmRigTune"));
    setWindowTitle(QStringLiteral("Change Frequency and Mode"));
    layout_.apply();
}

void TuneDialog::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Label, TextBox, Button, ListBox, Image, CheckBox, Frame, Option, ListView};
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}
