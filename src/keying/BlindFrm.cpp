/*
 * Puts up a dialog that holds a wave player, scales it to the screen when loaded and sends the
 * player Close when unloaded.
 */
#include "keying/BlindFrm.h"

#include "keying/WaveControl.h"
#include "platform/ScreenScaling.h"

BlindFrm::BlindFrm(App&) : QDialog(nullptr), layout_(*this, 4800, 3000) {
    setObjectName(QStringLiteral("BlindFrm"));
    setWindowTitle(QStringLiteral("Voice Navigation"));

    MMControl1 = new WaveControl(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    layout_.apply();
}

void BlindFrm::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The constructor applied the design sizes, so the scaled ones need a second apply to reach
    // the widgets.
    layout_.apply();
}

void BlindFrm::Form_Unload() {
    MMControl1->Command(QStringLiteral("Close"));
}

void BlindFrm::BlindKeyPhone(QString&) {
    // Prompts play once the wave player is in.
}
