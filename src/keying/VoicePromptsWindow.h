#pragma once

#include <QDialog>
#include <QString>

#include "app/Window.h"
#include "keying/PromptPlayer.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The voice navigation window: how much of the entry line is spoken (the navigation mode), and the voice
// that speaks it. Each prompt is the recording "<word>.wav" in the work folder, for operators who find
// their way through the log by ear.
class VoicePromptsWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoicePromptsWindow(App& app);
    // Speaks the mode that is set, as choosing its option does.
    void Form_Load() override;
    void Form_Unload() override;

    // Starts speaking `word` and returns while it plays; a word still playing is cut off, unless it is
    // being heard out.
    void BlindKeyPhone(QString& word);
    // The word playing now is heard to its end before the next prompt starts.
    void letPromptFinish();

    QGroupBox* optionsFrame;
    QRadioButton *offOption, *callOnlyOption, *allFieldsOption;
    QLabel* workFolderNote;  // where the recordings go
    QPushButton* doneButton;

    PromptPlayer prompts;

private:
    void speak(const char* word);
    void chooseOff();
    void chooseCallOnly();
    void chooseAllFields();
    void done();

    App& app_;
    TwipForm layout_;
};
