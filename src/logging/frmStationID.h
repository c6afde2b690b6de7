#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The station identification dialog: the station's identity and the path of the shared log file. Its
// Done opens the log connection; the station setup shows it modally and copies the fields afterwards.
// The modal run ends only through a successful Done (the dialog hides) or Cancel (the program ends).
class frmStationID : public QDialog, public Window {
    Q_OBJECT
public:
    explicit frmStationID(App& app);
    void Form_Load() override;

    void Command1_Click();  // Done
    void Command2_Click();  // Browse
    void Command3_Click();  // Cancel
    void Command4_Click();  // Help

    // Key filters: Cap3 upper-cases a..z; numberr lets Backspace, "-", ".", "/" and digits through.
    void Cap3(int& KeyAscii);
    void numberr(int& KeyAscii);

    QLineEdit* Text1;  // call sign
    QLineEdit* Text5;  // state or province
    QLineEdit* Text6;  // hours added for UTC
    QLineEdit* Text2;  // country
    QLineEdit* Text3;  // continent
    QLineEdit* Text4;  // longitude, positive west
    QLineEdit* Text7;  // latitude
    QLineEdit* Text8;  // transmitter number
    QGroupBox* Frame1;
    QRadioButton* Option1;  // Phone
    QRadioButton* Option2;  // CW
    QLineEdit* Text9;       // path to the log file
    QPushButton* Command2;  // Browse
    QPushButton* Command1;  // Done
    QPushButton* Command3;  // Cancel
    QPushButton* Command4;  // Help
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLabel *Label11, *Label12, *Label13;

public Q_SLOTS:
    // Neither Esc nor the close box may end the modal run.
    void reject() override {}

private:
    void upperCaseKeyPress(int& KeyAscii);
    void numberKeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void focusMoved(QWidget* old, QWidget* now);
    void requireNumber(QLineEdit* field);
    void Text8_LostFocus();

    App& app_;
    TwipForm layout_;
    // A "Value Required!" box and its focus return are under way: the focus moves they cause are not
    // the operator leaving a field.
    bool checkingValue_ = false;
};
