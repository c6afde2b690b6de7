/*
 * Shows the CW messages in a window of clickable rows, one per function key, and passes key
 * presses on to the main window's handlers. The constructor builds the rows and wires each to
 * sendRow, which turns a row into a key code for CW keying. The message texts are copied from the
 * CW settings at each activation, so edits made elsewhere appear on return. Form_Load scales the
 * layout the constructor has built.
 */
#include "keying/CwStringsPanel.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "platform/ClickLabel.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"

namespace {

constexpr double kFirstRowTop = 120;
constexpr double kRowStep = 270;
constexpr int kF10Message = 124;  // CW keying files the F10 message under this code

}  // namespace

CwStringsPanel::CwStringsPanel(App& app) : QWidget(nullptr), app_(app), layout_(*this, 4920, 4080) {
    setObjectName(QStringLiteral("frmCWStrings"));
    setWindowTitle(QStringLiteral("CW Strings"));
    setFocusPolicy(Qt::StrongFocus);

    using enum ControlKind;
    for (size_t row = 0; row < kRows; ++row) {
        const double top = kFirstRowTop + kRowStep * double(row);
        // Named variables keep the bytes alive while placeControls reads them through constData.
        const QByteArray keyName = QStringLiteral("Label1(%1)").arg(row).toLatin1();
        const QByteArray messageName = QStringLiteral("lblCWString(%1)").arg(row).toLatin1();
        placeControls(layout_, this,
                      {{keyNames[row], keyName.constData(), Label, 120, top, 480, 255,
                        QStringLiteral("F%1").arg(row + 1)},
                       {messages[row], messageName.constData(), Label, 660, top, 4140, 255}});
        // With its default format QLabel guesses, and could render a message containing tags as
        // rich text.
        messages[row]->setTextFormat(Qt::PlainText);
        connect(keyNames[row], &ClickLabel::clicked, this, [this, row] { sendRow(row); });
        connect(messages[row], &ClickLabel::clicked, this, [this, row] { sendRow(row); });
    }
    messages[kRows - 1]->setText(QStringLiteral("Keyboard"));
    QLabel* showNote = nullptr;
    placeControls(layout_, this,
                  {
                      {showNote, "Label2", Label, 120, 3540, 3120, 255, "Press Ctrl W to Show this form."},
                      {doneButton, "Command1", Button, 3600, 3480, 1200, 375, "Done"},
                  });
    doneButton->setAutoDefault(false);
    layout_.apply();

    // Done only minimizes, so the panel lives on; closing the window unloads it.
    connect(doneButton, &QPushButton::clicked, this, [this] { showMinimized(); });
    KeyAdapter::of(this)
        .onKeyDown([this](int& KeyCode, int& Shift) { app_.mainWindowKeyDown(KeyCode, Shift); })
        .onKeyPress([this](int& KeyAscii) { app_.mainWindowKeyPress(KeyAscii); });
}

void CwStringsPanel::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using enum ControlKind;
    settings.kinds = {Frame, CheckBox, Option, ListBox, Button, TextBox, Label};
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}

bool CwStringsPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void CwStringsPanel::Form_Activate() {
    const CwKeyingSettings& cw = app_.devices().cwKeying().settings();
    // The settings hold 11 messages, so only rows 0 to 10 are rewritten here.
    for (size_t row = 0; row < cw.messages.size(); ++row) messages[row]->setText(cw.messages[row]);
}

void CwStringsPanel::sendRow(size_t row) {
    if (app_.keying.KeyerType == Keyer::None) return;
    // Row 0 gives 112 for F1. Row 9 gives 121, for which cwMessageBoxOfKey has no box, so 124 goes
    // out instead; row 10 gives 122 and is sent as it is.
    int code = Vk::F1 + int(row);
    if (code == Vk::F10) code = kF10Message;
    // F12 has no message box, so a click on its row sends nothing.
    if (code == Vk::F12) return;
    app_.devices().cwKeying().FKeyCW(code);
}

void CwStringsPanel::closeEvent(QCloseEvent* event) {
    event->accept();
    app_.unload<CwStringsPanel>();
}
