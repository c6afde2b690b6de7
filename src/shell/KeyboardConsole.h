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
        CWFrm,
        PacketSpotfrm,
        frmBandPlan,
        frmRigTune,
        PhoneFrm,
        RigControlfrm,
        frmCWStrings
    };

    // What the keys reach outside these rules.
    class Targets {
    public:
        virtual ~Targets() = default;
        virtual void openWindow(ShortcutWindow window) = 0;
        // The repeat timers of the CW and voice keyer windows are switched off.
        virtual void stopCWRepeat() = 0;
        virtual void stopPhoneRepeat() = 0;
        virtual void FKeyCW(int& KeyCode) = 0;
        virtual void FKeyPhone(int& KeyCode) = 0;
        // The CW speed one word per minute up (+1) or down (-1); returns the speed box's text.
        virtual QString stepSpeed(int step) = 0;
        virtual void LoopThroughCWBuffer() = 0;
        virtual bool voicePlaying() = 0;
        virtual void stopVoice() = 0;
        virtual int wk_getstatus() = 0;
        virtual void wk_clearbuf() = 0;
        virtual void wk_backspace() = 0;
        // The status line lblDialog.
        virtual void showDialog(const QString& caption) = 0;
        virtual void setDialogBackColor(quint32 color) = 0;
        virtual void cmdClear_Click() = 0;
        virtual void Capital(int& KeyAscii) = 0;
    };

    // `SkipNextKeyPress` is the window's: the console only works on it.
    KeyboardConsole(KeyingState& keying, quint8& SkipNextKeyPress, Targets& targets)
        : keying_(keying), skip_(SkipNextKeyPress), targets_(targets) {}

    void Form_KeyDown(int& KeyCode, int& Shift, const QString& StationMode);
    void Form_KeyPress(int& KeyAscii, const QString& StationMode);

private:
    KeyingState& keying_;
    quint8& skip_;
    Targets& targets_;
};
