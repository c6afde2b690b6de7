#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
enum class Keyer : quint8;
struct CwSettings;

// The CW keyer window: the messages F1 to F11, the speed and how the transmitter is keyed. The main
// window's start-up fills it from "CW.txt" and then selects the keying option.
class CwKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit CwKeyerWindow(App& app);
    void Form_Load() override;

    // Shows the settings read from the file: every item that was read, and the keyer's option when the
    // reading came as far as the repeat pause.
    void showSettings(const CwSettings& settings);
    // The keyer the transmitter is keyed by; WinKey also loads its window.
    void chooseKeyer(Keyer keyer);
    // Sends the message of an F key; the code is never changed.
    void FKeyCW(int& KeyCode);
    // The speed one word per minute faster or slower.
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    // Sends what the keying buffer holds.
    void LoopThroughCWBuffer();
    // Ends the repeat of the F1 message.
    void stopRepeat();

    std::array<QLineEdit*, 11> messages;  // F1 to F11
    QLineEdit* portNumber;                // the keying serial port
    QLineEdit* speed;                     // words per minute
    QLineEdit* wordSpace;
    QLineEdit* printerPortAddress;
    QCheckBox* echoOnMainWindow;  // the sent text shown on the main window
    QLineEdit* repeatPause;       // seconds between repeats of the F1 message
    QTimer repeatTimer;
    QRadioButton *rtsOption, *dtrOption, *printerOption, *noKeyerOption, *winKeyOption;
    QPushButton* configureWinKeyButton;

private:
    void stepSpeed(int step);

    App& app_;
    TwipForm layout_;
};
