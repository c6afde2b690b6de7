#include "keying/VoiceKeyerWindow.h"

#include <QLineEdit>
#include <QRadioButton>

#include "keying/KeyerBoxes.h"
#include "keying/VoiceKeyerSettings.h"
#include "keying/WaveControl.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

VoiceKeyerWindow::VoiceKeyerWindow(App&) : QDialog(nullptr), layout_(*this, 7080, 4440) {
    setObjectName(QStringLiteral("PhoneFrm"));
    setWindowTitle(QStringLiteral("Phone Wave Selections"));

    using enum ControlKind;
    placeMessageBoxes(layout_, this, messages,
                      {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}, 240,
                      240, 420, 4560);
    placeControls(layout_, this,
                  {
                      {portNumber, "Text10", TextBox, 5160, 240, 1215, 315, "0"},
                      {rtsOption, "Option1", Option, 5160, 720, 1455, 255, "RTS"},
                      {dtrOption, "Option2", Option, 5160, 1020, 1455, 255, "DTR"},
                      {parallelOption, "Option3", Option, 5160, 1320, 1455, 255, "Parallel"},
                      {printerPortAddress, "Text11", TextBox, 5160, 1800, 1215, 315, "&H378"},
                      {repeatPause, "txtPHLoop", TextBox, 5160, 2280, 1215, 315, "0"},
                  });
    waveControl = new WaveControl(this);
    waveControl->setObjectName(QStringLiteral("MMControl1"));
    repeatTimer.setObjectName(QStringLiteral("tmrRepeat"));
    layout_.apply();
}

void VoiceKeyerWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
}

void VoiceKeyerWindow::Form_Unload() {
    waveControl->Command(QStringLiteral("Close"));
}

void VoiceKeyerWindow::showSettings(const VoiceKeyerSettings& settings) {
    for (size_t i = 0; i < settings.messages.size(); ++i) showIfRead(messages[i], settings.messages[i]);
    showIfRead(portNumber, settings.portNumber);
    if (settings.pushToTalkLine) {
        switch (*settings.pushToTalkLine) {
            case PushToTalkLine::Rts:
                rtsOption->setChecked(true);
                break;
            case PushToTalkLine::Dtr:
                dtrOption->setChecked(true);
                break;
            case PushToTalkLine::PrinterPort:
                parallelOption->setChecked(true);
                break;
        }
    }
    showIfRead(repeatPause, settings.repeatPause);
    if (settings.repeatIntervalMs) repeatTimer.setInterval(*settings.repeatIntervalMs);
    showIfRead(printerPortAddress, settings.printerPortAddress);
}

void VoiceKeyerWindow::FKeyPhone(int&) {
    // Playing messages arrives with the voice keyer itself.
}

bool VoiceKeyerWindow::playing() const {
    return waveControl->Mode() == WaveControl::kPlaying;
}

void VoiceKeyerWindow::stopPlaying() {
    waveControl->Command(QStringLiteral("Stop"));
}

void VoiceKeyerWindow::stopRepeat() {
    repeatTimer.stop();
}

void VoiceKeyerWindow::closePushToTalkPort() {
    // The push-to-talk port arrives with the voice keyer itself; until then it is never open.
}
