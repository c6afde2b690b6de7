#include "shell/MainKeys.h"

#include <QLineEdit>
#include <QWidget>

#include "app/App.h"
#include "keying/CWFrm.h"
#include "keying/PhoneFrm.h"
#include "keying/WaveControl.h"
#include "keying/frmCWStrings.h"
#include "keying/frmWinKey.h"
#include "logging/EntryLine.h"
#include "platform/KeyAdapter.h"
#include "rig/frmRigTune.h"
#include "shell/MainMenus.h"
#include "shell/ShowWindow.h"
#include "spots/PacketSpotfrm.h"

MainKeys::MainKeys(App& app, EntryLine& entryLine, MainMenus& menus)
    : app_(app), entryLine_(entryLine), menus_(menus) {
}

void MainKeys::preview(QWidget* client) {
    // Only the controls themselves are watched, so a key a control passes on to its parent is not seen
    // twice.
    for (QWidget* control : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); },
                                        [this](int& KeyAscii) { Form_KeyPress(KeyAscii); });
    }
}

void MainKeys::Form_KeyDown(int& KeyCode, int& Shift) {
    KeyboardConsole(app_.keying, skipNextKeyPress_, *this)
        .Form_KeyDown(KeyCode, Shift, app_.prefs.StationMode);
}

void MainKeys::Form_KeyPress(int& KeyAscii) {
    KeyboardConsole(app_.keying, skipNextKeyPress_, *this).Form_KeyPress(KeyAscii, app_.prefs.StationMode);
}

// The windows read their settings by bare name from the work folder, which every file access resolves
// against, so nothing needs making current first.
void MainKeys::openWindow(KeyboardConsole::ShortcutWindow window) {
    using W = KeyboardConsole::ShortcutWindow;
    switch (window) {
        case W::SpectrumMap:
            menus_.mnuViewSpectrumMap_Click();
            break;
        case W::CwKeyer:
            showModeless(app_.reach<CWFrm>(), true);
            break;
        case W::Spotting:
            showModeless(app_.reach<PacketSpotfrm>(), true);
            break;
        case W::PrivilegeChart:
            menus_.mnuPrivileges_Click();
            break;
        case W::Tune:
            app_.showModalOnce<frmRigTune>();
            break;
        case W::VoiceKeyer:
            showModeless(app_.reach<PhoneFrm>(), true);
            break;
        case W::Rig:
            menus_.mnuRigInterface_Click();
            break;
        case W::CwStrings:
            showModeless(app_.reach<frmCWStrings>(), true);
            break;
    }
}

// A keyer window that is not loaded has no repeat running and plays nothing.
void MainKeys::stopCWRepeat() {
    if (CWFrm* cw = app_.loaded<CWFrm>()) cw->tmrRepeat.stop();
}

void MainKeys::stopPhoneRepeat() {
    if (PhoneFrm* phone = app_.loaded<PhoneFrm>()) phone->tmrRepeat.stop();
}

void MainKeys::FKeyCW(int& KeyCode) {
    app_.reach<CWFrm>().FKeyCW(KeyCode);
}

void MainKeys::FKeyPhone(int& KeyCode) {
    app_.reach<PhoneFrm>().FKeyPhone(KeyCode);
}

QString MainKeys::stepSpeed(int step) {
    CWFrm& cw = app_.reach<CWFrm>();
    if (step > 0)
        cw.UpDown1_UpClick();
    else
        cw.UpDown1_DownClick();
    return cw.Text11->text();
}

void MainKeys::LoopThroughCWBuffer() {
    app_.reach<CWFrm>().LoopThroughCWBuffer();
}

bool MainKeys::voicePlaying() {
    const PhoneFrm* phone = app_.loaded<PhoneFrm>();
    return phone && phone->MMControl1->Mode() == WaveControl::kPlaying;
}

void MainKeys::stopVoice() {
    app_.reach<PhoneFrm>().MMControl1->Command(QStringLiteral("Stop"));
}

int MainKeys::wk_getstatus() {
    return app_.reach<frmWinKey>().wk_getstatus();
}

void MainKeys::wk_clearbuf() {
    app_.reach<frmWinKey>().wk_clearbuf();
}

void MainKeys::wk_backspace() {
    app_.reach<frmWinKey>().wk_backspace();
}

void MainKeys::showStatus(const QString& caption) {
    entryLine_.showStatus(caption);
}

void MainKeys::setStatusColor(quint32 color) {
    entryLine_.setStatusColor(color);
}

void MainKeys::clearEntry() {
    entryLine_.clear();
}

void MainKeys::Capital(int& KeyAscii) {
    entryLine_.Capital(KeyAscii);
}
