#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "app/Window.h"
#include "logging/ContactEdit.h"
#include "platform/TwipForm.h"

class App;
class QLabel;
class QLineEdit;
class QPushButton;

// The edit window: changes one logged contact in the shared table. It works on the contact the operator
// chose in the main window's list, as it was when chosen, so a refill of the list while it is open cannot
// change which contact is written. Shown modally by the list and unloaded afterwards.
class EditContactDialog : public QDialog, public Window {
    Q_OBJECT
public:
    explicit EditContactDialog(App& app);
    void Form_Load() override;

    // Shows the contact's values for editing.
    void edit(const ChosenContact& contact);
    // Writes the fields back when they are valid and the contact is no duplicate, and closes.
    void saveAndClose();

    QLabel* title;
    QLabel *callCaption, *reportReceivedCaption, *powerCaption, *reportSentCaption, *countryCaption;
    QLabel *dateCaption, *timeCaption, *bandCaption, *transmitterCaption;
    QLineEdit *callSign, *reportReceived, *power, *reportSent, *country, *date, *time, *band, *transmitter;
    QLabel* dupeMark;         // "Dupe!"
    QLabel* invalidBandMark;  // "   Invalid!", beside the band
    QPushButton* deleteDupeButton;
    QPushButton* doneButton;

Q_SIGNALS:
    // The contact is a duplicate and the operator asks for it to be deleted.
    void deleteRequested(const ChosenContact& contact);

private:
    // Key filters: capitals without quotes or apostrophes; digits and Backspace only.
    void capitalsWithoutQuotes(int& KeyAscii);
    void callKeyPress(int& KeyAscii);
    // The rest of the text fields: reports, power and band.
    void fieldKeyPress(int& KeyAscii);
    void countryKeyPress(int& KeyAscii);
    // Date and time take their separator besides digits.
    void dateOrTimeKeyPress(int separator, int& KeyAscii);
    void transmitterKeyPress(int& KeyAscii);
    void dateLeft();
    void timeLeft();
    void bandLeft();
    void transmitterLeft();
    // Enter runs Done from every field but the transmitter number.
    bool enterRunsDone(int& KeyAscii);
    // Beeps, says what is wrong with a field and puts the focus back into it.
    void refuseDate();
    void refuseTime();
    void refuseBand();
    void refuse(QLineEdit* field, const std::function<void()>& say);
    void deleteDupe();

    App& app_;
    TwipForm layout_;
    // The contact as the operator chose it.
    std::optional<ChosenContact> contact_;
    // A refusal is putting the focus back: the focus moves it causes are not the operator leaving a field,
    // so two invalid fields cannot hand the focus and their messages back and forth.
    bool refusing_ = false;
};
