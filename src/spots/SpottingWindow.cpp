#include "spots/SpottingWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"

namespace {

// Selected in the send line, so that typing the frequency replaces it.
constexpr char kFrequencyPlaceholder[] = "Frequency in kHz";

}  // namespace

SpottingWindow::SpottingWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 9000, 6000) {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    setWindowTitle(QStringLiteral("DX Spotting"));

    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {sendLine, "txtSent", TextBox, 240, 5400, 7080, 315},
                      {spotLastButton, "Command3", Button, 7440, 5370, 1335, 375, "&Spot Last"},
                  });
    spotLastButton->setAutoDefault(false);  // Enter in the send line sends it; it must not press this button
    layout_.apply();

    KeyAdapter::of(sendLine).onKeyPress([this](int& KeyAscii) { txtSent_KeyPress(KeyAscii); });
    connect(spotLastButton, &QPushButton::clicked, this, [this] { spotLast(); });
}

void SpottingWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {CheckBox, ListBox, ComboBox, Frame, Option, Button, TextBox, Label};
    settings.top = ScreenScaling::TopPlacement::Fixed;
    settings.fixedTop = 2;
    settings.fontStepFirst = true;
    settings.parkedControls = true;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}

void SpottingWindow::txtSent_KeyPress(int&) {
    // Sending arrives with the spot link.
}

void SpottingWindow::postSpot(const QString& command) {
    sendLine->setText(command);
    int enter = Vk::Return;
    txtSent_KeyPress(enter);
}

void SpottingWindow::spotLast() {
    const LogArrays& log = app_.sharedLog.log;
    const QString call = log.LogCount() > 0 ? log.row(log.LogCount()).calls : QString();
    const QString placeholder = QLatin1String(kFrequencyPlaceholder);
    sendLine->setText(QStringLiteral("DX ") + placeholder + QLatin1Char(' ') + call);
    sendLine->setSelection(3, int(placeholder.size()));
}
