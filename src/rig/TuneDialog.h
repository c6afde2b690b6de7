#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class LineWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Sets the rig by hand: a frequency typed in MHz, a band, a step up or down, a mode, or a scan that steps
// the frequency from one edge to the other. The dialog sends nothing itself: it tunes through the rig's
// ChangeFrequency and ChangeMode. Opened modally from the main window, unloaded on close; every
// opening starts from the design values.
class TuneDialog : public QDialog, public Window {
    Q_OBJECT
public:
    static constexpr int kScanIntervalMs = 299;

    explicit TuneDialog(App& app);
    void Form_Load() override;

    // Tunes the rig to the frequency box, unless the rig type is "None" or the box holds no number.
    void goToFrequency();
    // The box to the band's frequency, then Go.
    void jumpToBand(int band);
    // The box up or down by the step button's change, then Go; the focus goes to Done.
    void stepFrequency(int step);
    // The rig's mode as the button says; the focus goes to Done.
    void setMode(const QString& mode);
    // One tick of the scan: the next frequency of the range into the box, then Go.
    void scanStep();
    // Unticks Scan.
    void stopScan();

    // Controls, each carrying its design name as its object name.
    QLabel* frequencyCaption;
    QLineEdit* frequencyMhz;
    QPushButton* goButton;
    std::array<QPushButton*, 16> bandButtons;  // 160 m to 23 cm, two rows of eight
    QLabel *upCaption, *downCaption;
    std::array<QPushButton*, 10> stepButtons;  // even: up, odd: down
    QPushButton *cwButton, *usbButton, *lsbButton, *amButton, *fmButton, *rttyButton;
    QGroupBox* scanStepFrame;
    std::array<QRadioButton*, 5> scanStepOptions;  // 500 Hz, 100 Hz, 30 Hz, 10 Hz, 2.5 KHz
    QCheckBox* scanBox;
    QLabel* fromCaption;
    QLineEdit* scanFrom;
    QLabel* toCaption;
    QLineEdit* scanTo;
    QPushButton* doneButton;
    std::array<LineWidget*, 4> separators;
    QTimer scanTimer;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void placeControlsOnGrid();
    void connectControls();
    void filterKeys();
    void scanToggled(bool on);
    float chosenScanStep() const;

    App& app_;
    TwipForm layout_;
};
