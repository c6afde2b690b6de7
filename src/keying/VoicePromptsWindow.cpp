#include "keying/VoicePromptsWindow.h"

#include "keying/WaveControl.h"
#include "platform/ScreenScaling.h"

VoicePromptsWindow::VoicePromptsWindow(App&) : QDialog(nullptr), layout_(*this, 4800, 3000) {
    setObjectName(QStringLiteral("BlindFrm"));
    setWindowTitle(QStringLiteral("Voice Navigation"));

    waveControl = new WaveControl(this);
    waveControl->setObjectName(QStringLiteral("MMControl1"));
    layout_.apply();
}

void VoicePromptsWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}

void VoicePromptsWindow::Form_Unload() {
    waveControl->Command(QStringLiteral("Close"));
}

void VoicePromptsWindow::BlindKeyPhone(QString&) {
    // Prompts play once the wave player is in.
}
