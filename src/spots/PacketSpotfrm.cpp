/*
 * Builds the DX spotting window, a send line with a button beside it, and prepares spot commands
 * in that line. Key presses, and commands passed to postSpot, go to the one handler
 * txtSent_KeyPress, while the button only fills in a template for the operator to complete. The
 * constructor places the controls at design coordinates, which Form_Load then scales to the
 * screen.
 */
#include "spots/PacketSpotfrm.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"

namespace {

// Selected in the send line, so that typing the frequency replaces it.
constexpr char kFrequencyPlaceholder[] = "Frequency in kHz";

}  // namespace

PacketSpotfrm::PacketSpotfrm(App& app) : QDialog(nullptr), app_(app), layout_(*this, 9000, 6000) {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    setWindowTitle(QStringLiteral("DX Spotting"));

    txtSent = new QLineEdit(this);
    txtSent->setObjectName(QStringLiteral("txtSent"));
    layout_.place(txtSent, ControlKind::TextBox, 240, 5400, 7080, 315);

    Command3 = new QPushButton(QStringLiteral("&Spot Last"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setAutoDefault(false);  // Enter in the send line sends it; it must not press this button
    layout_.place(Command3, ControlKind::Button, 7440, 5370, 1335, 375);
    layout_.apply();

    // The key code is passed on by reference, so the handler can change it.
    KeyAdapter::of(txtSent).onKeyPress([this](int& KeyAscii) { txtSent_KeyPress(KeyAscii); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void PacketSpotfrm::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {CheckBox, ListBox, ComboBox, Frame, Option, Button, TextBox, Label};
    settings.top = ScreenScaling::TopPlacement::Fixed;
    settings.fixedTop = 2;
    settings.fontStepFirst = true;
    settings.parkedControls = true;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // Applied again because the constructor's apply() ran before the scaling.
    layout_.apply();
}

void PacketSpotfrm::txtSent_KeyPress(int&) {
    // Sending arrives with the spot link.
}

// Takes the same path as an operator who types the command and presses Enter, replacing whatever
// the send line held.
void PacketSpotfrm::postSpot(const QString& command) {
    txtSent->setText(command);
    int enter = Vk::Return;
    txtSent_KeyPress(enter);
}

void PacketSpotfrm::Command3_Click() {
    const LogArrays& log = app_.sharedLog.log;
    // Rows count from 1, so LogCount() is the last contact; an empty log leaves the call blank.
    const QString call = log.LogCount() > 0 ? log.row(log.LogCount()).calls : QString();
    const QString placeholder = QLatin1String(kFrequencyPlaceholder);
    txtSent->setText(QStringLiteral("DX ") + placeholder + QLatin1Char(' ') + call);
    // Position 3 is just past "DX ", and the selection covers the 16 characters of the
    // placeholder, leaving the call after it untouched.
    txtSent->setSelection(3, int(placeholder.size()));
}
