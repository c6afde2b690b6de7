#include "keying/VoicePromptsWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

VoicePromptsWindow::VoicePromptsWindow(App& app)
    : QDialog(nullptr), prompts(app.promptPlayer(), app.clock()), app_(app), layout_(*this, 6000, 4080) {
    setObjectName(QStringLiteral("BlindFrm"));
    setWindowTitle(QStringLiteral("Voice Navigation Settings"));
    // Done is the way to close it: it stores the mode.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    using enum ControlKind;
    QLabel *enableCaption, *instructions;
    placeControls(layout_, this,
                  {
                      {enableCaption, "Label1", Label, 240, 120, 5520, 255, "To Enable Voice Navigation:"},
                      {instructions, "Label2", Label, 240, 420, 5520, 660,
                       "Choose one of the options below.  Select Off to turn the navigation function off, "
                       "Call to indicate the Call field only and All Data Fields to provide verbal prompts "
                       "through all the data fields."},
                      {optionsFrame, "Frame1", Frame, 240, 1200, 5520, 1260, "Choose your preferred option:"},
                  });
    placeControls(layout_, optionsFrame,
                  {
                      {offOption, "Option1", Option, 240, 300, 4800, 255, "Off"},
                      {callOnlyOption, "Option2", Option, 240, 600, 4800, 255, "Call Only"},
                      {allFieldsOption, "Option3", Option, 240, 900, 4800, 255, "All Data Fields"},
                  });
    placeControls(layout_, this,
                  {
                      {workFolderNote, "Label7", Label, 240, 2580, 5520, 660},
                      {doneButton, "Command1", Button, 4560, 3480, 1200, 375, "Done"},
                  });
    instructions->setWordWrap(true);
    workFolderNote->setWordWrap(true);
    workFolderNote->setTextFormat(Qt::PlainText);
    layout_.apply();

    connect(offOption, &QRadioButton::clicked, this, [this] { chooseOff(); });
    connect(callOnlyOption, &QRadioButton::clicked, this, [this] { chooseCallOnly(); });
    connect(allFieldsOption, &QRadioButton::clicked, this, [this] { chooseAllFields(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
}

void VoicePromptsWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
    workFolderNote->setText(QStringLiteral("Put the audio wave files in this program's working directory: ") +
                            app_.folders.WorkDir);
    switch (app_.prefs.NavMode) {
        case VoiceNavigation::Off:
            offOption->setChecked(true);
            chooseOff();
            break;
        case VoiceNavigation::CallOnly:
            callOnlyOption->setChecked(true);
            chooseCallOnly();
            break;
        case VoiceNavigation::AllDataFields:
            allFieldsOption->setChecked(true);
            chooseAllFields();
            break;
    }
}

void VoicePromptsWindow::Form_Unload() {
    prompts.close();
}

void VoicePromptsWindow::BlindKeyPhone(QString& word) {
    prompts.speak(app_.folders.workFile(word + QStringLiteral(".wav")));
}

void VoicePromptsWindow::letPromptFinish() {
    prompts.hearOut();
}

void VoicePromptsWindow::speak(const char* word) {
    QString spoken = QLatin1String(word);
    BlindKeyPhone(spoken);
}

void VoicePromptsWindow::chooseOff() {
    speak("NavDis");
}

void VoicePromptsWindow::chooseCallOnly() {
    speak("NavEn");
    letPromptFinish();
    speak("Call");
}

void VoicePromptsWindow::chooseAllFields() {
    speak("NavEn");
}

void VoicePromptsWindow::done() {
    VoiceNavigation mode = VoiceNavigation::Off;
    if (callOnlyOption->isChecked()) mode = VoiceNavigation::CallOnly;
    if (allFieldsOption->isChecked()) mode = VoiceNavigation::AllDataFields;
    app_.prefs.NavMode = mode;
    hide();
    app_.savePrefOrSay(QStringLiteral("voice navigation mode"));
}
