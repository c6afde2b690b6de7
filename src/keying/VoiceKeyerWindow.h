#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QLineEdit;
class QRadioButton;
class WaveControl;
struct VoiceKeyerSettings;

// The voice keyer window: the wave files of the messages F1 to F9 and how push-to-talk is keyed.
// The main window's start-up fills it from "wave2.txt".
class VoiceKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoiceKeyerWindow(App& app);
    void Form_Load() override;
    void Form_Unload() override;

    // Shows the settings read from the file, every item that was read.
    void showSettings(const VoiceKeyerSettings& settings);
    // F1 to F9 play their message; other codes do nothing. The code is never changed.
    void FKeyPhone(int& KeyCode);
    // Whether a message is playing, and stopping it.
    bool playing() const;
    void stopPlaying();
    // Ends the repeat of the F1 message.
    void stopRepeat();
    // Closes the push-to-talk port, which gives way to another keying port.
    void closePushToTalkPort();

    std::array<QLineEdit*, 9> messages;                    // the wave files of F1 to F9
    QLineEdit* portNumber;                                 // the push-to-talk serial port
    QRadioButton *rtsOption, *dtrOption, *parallelOption;  // the push-to-talk line
    QLineEdit* printerPortAddress;
    QLineEdit* repeatPause;  // seconds between repeats of the F1 message
    QTimer repeatTimer;
    WaveControl* waveControl;

private:
    TwipForm layout_;
};
