#pragma once

#include <QDialog>
#include <array>

#include "app/Window.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"
#include "rig/RigControl.h"

class App;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The rig window: the operator chooses the rig type and its serial settings, starts and stops rig
// control and watches what the rig answers. It edits and shows the application's RigControl, which polls
// and tunes the rig whether the window is loaded or not. Opened modeless from the main window, modally
// when the rig's port does not open; Done hides it, and it stays loaded until the program closes.
class RigWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit RigWindow(App& app);
    // Fits the work area, lists the types and shows the rig's settings and state.
    void Form_Load() override;

    // The device this window edits.
    RigControl& rigControl();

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
    void followRig();

    // The settings the rig holds into the controls; their handlers write nothing back meanwhile.
    void showSettings();
    void showState(RigControl::State state);
    void showReply(const RigDisplay& display);
    // The serial buttons as they stand; a group with none checked keeps the rig's value.
    RigSerialChoices serialButtons();

    void openFrequencyTest();
    void copyUnprocessedData();
    // Starts rig control, saves the preferences and "RigCntrl.txt", hides the window.
    void done();
    void sayNotSaved(const Status& status);

    App& app_;
    TwipForm layout_;
    bool showingSettings_ = false;
};
