#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "app/Window.h"
#include "keying/CwKeyer.h"
#include "keying/CwKeyingPort.h"
#include "keying/CwSendLoop.h"
#include "keying/MessageRepeat.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SerialPort;
enum class Keyer : quint8;
struct CwSettings;

// The CW keyer window: the messages F1 to F11, how the transmitter is keyed, the speed, the word space,
// the F1 repeat pause and how element time is measured. Its boxes are the live settings of every send:
// the keyer thread takes them afresh for each character. The window owns the keying port, the keyer
// thread, the send loop and the repeat. The main window's start-up fills it from "CW.txt"; Done writes
// that file back.
class CwKeyerWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit CwKeyerWindow(App& app);
    void Form_Load() override;
    // Stops the keyer (the character under way finishes, with its line released) and closes the port.
    void Form_Unload() override;

    // Shows the settings read from the file: every item that was read, and the keyer's option when the
    // reading came as far as the repeat pause.
    void showSettings(const CwSettings& settings);
    // The keyer the transmitter is keyed by; WinKey also loads its window.
    void chooseKeyer(Keyer keyer);

    // Sends the message of an F key (112 to 120 for F1 to F9, 124 for F10, 122 for F11) in place of
    // whatever waits; the code is never changed.
    void FKeyCW(int& KeyCode);
    // Keyboard CW: the text joins what waits to be keyed, and a send starts when none runs.
    void appendToCWBuffer(const QString& text);
    // Code practice: the text takes the place of what waits, and a send starts when none runs.
    void replaceCWBuffer(const QString& text);
    // The characters waiting to be keyed (the one under way is no longer among them).
    QString CWBuffer() const;
    // From the start of a send on the serial line or the printer port until the keyer has nothing left.
    bool CWSending() const;
    // Drops what waits; the character under way still finishes.
    void clearBuffer();
    // Takes back the last character waiting.
    void removeLastFromBuffer();

    // The keying serial port.
    SerialPort& Comm() { return keyingPort_.Comm(); }
    // (Re)opens the keying port on the number in the port box; a port that will not open is said, and the
    // window is shown so that it can be corrected.
    void CWSetup();

    // The speed one word per minute faster or slower.
    void UpDown1_UpClick();
    void UpDown1_DownClick();

    // Whether the F1 message repeats, and ending that.
    bool CWLoopOn() const { return repeat.isOn(); }
    void stopRepeat();
    // The WinKey keyer has taken all the text: the send is over on that path.
    void winKeyHandedOver();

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

    // The F1 repeat: its pause runs between two sends of the F1 message.
    MessageRepeat repeat;

Q_SIGNALS:
    // A send has ended: keyed whole on the serial line or the printer port, or handed to the WinKey keyer.
    void sendEnded();

private:
    void placeControlsOnGrid();
    void connectControls();
    void connectSendLoop();
    // Each keyer option with the keyer it chooses.
    std::array<std::pair<QRadioButton*, Keyer>, 5> keyerOptions() const;

    // The send loop of the chosen keyer: a message takes the place of what waits, typed text joins it.
    enum class BufferChange { Replace, Join };
    void LoopThroughCWBuffer(const QString& text, BufferChange change);
    CwSendHooks sendHooks();
    CwTiming timing() const;
    void takeTiming();
    void showPortFailure(const QString& description);

    // Option and box handlers.
    void chooseTiming(CwTimingMode mode);
    void CalibrateLoop();
    void showLoopCount();
    void loopCountTyped();
    void trimLoopCount(bool faster);
    void speedLeft();
    void wordSpaceChanged();
    void stepWordSpace(int step);
    void stepSpeed(int step);
    void test();
    void showCodePractice();
    void showWinKeySettings();
    void done();
    Status saveSettings();

    App& app_;
    TwipForm layout_;
    double loopCount_ = 0;  // counting-loop steps that take 60 ms on this computer
    // The keyer keys the port's lines from its thread, so the port outlives it; the send loop uses both.
    CwKeyingPort keyingPort_;
    CwKeyer keyer_;
    CwSendLoop sendLoop_;
};
