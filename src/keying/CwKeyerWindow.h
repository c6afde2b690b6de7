#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class CwKeying;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
enum class CwTimingMode;
enum class Keyer : quint8;

// The CW keyer window: it shows and edits the settings of CW keying (the messages F1 to F11, how the
// transmitter is keyed, the speed, the word space, the F1 repeat pause and how element time is measured).
// Each box takes effect as it changes: every send reads the settings as they are then. Done writes them to
// "CW.txt". Closing or hiding the window leaves the keying as it is.
class CwKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit CwKeyerWindow(App& app);
    void Form_Load() override;

    std::array<QLineEdit*, 11> messages;  // F1 to F11
    QGroupBox* keyingFrame;
    QRadioButton *rtsOption, *dtrOption, *printerOption, *noKeyerOption, *winKeyOption;
    QLineEdit* portNumber;  // the keying serial port; 0 for none
    QLineEdit* printerPortAddress;
    QLineEdit* speed;  // words per minute
    QPushButton *fasterButton, *slowerButton;
    QLineEdit* wordSpace;  // units added to or taken from a space
    QPushButton *moreSpaceButton, *lessSpaceButton;
    QLineEdit* repeatPause;       // seconds between repeats of the F1 message
    QCheckBox* echoOnMainWindow;  // the text still to be sent shown on the main window
    QGroupBox* timingFrame;
    QLabel* timingCaption;
    QRadioButton *timerOption, *sleepOption, *loopOption;
    QLabel* loopCountCaption;
    QLineEdit* loopCountBox;  // counting-loop steps per 60 ms
    QPushButton *loopFasterButton, *loopSlowerButton;
    QPushButton* testButton;
    QLabel* sendingMark;  // shown while Test sends
    QPushButton* codePracticeButton;
    QPushButton* configureWinKeyButton;
    QPushButton* doneButton;

private:
    void placeControlsOnGrid();
    void connectControls();
    // Each keyer option with the keyer it chooses, and each timing option with its way of timing.
    std::array<std::pair<QRadioButton*, Keyer>, 5> keyerOptions() const;
    std::array<std::pair<QRadioButton*, CwTimingMode>, 3> timingOptions() const;
    // Every control as the keying's settings are now.
    void showSettings();

    // Option and box handlers.
    void chooseKeyer(Keyer keyer);
    void chooseTiming(CwTimingMode mode);
    void loopCountTyped();
    void trimLoopCount(bool faster);
    void portNumberLeft();
    void wordSpaceChanged();
    void stepWordSpace(int step);
    void test();
    void showCodePractice();
    void showWinKeySettings();
    void done();

    App& app_;
    CwKeying& keying_;
    TwipForm layout_;
};
