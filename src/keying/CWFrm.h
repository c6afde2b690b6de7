#pragma once

#include <QDialog>
#include <QTimer>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The CW window: the messages F1 to F11, the speed and how the transmitter is keyed. The main window's
// start-up fills it from "CW.txt" and then selects the keying option, running its handler.
class CWFrm : public QDialog, public Window {
    Q_OBJECT
public:
    explicit CWFrm(App& app);
    void Form_Load() override;

    // Keying interface: 1 RTS, 2 DTR, 3 printer port, 0 none, 5 WinKey (which also loads its window).
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();

    // Sends the message of an F key; the code is never changed.
    void FKeyCW(int& KeyCode);
    // The speed box one word per minute faster or slower.
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    // Sends what the keying buffer holds.
    void LoopThroughCWBuffer();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;  // F1 to F9
    QLineEdit *Text12, *Text13;                                                        // F10, F11
    QLineEdit* Text10;     // keying serial port number
    QLineEdit* Text11;     // speed, words per minute
    QLineEdit* txtSpace;   // word space
    QLineEdit* Text14;     // printer-port address
    QCheckBox* Check1;     // echo the sent text on the main window
    QLineEdit* txtCWLoop;  // F1 repeat pause, seconds
    QTimer tmrRepeat;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5;
    QPushButton* cmdConfWinkey;

private:
    void stepSpeed(int step);

    App& app_;
    TwipForm layout_;
};
