#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "app/Window.h"
#include "keying/WinkeyKeyer.h"
#include "keying/WinkeyTransmitter.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct WinkeySettings;

// The WinKey keyer's window: opening and closing the keyer, its settings (port, speed, weight, dit/dah
// ratio, push-to-talk lead-in and tail, what pin 5 does, the keyer mode), kept in "WK.txt" in the data
// folder, and the hand-over of CW text to it. It is loaded hidden when WinKey is chosen as the keying
// interface, and starts from the CW window's speed.
class WinKeyWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit WinKeyWindow(App& app);
    void Form_Load() override;
    // Closes the keyer.
    void Form_Unload() override;

    // Closes the other keying ports and opens the keyer on the port set; the result shows when the
    // keyer has answered (or not), and an open keyer then takes every setting.
    void cmdOpenWinkey_Click();
    // Closes the keyer, which gives way to another keying port.
    void cmdCloseWinkey_Click();
    // Hands the text waiting to the keyer, opening it first when it is closed.
    void WKTransmit();

    // The keyer's status, busy when above 0; its send buffer emptied; its last waiting character taken
    // back (from what waits to be handed over, while anything does).
    int wk_getstatus();
    void wk_clearbuf();
    void wk_backspace();
    // CW text for the keyer: a message takes the place of what waits, typed text joins it.
    void sendMessage(const QString& message);
    void append(const QString& text);
    // What waits to be handed over; emptying it.
    QString CWBuffer() const { return transmitter_.CWBuffer(); }
    void clearBuffer() { transmitter_.clearBuffer(); }
    void removeLastFromBuffer() { transmitter_.removeLast(); }
    // A change of the CW window's speed, for an open keyer.
    void forwardCwSpeed(const QString& cwSpeedText);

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
    void loadSettings();
    void showStoredOptions();
    void keyerOpened(int result, int version);
    void keyerStoppedAnswering();
    void showClosed(const QString& status);
    void ApplyWinkeySettings();

    // Leaving the boxes: each sends its value when it is in range (see WinkeySettingBoxes).
    void speedLeft();
    void weightLeft();
    void ratioLeft();
    void leadTailLeft(bool leavingLeadIn);
    void portLeft();
    void chooseKeyerMode(quint8 mode);
    void choosePinConfig(quint8 config);

    void test();
    void stop();
    void done();
    WinkeySettings settings() const;

    App& app_;
    TwipForm layout_;
    // What the keyer is opened and set up with; the port takes effect at the next open.
    quint8 comPort_ = 0;
    quint8 pinConfig_ = 6;  // "Tone"
    quint8 keyerMode_ = 0;  // "Iambic B"
    WinkeyKeyer keyer_;
    WinkeyTransmitter transmitter_;
};
