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
class StationDialog : public QDialog, public Window {
    Q_OBJECT
public:
    explicit StationDialog(App& app);
    // Focus leaving the dialog as it is destroyed is no leaving of a field.
    ~StationDialog() override;
    void Form_Load() override;

    // Opens the log file the path names and keeps the station's values in the shared preferences.
    void openLogAndClose();
    // Chooses the log file in a file dialog.
    void browse();
    // Closes the log and ends the program.
    void cancel();
    void help();

    // Key filter: Backspace, "-", ".", "/" and digits only.
    void numberCharacters(int& KeyAscii);

    QLabel* callCaption;
    QLineEdit* callSign;
    QLabel *stateCaption, *stateExample;
    QLineEdit* stateOrProvince;
    QLabel* utcOffsetCaption;
    QLineEdit* utcOffset;  // hours added to the local clock for UTC
    QLabel* countryCaption;
    QLineEdit* country;
    QLabel* continentCaption;
    QLineEdit* continent;
    QLabel* longitudeCaption;
    QLineEdit* longitude;  // degrees, positive west
    QLabel* latitudeCaption;
    QLineEdit* latitude;
    QLabel *transmitterCaption, *transmitterNote;
    QLineEdit* transmitter;
    QGroupBox* modeFrame;
    QRadioButton *phoneOption, *cwOption;
    QLabel* logFileCaption;
    QLineEdit* logFilePath;
    QPushButton *browseButton, *doneButton, *cancelButton, *helpButton;
    QLabel *networkNote, *folderNote;

Q_SIGNALS:
    // The operator asks for the help page.
    void helpRequested();

public Q_SLOTS:
    // Neither Esc nor the close box may end the modal run.
    void reject() override {}

private:
    void upperCaseKeyPress(int& KeyAscii);
    void numberKeyPress(int& KeyAscii);
    void countryKeyPress(int& KeyAscii);
    void focusMoved(QWidget* old, QWidget* now);
    void requireNumber(QLineEdit* field);
    void transmitterLeft();

    App& app_;
    TwipForm layout_;
    // A "Value Required!" box and its focus return are under way: the focus moves they cause are not
    // the operator leaving a field.
    bool checkingValue_ = false;
};
