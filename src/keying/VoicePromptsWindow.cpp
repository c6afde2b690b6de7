/*
 * Shows the three navigation modes as radio buttons, speaks a mode as soon as its button is
 * clicked, and stores the choice when Done is pressed. modeOptions() is the one table that pairs
 * buttons with modes; the constructor, Form_Load() and done() walk it, so clicking, showing and
 * storing agree. A click alone leaves the preferences untouched.
 */
#include "keying/VoicePromptsWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/VoicePrompts.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

VoicePromptsWindow::VoicePromptsWindow(App& app)
    : QDialog(nullptr), app_(app), prompts_(app.devices().prompts()), layout_(*this, 6000, 4080) {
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
    // This has to follow the table above, which creates the frame used here as parent. Positions
    // count from the frame's corner: the last option ends at 900 + 255 = 1155 twips, inside the
    // frame's height of 1260.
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
    // Form_Load() adds a folder path to this label; as plain text, a path with "<" or "&" in it
    // shows as it is.
    workFolderNote->setTextFormat(Qt::PlainText);
    layout_.apply();

    // clicked comes from the user and not from setChecked(), so showing the stored mode in
    // Form_Load() speaks nothing through this connection.
    for (const auto& [option, mode] : modeOptions())
        connect(option, &QRadioButton::clicked, this, [this, mode] { prompts_.speakMode(mode); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
}

std::array<std::pair<QRadioButton*, VoiceNavigation>, 3> VoicePromptsWindow::modeOptions() const {
    return {{{offOption, VoiceNavigation::Off},
             {callOnlyOption, VoiceNavigation::CallOnly},
             {allFieldsOption, VoiceNavigation::AllDataFields}}};
}

void VoicePromptsWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
    workFolderNote->setText(QStringLiteral("Put the audio wave files in this program's working directory: ") +
                            app_.folders.WorkDir);
    for (const auto& [option, mode] : modeOptions())
        if (mode == app_.prefs.NavMode) option->setChecked(true);
    prompts_.speakModeOnce();
}

void VoicePromptsWindow::done() {
    // Off stands when no option is checked, as when the stored mode matched none of them.
    VoiceNavigation mode = VoiceNavigation::Off;
    for (const auto& [option, optionMode] : modeOptions())
        if (option->isChecked()) mode = optionMode;
    // The save below is given just a name for its message, so the mode must be in the preferences
    // first.
    app_.prefs.NavMode = mode;
    hide();
    app_.savePrefOrSay(QStringLiteral("voice navigation mode"));
}
