#pragma once

#include <QDialog>
#include <QString>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class CwKeying;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// On-the-air code practice: random groups, pasted or typed text sent one character at a time through CW
// keying, so every keyer it drives sends it; and characters typed into the keyboard box, sent as they are
// typed. The window stays free while it sends: each character goes when the one before has been sent. The
// CW window shows it modally and unloads it when it closes.
class CodePracticeWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit CodePracticeWindow(App& app);
    void Form_Load() override;
    void Form_Unload() override;

    // Whether Send is working through the text to send.
    bool sending() const { return sending_; }

    QLineEdit* groupCount;
    QLineEdit* groupSize;
    QGroupBox* characterSetFrame;
    QRadioButton *lettersOnlyOption, *allOption;
    QPushButton* generateButton;
    QPushButton* pasteButton;
    QPlainTextEdit* textToSend;
    QPushButton* clearTextToSendButton;
    QPlainTextEdit* textSent;
    QPushButton* clearTextSentButton;
    QPushButton *sendButton, *stopButton;
    QLineEdit* keyboardBox;  // characters typed here are sent at once
    QLabel* speedText;       // the CW speed
    QPushButton *fasterButton, *slowerButton;

protected:
    // Closing waits for the character being keyed; what is left is dropped.
    void reject() override;

private:
    void placeControlsOnGrid();
    void connectControls();
    void generate();
    void paste();
    void send();
    void sendNext();
    void stop();
    void stepSpeed(bool faster);
    void keyboardKey(int& KeyAscii);
    void showSent(QChar c);

    App& app_;
    CwKeying& keying_;
    TwipForm layout_;
    QString sendText_;  // the text Send works through, taken again from the box before each character
    qsizetype position_ = 0;
    bool sending_ = false;
};
