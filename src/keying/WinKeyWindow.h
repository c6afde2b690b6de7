#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QLineEdit;

// The WinKey keyer's window. It is loaded hidden when WinKey is chosen as the keying interface, and
// starts from the CW window's speed.
class WinKeyWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit WinKeyWindow(App& app);
    void Form_Load() override;

    // The keyer's status, busy when above 0; its send buffer emptied; its last waiting character taken back.
    int wk_getstatus();
    void wk_clearbuf();
    void wk_backspace();
    // Closes the keyer, which gives way to another keying port.
    void cmdCloseWinkey_Click();
    // Hands CW text to the keyer: a message takes the place of what waits, typed text joins it.
    void sendMessage(const QString& message);
    void append(const QString& text);

    QLineEdit* speed;  // words per minute

private:
    App& app_;
    TwipForm layout_;
};
