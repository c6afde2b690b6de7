#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class VoicePrompts;
enum class VoiceNavigation : quint8;

// The voice navigation window: how much of the entry line the voice prompts speak (the navigation mode).
// Each option speaks itself when chosen; Done stores the mode with the station preferences.
class VoicePromptsWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit VoicePromptsWindow(App& app);
    // Shows the mode that is set, and speaks it when the prompts have not spoken yet.
    void Form_Load() override;

    QGroupBox* optionsFrame;
    QRadioButton *offOption, *callOnlyOption, *allFieldsOption;
    QLabel* workFolderNote;  // where the recordings go
    QPushButton* doneButton;

private:
    std::array<std::pair<QRadioButton*, VoiceNavigation>, 3> modeOptions() const;
    void done();

    App& app_;
    VoicePrompts& prompts_;
    TwipForm layout_;
};
