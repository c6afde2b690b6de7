#pragma once

#include <QDialog>
#include <array>

#include "app/Window.h"
#include "keying/VoiceKeyer.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct VoiceKeyerSettings;

// The voice keyer window: the wave files of the messages F1 to F9, how push-to-talk is keyed and the F1
// repeat. Its boxes are the live settings of every message. The main window's start-up fills it from
// "wave2.txt"; Done writes that file back. The window owns the keyer, its push-to-talk port included.
class VoiceKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoiceKeyerWindow(App& app);
    void Form_Load() override;
    // Playback closed, push-to-talk released and its port closed.
    void Form_Unload() override;

    // Shows the settings read from the file, every item that was read.
    void showSettings(const VoiceKeyerSettings& settings);
    // F1 to F9 play their message; other codes do nothing. The code is never changed.
    void FKeyPhone(int& KeyCode);
    // Whether a message is playing, and stopping it (push-to-talk follows within one look of the watch).
    bool playing() const;
    void stopPlaying();
    // Whether the F1 message repeats, and ending that.
    bool PhoneLoopOn() const { return keyer.PhoneLoopOn(); }
    void stopRepeat();
    // Closes the push-to-talk port, which gives way to another keying port.
    void closePushToTalkPort();

    std::array<QLineEdit*, 9> messages;         // the wave files of F1 to F9
    std::array<QPushButton*, 9> browseButtons;  // choose the wave file of F1 to F9
    QLineEdit* portNumber;                      // the push-to-talk serial port; 0 for none
    QGroupBox* lineFrame;                       // the push-to-talk line
    QRadioButton *rtsOption, *dtrOption, *parallelOption;
    QLineEdit* printerPortAddress;
    QLineEdit* repeatPause;  // seconds between repeats of the F1 message
    QPushButton* testButton;
    QPushButton* stopButton;  // ends the F1 repeat; shown while it runs after Test
    QPushButton* doneButton;

    VoiceKeyer keyer;

private:
    void placeControlsOnGrid();
    void connectControls();
    VoiceKeyerSetup setup() const;
    void browse(size_t message);
    void portNumberLeft();
    void showPortFailure(const QString& description);
    void test();
    void stop();
    void done();

    App& app_;
    TwipForm layout_;
};
