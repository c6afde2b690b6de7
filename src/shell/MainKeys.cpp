/*
 * Connects the main window's controls to the KeyboardConsole rules and carries out what those
 * rules decide. preview() hooks the two key handlers into each focusable control; a handler builds
 * a console for that one event and passes this object as its Targets. The console then calls back
 * into the overrides below, which forward to the keyers, the entry line, the menus or a window.
 * What must last from one key to the next is kept in skipNextKeyPress_ and app_.keying, not in the
 * console.
 */
#include "shell/MainKeys.h"

#include <QLineEdit>
#include <QWidget>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwKeying.h"
#include "keying/CwStringsPanel.h"
#include "keying/VoiceKeyer.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/WinkeyKeying.h"
#include "logging/EntryLine.h"
#include "platform/KeyAdapter.h"
#include "rig/TuneDialog.h"
#include "shell/MainMenus.h"
#include "shell/ShowWindow.h"
#include "spots/SpottingWindow.h"

MainKeys::MainKeys(App& app, EntryLine& entryLine, MainMenus& menus)
    : app_(app), entryLine_(entryLine), menus_(menus) {
}

// The children are listed once, at the time of the call, so a control added later is not watched.
// The handlers hold `this`, so this object has to outlive the controls' key events.
void MainKeys::preview(QWidget* client) {
    // Only the controls themselves are watched, so a key a control passes on to its parent is not seen
    // twice.
    for (QWidget* control : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Labels and other controls that never take the focus receive no typed keys.
        if (control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); },
                                        [this](int& KeyAscii) { Form_KeyPress(KeyAscii); });
    }
}

void MainKeys::Form_KeyDown(int& KeyCode, int& Shift) {
    // The console is gone after this call, so the flag it sets must live here to reach the key
    // press that follows.
    KeyboardConsole(app_.keying, skipNextKeyPress_, *this)
        .Form_KeyDown(KeyCode, Shift, app_.prefs.StationMode);
}

void MainKeys::Form_KeyPress(int& KeyAscii) {
    // A new console starts with a WinKey status of 0. While the keyer is closed nothing raises it,
    // so Backspace is not sent to the keyer on the strength of an older reading.
    KeyboardConsole(app_.keying, skipNextKeyPress_, *this).Form_KeyPress(KeyAscii, app_.prefs.StationMode);
}

// The windows read their settings by bare name from the work folder, which every file access resolves
// against, so nothing needs making current first.
void MainKeys::openWindow(KeyboardConsole::ShortcutWindow window) {
    using W = KeyboardConsole::ShortcutWindow;
    // Three shortcuts share the menu's own handler. The keyer windows do not: the menu shows them
    // modally, while the key opens them modeless so that the operator can go on logging.
    switch (window) {
        case W::SpectrumMap:
            menus_.mnuViewSpectrumMap_Click();
            break;
        case W::CwKeyer:
            showModeless(app_.reach<CwKeyerWindow>(), true);
            break;
        case W::Spotting:
            // Opened directly, not through mnuDXSpotting_Click, which would save the station
            // preferences first.
            showModeless(app_.reach<SpottingWindow>(), true);
            break;
        case W::PrivilegeChart:
            menus_.mnuPrivileges_Click();
            break;
        case W::Tune:
            // Tuning is modal: the other windows take no input until it is closed.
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

bool MainKeys::CWLoopOn() {
    // Asked of the keyer each time; no copy is kept here that could fall out of step with its
    // timer.
    return app_.devices().cwKeying().CWLoopOn();
}

void MainKeys::stopCWRepeat() {
    app_.devices().cwKeying().stopRepeat();
}

bool MainKeys::PhoneLoopOn() {
    return app_.devices().voiceKeyer().PhoneLoopOn();
}

void MainKeys::stopPhoneRepeat() {
    app_.devices().voiceKeyer().stopRepeat();
}

void MainKeys::FKeyCW(int& KeyCode) {
    // The code arrives after the console's rewriting, so F10 comes in as 124.
    app_.devices().cwKeying().FKeyCW(KeyCode);
}

void MainKeys::FKeyPhone(int& KeyCode) {
    // The console passes F1 to F9 only.
    app_.devices().voiceKeyer().FKeyPhone(KeyCode);
}

QString MainKeys::stepSpeed(int step) {
    CwKeying& cw = app_.devices().cwKeying();
    // Only the sign counts: any positive step is one call of faster(), and zero or less is one
    // call of slower().
    if (step > 0)
        cw.faster();
    else
        cw.slower();
    // Read after the change, so the status line shows the new speed: "25" becomes "25 WPM" in the
    // console.
    return cw.settings().speed;
}

bool MainKeys::CWSending() {
    return app_.devices().cwKeying().CWSending();
}

QString MainKeys::CWBuffer() {
    return app_.devices().cwKeying().CWBuffer();
}

void MainKeys::clearCWBuffer() {
    app_.devices().cwKeying().clearBuffer();
}

void MainKeys::removeLastFromCWBuffer() {
    app_.devices().cwKeying().removeLastFromBuffer();
}

void MainKeys::appendToCWBuffer(const QString& text) {
    // The console hands over one character per key press, already passed through Capital.
    app_.devices().cwKeying().appendToCWBuffer(text);
}

bool MainKeys::voicePlaying() {
    return app_.devices().voiceKeyer().playing();
}

void MainKeys::stopVoice() {
    app_.devices().voiceKeyer().stopPlaying();
}

bool MainKeys::winkeyOpen() {
    // The gate for the WinKey calls below: the console asks for the status or clears the keyer's
    // buffer only after this has returned true.
    return app_.devices().winkey().isOpen();
}

int MainKeys::wk_getstatus() {
    return app_.devices().winkey().wk_getstatus();
}

void MainKeys::wk_clearbuf() {
    app_.devices().winkey().wk_clearbuf();
}

void MainKeys::wk_backspace() {
    app_.devices().winkey().wk_backspace();
}

void MainKeys::showStatus(const QString& caption) {
    // An empty caption blanks the line, as when F12 leaves keyboard CW.
    entryLine_.showStatus(caption);
}

void MainKeys::setStatusColor(quint32 color) {
    entryLine_.setStatusColor(color);
}

void MainKeys::clearEntry() {
    entryLine_.clear();
}

void MainKeys::Capital(int& KeyAscii) {
    // Changes the character in place, so the console sends what the entry line's own rule makes of
    // it.
    entryLine_.Capital(KeyAscii);
}
