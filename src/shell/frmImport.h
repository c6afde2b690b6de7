#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The append window: adds the contacts of another log file or of a text backup to the shared log,
// optionally leaving out those the shared log already holds on the same band.
class frmImport : public QDialog, public Window {
    Q_OBJECT
public:
    explicit frmImport(App& app);
    void Form_Load() override;

    void Command3_Click();  // Browse
    void Check1_Click();
    void Command2_Click();  // Append
    void Command1_Click();  // Done

    QLabel* Label1;
    QLineEdit* Text1;  // the file to append
    QPushButton* Command3;
    QCheckBox* Check1;  // eliminate duplicates
    QPushButton* Command2;
    QPushButton* Command1;
    QLabel *Label2, *Label3, *Label4;

private:
    App& app_;
    TwipForm layout_;
};
