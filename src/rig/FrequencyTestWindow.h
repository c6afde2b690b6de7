#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Tries commands on the polled rig: a raw command typed by hand, or a tune to a typed frequency. The rig
// window opens it modally while it polls, and unloads it when it closes.
class FrequencyTestWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit FrequencyTestWindow(App& app);
    void Form_Load() override;

    // Sends the raw command exactly as typed (blanks around it aside), as bytes when it is hexadecimal.
    void sendRawCommand();
    // Tunes the rig to the typed frequency in MHz.
    void tuneToFrequency();

    QLabel *commandHelp, *hexHelp, *tuneHelp;
    QLineEdit* rawCommand;
    QCheckBox* rawCommandIsHex;
    QPushButton* sendRawButton;
    QLineEdit* frequencyMhz;
    QPushButton* tuneButton;

private:
    App& app_;
    TwipForm layout_;
};
