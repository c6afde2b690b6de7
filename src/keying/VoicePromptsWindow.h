#pragma once

#include <QDialog>
#include <QString>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class WaveControl;

// The voice prompts window: speaks the name of a field ("Call", "Dupe") from its recording in the work
// folder, for operators who navigate the log by ear.
class VoicePromptsWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoicePromptsWindow(App& app);
    void Form_Load() override;
    void Form_Unload() override;

    // Plays "<word>.wav" and returns while it plays; callers wait on the wave control's mode.
    void BlindKeyPhone(QString& word);

    WaveControl* waveControl;

private:
    TwipForm layout_;
};
