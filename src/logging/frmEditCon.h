#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "app/Window.h"
#include "logging/Form1.h"
#include "platform/TwipForm.h"

class App;
class QLabel;
class QLineEdit;
class QPushButton;

// The edit window: changes one logged contact in the shared table. It works on the contact the operator
// chose in the main window's list, as it was when chosen, so a refill of the list while it is open cannot
// change which contact is written. Shown modally by the list's edit sequence and unloaded afterwards.
class frmEditCon : public QDialog, public Window {
    Q_OBJECT
public:
    explicit frmEditCon(App& app);
    void Form_Load() override;

    void cmdDone_Click();
    // Key filters: Cap2 drops double quotes and apostrophes and upper-cases a..z; number lets only
    // Backspace and digits through.
    void Cap2(int& KeyAscii);
    void number(int& KeyAscii);

    QLabel* lblEditTitle;
    QLabel *lblEditCall, *lblEditCk, *lblEditSec, *lblEditNum, *lblEditPre, *lblEditDate, *lblEditTime,
        *lblEditBnd;
    QLabel* Label4;          // "Transmitter #"
    QLineEdit* txtEditCall;  // calls
    QLineEdit* txtEditCk;    // rstr
    QLineEdit* txtEditSec;   // powers
    QLineEdit* txtEditNum;   // rsts
    QLineEdit* txtEditPre;   // countryworked
    QLineEdit* txtEditDate;  // flddate
    QLineEdit* txtEditTime;  // fldtime
    QLineEdit* txtEditBnd;   // uband
    QLineEdit* Text1;        // trn
    QLabel* Label1;          // "Dupe!"
    QLabel* Label3;          // "   Invalid!", beside the band
    QPushButton* cmdDeleteDupe;
    QPushButton* cmdDone;

private:
    void cmdDeleteDupe_Click();
    void txtEditCall_KeyPress(int& KeyAscii);
    // The rest of the text fields: reports, power and band.
    void fieldKeyPress(int& KeyAscii);
    void txtEditPre_KeyPress(int& KeyAscii);
    void txtEditDate_KeyPress(int& KeyAscii);
    void txtEditTime_KeyPress(int& KeyAscii);
    void Text1_KeyPress(int& KeyAscii);
    void txtEditDate_LostFocus();
    void txtEditTime_LostFocus();
    void txtEditBnd_LostFocus();
    void Text1_LostFocus();
    // Enter runs Done from every field but the transmitter number.
    bool enterRunsDone(int& KeyAscii);
    // Beeps, says what is wrong with a field and puts the focus back into it.
    void refuseDate();
    void refuseTime();
    void refuseBand();
    void refuse(QLineEdit* field, const std::function<void()>& say);

    App& app_;
    TwipForm layout_;
    // The contact as the operator chose it.
    std::optional<Form1::ChosenContact> contact_;
    // A refusal is putting the focus back: the focus moves it causes are not the operator leaving a field,
    // so two invalid fields cannot hand the focus and their messages back and forth.
    bool refusing_ = false;
};
