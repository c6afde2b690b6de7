#pragma once

#include "shell/KeyboardConsole.h"

class App;
class EntryLine;
class MainMenus;
class QWidget;

// The main window's key preview: every key typed at one of its controls passes the keyboard console's
// rules first. The keyers, the voice keyer and the windows those rules reach are supplied here.
class MainKeys : private KeyboardConsole::Targets {
public:
    MainKeys(App& app, EntryLine& entryLine, MainMenus& menus);

    // Puts the preview in front of every control of the window's client area that takes the focus.
    void preview(QWidget* client);

    void Form_KeyDown(int& KeyCode, int& Shift);
    void Form_KeyPress(int& KeyAscii);

private:
    void openWindow(KeyboardConsole::ShortcutWindow window) override;
    bool CWLoopOn() override;
    void stopCWRepeat() override;
    bool PhoneLoopOn() override;
    void stopPhoneRepeat() override;
    void FKeyCW(int& KeyCode) override;
    void FKeyPhone(int& KeyCode) override;
    QString stepSpeed(int step) override;
    bool CWSending() override;
    QString CWBuffer() override;
    void clearCWBuffer() override;
    void removeLastFromCWBuffer() override;
    void appendToCWBuffer(const QString& text) override;
    bool voicePlaying() override;
    void stopVoice() override;
    bool winkeyOpen() override;
    int wk_getstatus() override;
    void wk_clearbuf() override;
    void wk_backspace() override;
    void showStatus(const QString& caption) override;
    void setStatusColor(quint32 color) override;
    void clearEntry() override;
    void Capital(int& KeyAscii) override;

    App& app_;
    EntryLine& entryLine_;
    MainMenus& menus_;
    bool skipNextKeyPress_ = false;
};
