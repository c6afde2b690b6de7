#pragma once

#include <QString>

struct KeyingState;

// The main window's keyboard console: what its key preview makes of each key before the focused control
// sees it. Ctrl with a letter opens the station's other windows, function keys send the stored CW or
// voice messages, the arrows set the CW speed, F12 switches keyboard CW, Esc stops whatever is being sent
// and quotes never reach a field. The keyers and windows the keys reach are the window's to supply.
class KeyboardConsole {
public:
    // The windows of the Ctrl shortcuts.
    enum class ShortcutWindow {
        SpectrumMap,
        CwKeyer,
        Spotting,
        PrivilegeChart,
        Tune,
        VoiceKeyer,
        Rig,
        CwStrings
    };

    // What the keys reach outside these rules.
    class Targets {
    public:
        virtual ~Targets() = default;
        virtual void openWindow(ShortcutWindow window) = 0;
        // The F1 CW message or voice message repeats; ending that switches its timer off.
        virtual bool CWLoopOn() = 0;
        virtual void stopCWRepeat() = 0;
        virtual bool PhoneLoopOn() = 0;
        virtual void stopPhoneRepeat() = 0;
        virtual void FKeyCW(int& KeyCode) = 0;
        virtual void FKeyPhone(int& KeyCode) = 0;
        // The CW speed one word per minute up (+1) or down (-1); returns the speed box's text.
        virtual QString stepSpeed(int step) = 0;
        // The CW send loop: whether it runs, the characters waiting in it, and changing them. Typed text
        // joins them and starts the loop when it does not run.
        virtual bool CWSending() = 0;
        virtual QString CWBuffer() = 0;
        virtual void clearCWBuffer() = 0;
        virtual void removeLastFromCWBuffer() = 0;
        virtual void appendToCWBuffer(const QString& text) = 0;
        virtual bool voicePlaying() = 0;
        virtual void stopVoice() = 0;
        virtual bool winkeyOpen() = 0;
        virtual int wk_getstatus() = 0;
        virtual void wk_clearbuf() = 0;
        virtual void wk_backspace() = 0;
        // The main window's status line.
        virtual void showStatus(const QString& caption) = 0;
        virtual void setStatusColor(quint32 color) = 0;
        // Empties the entry line.
        virtual void clearEntry() = 0;
        virtual void Capital(int& KeyAscii) = 0;
    };

    // `skipNextKeyPress` is the window's: the console only works on it.
    KeyboardConsole(KeyingState& keying, bool& skipNextKeyPress, Targets& targets)
        : keying_(keying), skip_(skipNextKeyPress), targets_(targets) {}

    void Form_KeyDown(int& KeyCode, int& Shift, const QString& StationMode);
    void Form_KeyPress(int& KeyAscii, const QString& StationMode);

    // The WinKey keyer's status as last read while it was open; Backspace in keyboard CW goes by it.
    int WkStatus() const { return winkeyStatus_; }

private:
    KeyingState& keying_;
    bool& skip_;  // a key-down with Ctrl alone held: the character that key types is dropped
    Targets& targets_;
    int winkeyStatus_ = 0;
};
