#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VoiceKeyer;
enum class PushToTalkLine;

// The voice keyer window: it shows and edits the voice keyer's settings (the wave files of the messages F1
// to F9, how push-to-talk is keyed, the F1 repeat pause), each taking effect as it changes, and tests the
// F1 message. Done writes the settings to "wave2.txt". Closing or hiding the window leaves the keyer as it
// is.
class VoiceKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoiceKeyerWindow(App& app);
    void Form_Load() override;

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

private:
    void placeControlsOnGrid();
    void connectControls();
    // Each line option with the line it keys.
    std::array<std::pair<QRadioButton*, PushToTalkLine>, 3> lineOptions() const;
    // Every control as the keyer's settings are now.
    void showSettings();
    void browse(size_t message);
    void portNumberLeft();
    void test();
    void stop();
    void done();

    App& app_;
    VoiceKeyer& keyer_;
    TwipForm layout_;
};
