#pragma once

#include <QDialog>
#include <QTimer>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QLineEdit;
class QRadioButton;
class WaveControl;

// The voice keyer window: the wave files of the messages F1 to F9 and how push-to-talk is keyed.
// The main window's start-up fills it from "wave2.txt".
class PhoneFrm : public QDialog, public Window {
    Q_OBJECT
public:
    explicit PhoneFrm(App& app);
    void Form_Load() override;
    void Form_Unload() override;

    // F1 to F9 play their message; other codes do nothing. The code is never changed.
    void FKeyPhone(int& KeyCode);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;  // F1 to F9
    QLineEdit* Text10;                          // keying serial port number
    QRadioButton *Option1, *Option2, *Option3;  // push-to-talk on RTS, DTR or the printer port
    QLineEdit* Text11;                          // printer-port address
    QLineEdit* txtPHLoop;                       // F1 repeat pause, seconds
    QTimer tmrRepeat;
    WaveControl* MMControl1;

private:
    TwipForm layout_;
};
