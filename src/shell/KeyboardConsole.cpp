/*
 * Sorts each key in two stages: Form_KeyDown handles shortcuts, arrows and function keys by key
 * code, then Form_KeyPress handles the character the same key types. Both take the key by
 * reference, and setting it to 0 marks it as used up. The stages share the skip flag, which a Ctrl
 * key-down sets and the next key press consumes, and the keying state, where F12 switches keyboard
 * CW. Everything with an outside effect goes through the Targets interface.
 */
#include "shell/KeyboardConsole.h"

#include <optional>

#include "keying/KeyingState.h"
#include "platform/KeyAdapter.h"
#include "platform/VbColor.h"

namespace {

constexpr int kF10Message = 124;  // the CW window files the F10 message under this code

// Letters are matched by key code, so their case plays no part. C and S both lead to the CW keyer;
// a key without a window gives nullopt, and the caller then treats it like a key without Ctrl.
std::optional<KeyboardConsole::ShortcutWindow> shortcutWindow(int keyCode) {
    using W = KeyboardConsole::ShortcutWindow;
    switch (keyCode) {
        case 'B':
            return W::SpectrumMap;
        case 'C':
        case 'S':
            return W::CwKeyer;
        case 'D':
            return W::Spotting;
        case 'F':
            return W::PrivilegeChart;
        case 'G':
            return W::Tune;
        case 'P':
            return W::VoiceKeyer;
        case 'R':
            return W::Rig;
        case 'W':
            return W::CwStrings;
        default:
            return std::nullopt;
    }
}

// Compares the whole text, so "ph" matches "PH" but "PHONE" does not.
bool isMode(const QString& StationMode, const char* mode) {
    return StationMode.compare(QLatin1String(mode), Qt::CaseInsensitive) == 0;
}

}  // namespace

void KeyboardConsole::Form_KeyDown(int& KeyCode, int& Shift, const QString& StationMode) {
    // The flag drops the character of the key whose Ctrl key-down set it. Every key-down starts afresh, so
    // Ctrl pressed alone, or with a key that types nothing, cannot eat a letter typed later.
    skip_ = false;
    // An exact comparison: Ctrl together with Shift or Alt is no shortcut and does not set the
    // flag.
    if (Shift == KeyMask::Ctrl) {
        skip_ = true;
        // A shortcut returns before the loops below are touched, so opening a window leaves a
        // repeating message running.
        if (const auto window = shortcutWindow(KeyCode)) {
            targets_.openWindow(*window);
            KeyCode = 0;
            return;
        }
    }

    // Any other key ends the message repeat loops; a voice message that is playing plays to its end.
    if (targets_.CWLoopOn()) {
        // The keyer has a buffer of its own besides the send loop's, so both are emptied before
        // the repeat is switched off.
        if (targets_.winkeyOpen()) targets_.wk_clearbuf();
        targets_.clearCWBuffer();
        targets_.stopCWRepeat();
    }
    if (targets_.PhoneLoopOn()) targets_.stopPhoneRepeat();

    if (!isMode(StationMode, "PH")) {
        // Without a keyer the arrows and function keys keep their codes and pass on to the
        // control.
        if (keying_.KeyerType == Keyer::None) return;
        if (KeyCode == Vk::Down) {
            targets_.showStatus(targets_.stepSpeed(-1) + QStringLiteral(" WPM"));
            KeyCode = 0;
        }
        if (KeyCode == Vk::Up) {
            targets_.showStatus(targets_.stepSpeed(1) + QStringLiteral(" WPM"));
            KeyCode = 0;
        }
        if (KeyCode >= Vk::F1 && KeyCode <= Vk::F12) {
            // The rewrite comes after the range test has let F10 in; FKeyCW then receives 124 in
            // its place.
            if (KeyCode == Vk::F10) KeyCode = kF10Message;
            if (KeyCode == Vk::F12) {
                if (!keying_.KeyboardCW) {
                    keying_.KeyboardCW = true;
                    targets_.showStatus(
                        QStringLiteral("Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode."));
                    targets_.setStatusColor(VbColors::LightYellow);
                } else {
                    keying_.KeyboardCW = false;
                    targets_.showStatus(QString());
                    targets_.setStatusColor(VbColors::Teal);
                }
            } else {
                targets_.FKeyCW(KeyCode);
            }
        }
    } else {
        // In phone mode F10 is swallowed and sends nothing, F1 to F9 send voice messages, and F11
        // and F12 pass through unchanged.
        if (KeyCode == Vk::F10) KeyCode = 0;
        if (KeyCode >= Vk::F1 && KeyCode < Vk::F10) targets_.FKeyPhone(KeyCode);
    }
}

void KeyboardConsole::Form_KeyPress(int& KeyAscii, const QString& StationMode) {
    if (skip_) {
        skip_ = false;
        KeyAscii = 0;
        return;
    }
    // In phone mode Esc goes to a playing voice message first and does nothing else; a second Esc
    // reaches the rules below.
    if (isMode(StationMode, "PH") && KeyAscii == Vk::Escape && targets_.voicePlaying()) {
        targets_.stopVoice();
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == '\'' || KeyAscii == '"') KeyAscii = 0;

    if (KeyAscii == Vk::Escape && keying_.KeyerType == Keyer::WinKey && targets_.winkeyOpen()) {
        winkeyStatus_ = targets_.wk_getstatus();
        // A status above 0 lets Esc empty both buffers and leave the entry line alone. At 0 the
        // key falls through to the general Esc rule.
        if (winkeyStatus_ > 0) {
            targets_.wk_clearbuf();
            targets_.clearCWBuffer();
            KeyAscii = 0;
            return;
        }
    }
    if (KeyAscii == Vk::Escape) {
        // Esc stops what is being sent; only when nothing is does it clear the entry line.
        if (!targets_.CWSending())
            targets_.clearEntry();
        else
            targets_.clearCWBuffer();
        KeyAscii = 0;
    }

    // Read again before the Backspace rule, which has to go by the status at this key press.
    if (targets_.winkeyOpen()) winkeyStatus_ = targets_.wk_getstatus();
    if (keying_.KeyboardCW && KeyAscii == Vk::Back && winkeyStatus_ > 0) {
        targets_.wk_backspace();
        KeyAscii = 0;
        return;
    }
    // Reached when the keyer did not take the Backspace: the last character still waiting in the
    // send loop is removed instead.
    if (KeyAscii == Vk::Back && keying_.KeyboardCW && targets_.CWSending() &&
        !targets_.CWBuffer().isEmpty()) {
        targets_.removeLastFromCWBuffer();
        KeyAscii = 0;
        return;
    }
    // Quotes and Esc were set to 0 above, so they are not sent. Capital can change the character
    // through its reference and must therefore run before the append; the final 0 keeps the sent
    // character out of the entry line.
    if (isMode(StationMode, "CW") && keying_.KeyboardCW && KeyAscii != 0) {
        targets_.Capital(KeyAscii);
        targets_.appendToCWBuffer(QString(QChar(char16_t(KeyAscii))));
        KeyAscii = 0;
    }
}
