#include "shell/MainKeys.h"

#include <QLineEdit>
#include <QWidget>

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwStringsPanel.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/WinKeyWindow.h"
#include "logging/EntryLine.h"
#include "platform/KeyAdapter.h"
#include "rig/TuneDialog.h"
#include "shell/MainMenus.h"
#include "shell/ShowWindow.h"
#include "spots/SpottingWindow.h"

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
            showModeless(app_.reach<CwKeyerWindow>(), true);
            break;
        case W::Spotting:
            showModeless(app_.reach<SpottingWindow>(), true);
            break;
        case W::PrivilegeChart:
            menus_.mnuPrivileges_Click();
            break;
        case W::Tune:
            app_.showModalOnce<TuneDialog>();
            break;
        case W::VoiceKeyer:
            showModeless(app_.reach<VoiceKeyerWindow>(), true);
            break;
        case W::Rig:
            menus_.mnuRigInterface_Click();
            break;
        case W::CwStrings:
            showModeless(app_.reach<CwStringsPanel>(), true);
            break;
    }
}

// A keyer window that is not loaded has no repeat running, sends nothing and plays nothing.
bool MainKeys::CWLoopOn() {
    const CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>();
    return cw && cw->CWLoopOn();
}

void MainKeys::stopCWRepeat() {
    if (CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>()) cw->stopRepeat();
}

bool MainKeys::PhoneLoopOn() {
    const VoiceKeyerWindow* phone = app_.loaded<VoiceKeyerWindow>();
    return phone && phone->PhoneLoopOn();
}

void MainKeys::stopPhoneRepeat() {
    if (VoiceKeyerWindow* phone = app_.loaded<VoiceKeyerWindow>()) phone->stopRepeat();
}

void MainKeys::FKeyCW(int& KeyCode) {
    app_.reach<CwKeyerWindow>().FKeyCW(KeyCode);
}

void MainKeys::FKeyPhone(int& KeyCode) {
    app_.reach<VoiceKeyerWindow>().FKeyPhone(KeyCode);
}

QString MainKeys::stepSpeed(int step) {
    CwKeyerWindow& cw = app_.reach<CwKeyerWindow>();
    if (step > 0)
        cw.UpDown1_UpClick();
    else
        cw.UpDown1_DownClick();
    return cw.speed->text();
}

bool MainKeys::CWSending() {
    const CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>();
    return cw && cw->CWSending();
}

QString MainKeys::CWBuffer() {
    const CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>();
    return cw ? cw->CWBuffer() : QString();
}

void MainKeys::clearCWBuffer() {
    if (CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>()) cw->clearBuffer();
}

void MainKeys::removeLastFromCWBuffer() {
    if (CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>()) cw->removeLastFromBuffer();
}

void MainKeys::appendToCWBuffer(const QString& text) {
    app_.reach<CwKeyerWindow>().appendToCWBuffer(text);
}

bool MainKeys::voicePlaying() {
    const VoiceKeyerWindow* phone = app_.loaded<VoiceKeyerWindow>();
    return phone && phone->playing();
}

void MainKeys::stopVoice() {
    app_.reach<VoiceKeyerWindow>().stopPlaying();
}

int MainKeys::wk_getstatus() {
    return app_.reach<WinKeyWindow>().wk_getstatus();
}

void MainKeys::wk_clearbuf() {
    app_.reach<WinKeyWindow>().wk_clearbuf();
}

void MainKeys::wk_backspace() {
    app_.reach<WinKeyWindow>().wk_backspace();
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
