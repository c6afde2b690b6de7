#pragma once

#include <QDialog>
#include <QTimer>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QRadioButton;

// The rig window: talks to the radio and feeds its frequency and mode to the main window's band and
// mode selection. The start-up starts it when a rig is set.
class RigWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit RigWindow(App& app);
    void Form_Load() override;

    // Opens the rig port and starts polling (the window's "Test" button).
    void Command1_Click();

    QCheckBox* useFrequencyBox;      // the polled frequency selects the band
    QRadioButton* modeUnusedOption;  // the polled mode is not used
    QTimer pollTimer;

private:
    TwipForm layout_;
};
