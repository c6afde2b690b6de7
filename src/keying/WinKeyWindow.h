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
class WinkeyKeying;

// The WinKey keyer's window: it opens and closes the keyer and shows its status and version, and shows and
// edits its settings (port, speed, weight, dit/dah ratio, push-to-talk lead-in and tail, what pin 5 does,
// the keyer mode), which Done writes to "WK.txt". Its first load reads that file when choosing WinKey as
// the keyer has not read it yet. Closing or hiding the window leaves the keyer as it is.
class WinKeyWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit WinKeyWindow(App& app);
    void Form_Load() override;

    QLabel* openStatus;   // the result of the last open or close
    QLabel* versionText;  // "Version # " and the keyer's version
    QPushButton *openButton, *closeButton;
    QLineEdit* portNumber;  // the keyer's serial port, used at the next open
    QLineEdit* speed;       // words per minute
    QLineEdit* weight;
    QLineEdit* ratio;   // dits to dahs
    QLineEdit* leadIn;  // push-to-talk lead-in, 10 ms units
    QLineEdit* tail;    // push-to-talk tail, 10 ms units
    QGroupBox* keyerModeFrame;
    QRadioButton *bugOption, *iambicAOption, *iambicBOption, *ultimaticOption;
    QGroupBox* pinFrame;  // what pin 5 does
    QRadioButton *keyOnPin5Option, *keyOnPin3Option, *toneOption, *pttOption;
    QPushButton *testButton, *stopButton, *doneButton;

private:
    void placeControlsOnGrid();
    void connectControls();
    // Each option with the byte it sends the keyer.
    using OptionBytes = std::array<std::pair<QRadioButton*, quint8>, 4>;
    OptionBytes keyerModeOptions() const;
    OptionBytes pinOptions() const;
    // Every control as the keyer's settings and status are now.
    void showSettings();
    // The status and version of the keyer; the focus goes to Done, as after Open and Close.
    void showStatus();

    void leaveBox(void (WinkeyKeying::*leave)());
    void test();
    void stop();
    void done();

    App& app_;
    WinkeyKeying& winkey_;
    TwipForm layout_;
};
