#pragma once

#include <QDialog>
#include <array>

#include "app/Window.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"
#include "rig/RigControl.h"
#include "rig/RigSettings.h"

class App;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The rig window: the operator chooses the rig type and its serial settings, starts and stops rig
// control and watches what the rig answers. The window binds its controls to RigControl, which polls
// and tunes the rig; each polled frequency and mode goes on to the main window's band selection. The
// start-up starts it hidden when a rig is set; Done hides it, and it stays loaded until the program
// closes.
class RigWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit RigWindow(App& app);
    // Fits the work area, lists the types, reads "RigCntrl.txt" and the band plan.
    void Form_Load() override;
    // A polled Yaesu gets its release bytes before the port closes.
    void Form_Unload() override;

    // Starts rig control with the type and the settings the buttons show (the "Test" button). Starting
    // while polling reopens the port in place.
    void Command1_Click();
    // Poll off, port closed, displays cleared (the "End Test" button).
    void stopRigControl();
    // Tunes the rig to `mhz`, the band plan's mode first; nothing while the rig is not polled.
    void ChangeFrequency(float mhz);
    // Sets the rig's mode: `mode` as given, or the band plan's for `mhz` when `mode` is empty; nothing
    // while the rig type is "None".
    void ChangeMode(float mhz, const QString& mode);

    RigControl& rigControl() { return rigControl_; }

Q_SIGNALS:
    // A tune could not be written and rig control has stopped; sent before the operator is told.
    void tuneFailed();

public:
    // Controls, each carrying its design name as its object name.
    QLabel* typeCaption;
    QListWidget* typeList;
    QLabel* readFrequencyCaption;
    QLineEdit* readFrequencyCommand;
    QLabel* readModeCaption;
    QLineEdit* readModeCommand;
    QGroupBox *baudFrame, *parityFrame, *dataBitsFrame, *stopBitsFrame, *commPortFrame, *powerFrame,
        *pollRateFrame, *modeByFrame;
    std::array<QRadioButton*, 9> baudOptions;      // 1200 to 56000 baud
    std::array<QRadioButton*, 3> parityOptions;    // odd, none, even
    std::array<QRadioButton*, 2> dataBitsOptions;  // 7, 8
    std::array<QRadioButton*, 2> stopBitsOptions;  // 1, 2
    std::array<QRadioButton*, 10> commPortOptions;
    std::array<QRadioButton*, 3> powerOptions;     // none, RTS, DTR
    std::array<QRadioButton*, 4> pollRateOptions;  // a request every 100 ms, 500 ms, 2 s, 10 s
    QRadioButton *modeFromRigOption, *modeFromFrequencyOption, *modeUnusedOption;
    QCheckBox* useFrequencyBox;    // the polled frequency selects the band
    QCheckBox* convertToHexBox;    // the read commands are hexadecimal pairs
    QCheckBox* convertFromHexBox;  // the reply is shown as hexadecimal pairs
    QPushButton *testButton, *endTestButton, *changeFrequencyButton, *copyButton, *doneButton;
    QLabel *frequencyCaption, *polledFrequency;
    QLabel *modeCaption, *polledMode, *modeHint;
    QLabel *unprocessedCaption, *unprocessedData;
    QLabel* pollingNote;  // shown while rig control runs
    QLabel* icomNote;     // the rig's own CI-V address goes into the commands
    QLabel *settingsHelp, *testHelp, *otherRigHelp;

private:
    void placeControlsOnGrid();
    void connectControls();

    // The type list's choice: rig control stops and the type's defaults are filled in.
    void applyChosenType();
    // "RigCntrl.txt" into the values and the controls; a file that ends early changes no control.
    void loadSettings();
    // The values of the selected buttons; a group with none selected keeps its value.
    void takeSettingsFromButtons();
    RigPortSettings portSettings() const;
    RigPollSettings pollSettings() const;
    ModeBy chosenModeBy() const;
    void sayPortProblem();
    void showReply(const RigDisplay& display);

    void openFrequencyTest();
    void copyUnprocessedData();
    // Starts rig control, saves the preferences and "RigCntrl.txt", hides the window.
    void done();
    void sayNotSaved(const Status& status);

    App& app_;
    TwipForm layout_;
    RigControl rigControl_;
    // The window-level values: those the buttons gave at the last start, or the file at load.
    RigSettings settings_;
    bool loadingSettings_ = false;
};
