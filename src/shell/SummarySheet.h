#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct CabrilloEntry;

// The summary sheet: the entry's category and the address facts that head the Cabrillo file, which its
// "Write Cabrillo Log File" writes from the in-memory log. The address facts are remembered per user and
// offered to the maker's other programs through the shared preference document.
class SummarySheet : public QDialog, public Window {
    Q_OBJECT
public:
    explicit SummarySheet(App& app);
    void Form_Load() override;

    // Writes the Cabrillo file where the operator chooses, then remembers the address facts.
    void writeCabrillo();

    QLabel* sectionCaption;
    QLineEdit* section;  // ARRL/RAC section
    QGroupBox* operatorFrame;
    QRadioButton *singleOperatorOption, *singleAssistedOption, *multiOperatorOption;
    QGroupBox* transmittersFrame;
    QRadioButton *oneTransmitterOption, *twoTransmittersOption, *multiTransmitterOption;
    QGroupBox* bandFrame;
    QRadioButton *allBandsOption, *singleBandOption;
    QLabel* singleBandCaption;
    QLineEdit* singleBand;
    QGroupBox* powerFrame;
    QRadioButton *highPowerOption, *lowPowerOption, *qrpOption;
    QLabel* operatorsCaption;
    QLineEdit* operators;  // the calls of all operators of a multi-operator entry
    QLabel *clubCaption, *nameCaption, *address1Caption, *address2Caption, *emailCaption, *soapboxCaption;
    QLineEdit *club, *name, *address1, *address2, *email, *soapbox;
    QPushButton* writeCabrilloButton;
    QPushButton* doneButton;

private:
    void allBandsChosen();
    // A single band is offered as the band of the log's first contact.
    void singleBandChosen();
    void upperCaseKeyPress(int& KeyAscii);
    CabrilloEntry entry() const;
    // Remembers the address facts in the settings store and the shared preference document.
    Status saveAddress();
    void failed(const QString& description);

    App& app_;
    TwipForm layout_;
};
