// The main window's key preview and close request.
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "keying/CWFrm.h"
#include "keying/PhoneFrm.h"
#include "keying/WaveControl.h"
#include "keying/frmCWStrings.h"
#include "keying/frmWinKey.h"
#include "logging/Form1.h"
#include "platform/VbColor.h"
#include "rig/frmRigTune.h"
#include "shell/KeyboardConsole.h"
#include "shell/ShowWindow.h"
#include "spots/PacketSpotfrm.h"

namespace {

// The keyers, the voice keyer and the windows as the main window's keys reach them. The windows read
// their settings by bare name from the work folder, which every file access here resolves against, so
// nothing needs making current first.
class MainWindowKeys : public KeyboardConsole::Targets {
public:
    MainWindowKeys(Form1& form, App& app) : form_(form), app_(app) {}

    void openWindow(KeyboardConsole::ShortcutWindow window) override {
        using W = KeyboardConsole::ShortcutWindow;
        switch (window) {
            case W::SpectrumMap:
                form_.mnuViewSpectrumMap_Click();
                break;
            case W::CWFrm:
                showModeless(app_.reach<CWFrm>(), true);
                break;
            case W::PacketSpotfrm:
                showModeless(app_.reach<PacketSpotfrm>(), true);
                break;
            case W::frmBandPlan:
                form_.mnuPrivileges_Click();
                break;
            case W::frmRigTune:
                app_.showModalOnce<frmRigTune>();
                break;
            case W::PhoneFrm:
                showModeless(app_.reach<PhoneFrm>(), true);
                break;
            case W::RigControlfrm:
                form_.mnuRigInterface_Click();
                break;
            case W::frmCWStrings:
                showModeless(app_.reach<frmCWStrings>(), true);
                break;
        }
    }
    // A keyer window that is not loaded has no repeat running and plays nothing.
    void stopCWRepeat() override {
        if (CWFrm* cw = app_.loaded<CWFrm>()) cw->tmrRepeat.stop();
    }
    void stopPhoneRepeat() override {
        if (PhoneFrm* phone = app_.loaded<PhoneFrm>()) phone->tmrRepeat.stop();
    }
    void FKeyCW(int& KeyCode) override { app_.reach<CWFrm>().FKeyCW(KeyCode); }
    void FKeyPhone(int& KeyCode) override { app_.reach<PhoneFrm>().FKeyPhone(KeyCode); }
    QString stepSpeed(int step) override {
        CWFrm& cw = app_.reach<CWFrm>();
        if (step > 0)
            cw.UpDown1_UpClick();
        else
            cw.UpDown1_DownClick();
        return cw.Text11->text();
    }
    void LoopThroughCWBuffer() override { app_.reach<CWFrm>().LoopThroughCWBuffer(); }
    bool voicePlaying() override {
        const PhoneFrm* phone = app_.loaded<PhoneFrm>();
        return phone && phone->MMControl1->Mode() == WaveControl::kPlaying;
    }
    void stopVoice() override { app_.reach<PhoneFrm>().MMControl1->Command(QStringLiteral("Stop")); }
    int wk_getstatus() override { return app_.reach<frmWinKey>().wk_getstatus(); }
    void wk_clearbuf() override { app_.reach<frmWinKey>().wk_clearbuf(); }
    void wk_backspace() override { app_.reach<frmWinKey>().wk_backspace(); }
    void showDialog(const QString& caption) override { form_.lblDialog->setText(caption); }
    void setDialogBackColor(quint32 color) override { setBackColor(form_.lblDialog, color); }
    void cmdClear_Click() override { form_.cmdClear_Click(); }
    void Capital(int& KeyAscii) override { form_.Capital(KeyAscii); }

private:
    Form1& form_;
    App& app_;
};

}  // namespace

void Form1::Form_KeyDown(int& KeyCode, int& Shift) {
    MainWindowKeys targets(*this, app_);
    KeyboardConsole(app_.keying, SkipNextKeyPress, targets)
        .Form_KeyDown(KeyCode, Shift, app_.prefs.StationMode);
}

void Form1::Form_KeyPress(int& KeyAscii) {
    MainWindowKeys targets(*this, app_);
    KeyboardConsole(app_.keying, SkipNextKeyPress, targets).Form_KeyPress(KeyAscii, app_.prefs.StationMode);
}

void Form1::Form_QueryUnload(int& Cancel, int) {
    // A close while CW is still being keyed is refused; the waiting text is dropped either way.
    app_.keying.CWBuffer.clear();
    if (app_.keying.CWSending) Cancel = 1;
}
