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
class Form2 : public QDialog, public Window {
    Q_OBJECT
public:
    explicit Form2(App& app);
    void Form_Load() override;

    void Option4_Click();  // all bands
    void Option8_Click();  // a single band
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Command3_Click();  // Done
    void Command4_Click();  // Write Cabrillo Log File

    QLabel* Label1;
    QLineEdit* Text1;  // ARRL/RAC section
    QGroupBox* Frame3;
    QRadioButton *Option5, *Option6, *Option7;  // Single, Single Assisted, Multiple
    QGroupBox* Frame1;
    QRadioButton *Option1, *Option2, *Option3;  // One, Two, Multiple transmitters
    QGroupBox* Frame2;
    QRadioButton *Option4, *Option8;  // All, Single band
    QLabel* Label3;
    QLineEdit* Text3;  // the single band
    QGroupBox* Frame6;
    QRadioButton *Option18, *Option19, *Option20;  // High, Low, QRP
    QLabel* Label2;
    QLineEdit* Text2;  // operators
    QLabel *Label10, *Label5, *Label6, *Label7, *Label8, *Label11;
    QLineEdit* Text10;  // club
    QLineEdit* Text5;   // name
    QLineEdit* Text6;   // address line 1
    QLineEdit* Text7;   // address line 2
    QLineEdit* Text8;   // e-mail
    QLineEdit* Text11;  // soapbox
    QPushButton* Command4;
    QPushButton* Command3;

private:
    CabrilloEntry entry() const;
    // Remembers the address facts in the settings store and the shared preference document.
    Status saveAddress();
    void failed(const QString& description);

    App& app_;
    TwipForm layout_;
};
