#include "spots/SpottingWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <optional>

#include "app/App.h"
#include "app/StationDevices.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"
#include "spots/PlainText.h"
#include "spots/SpotArea.h"
#include "spots/SpotHelp.h"
#include "spots/SpotLink.h"

namespace {

constexpr int kTerminalRefreshMs = 50;
constexpr char kConnectedCaption[] = "DX Spotting Setup - Connected to ";

// The rows of the source list, in order.
constexpr SpotSource kSourceRows[] = {SpotSource::None, SpotSource::Tnc, SpotSource::Telnet, SpotSource::Agw};

template <size_t N>
std::optional<size_t> selectedIndex(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return i;
    return std::nullopt;
}

// Shows the button at `index` selected and the others clear; without an index every button of the group is
// clear, as a settings file whose value matches none of them leaves it.
template <size_t N>
void selectOnly(const std::array<QRadioButton*, N>& options, std::optional<size_t> index) {
    for (size_t i = 0; i < N; ++i) {
        const QSignalBlocker quiet(options[i]);
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(index == i);
        options[i]->setAutoExclusive(true);
    }
}

template <size_t N>
std::optional<size_t> indexOfText(const char* const (&texts)[N], const QString& value) {
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(texts[i])) return i;
    return std::nullopt;
}

template <class T, size_t N>
std::optional<size_t> indexOfValue(const T (&values)[N], T value) {
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value) return i;
    return std::nullopt;
}

// The terminal's line ends as a plain-text box shows them.
QString forDisplay(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

}  // namespace

SpottingWindow::SpottingWindow(App& app)
    : QDialog(nullptr), app_(app), link_(app.devices().spotLink()), layout_(*this, 9000, 6300) {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    setWindowTitle(QLatin1Char(' ') + QLatin1String(kCaption));
    placeWindowControls();
    layout_.apply();

    terminalRefresh_.setSingleShot(true);
    terminalRefresh_.setInterval(kTerminalRefreshMs);
    connectControls();
    followLink();
}

void SpottingWindow::followLink() {
    connect(&link_, &SpotLink::terminalChanged, this, [this](bool fromTop) { terminalChanged(fromTop); });
    connect(&link_, &SpotLink::listeningChanged, this,
            [this](bool listening) { listeningChanged(listening); });
    connect(&link_, &SpotLink::connectedCallChanged, this, [this](const QString& call) {
        setWindowTitle(call.isEmpty() ? QLatin1String(kCaption)
                                      : QLatin1String(kConnectedCaption) + shownLine(call));
    });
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

    for (SpotSource source : kSourceRows) sourceList->addItem(spotSourceText(source));
    terminalChanged();
    const bool openSavedLink = link_.readSettingsAtFirstUse();
    showSettings();
    if (openSavedLink) link_.open();
}

void SpottingWindow::showSettings() {
    const PackSpotSettings& settings = link_.settings();
    const SpotSource source = link_.sourceListed() ? settings.source : SpotSource::NotChosen;
    {
        const QSignalBlocker quiet(sourceList);
        const std::optional<size_t> row = indexOfValue(kSourceRows, source);
        sourceList->setCurrentRow(row ? int(*row) : -1);
    }
    disableSetupControls();
    enableSourceControls(source);
    if (const std::optional<QString> caption = sendBoxCaption(source)) sendCaption->setText(*caption);
    showTncSettings(settings);
    commandCharacterHex->setText(settings.tncCommandHex);
    telnetHost->setText(settings.telnetHost);
    telnetPort->setText(settings.telnetPort);
    convertToHexBox->setChecked(settings.convertToHex);
    (settings.showSpotList ? spotListOption : bandMapOption)->setChecked(true);
    dxOnlyBox->setChecked(link_.listDxOnly());
    listeningMark->setVisible(link_.isListening());
    if (!link_.AGWConnectedCall().isEmpty())
        setWindowTitle(QLatin1String(kConnectedCaption) + shownLine(link_.AGWConnectedCall()));
}

void SpottingWindow::sourceChosen() {
    dxOnlyBox->setChecked(false);
    const int row = sourceList->currentRow();
    link_.chooseSource(row >= 0 ? kSourceRows[row] : SpotSource::NotChosen);
    showSettings();
}

std::array<QGroupBox*, 7> SpottingWindow::tncOptionFrames() const {
    return {commPortFrame, baudFrame,  parityFrame,     dataBitsFrame,
            stopBitsFrame, powerFrame, handshakingFrame};
}

std::vector<QWidget*> SpottingWindow::tncSetupControls() const {
    std::vector<QWidget*> controls = {commandCharacterHex, commandCharacterCaption};
    for (QGroupBox* frame : tncOptionFrames()) {
        controls.push_back(frame);
        for (QRadioButton* option : frame->findChildren<QRadioButton*>()) controls.push_back(option);
    }
    return controls;
}

void SpottingWindow::disableSetupControls() {
    std::vector<QWidget*> controls = tncSetupControls();
    controls.insert(controls.end(), {telnetHost, telnetPort, telnetHostCaption, telnetPortCaption,
                                     mainWindowDisplayFrame, bandMapOption, spotListOption, dxOnlyBox,
                                     sendLine, sendCaption, convertToHexBox, openButton, closeButton});
    for (QWidget* control : controls) control->setEnabled(false);
}

void SpottingWindow::enableSourceControls(SpotSource source) {
    if (!opensLink(source)) return;
    std::vector<QWidget*> controls = {
        sendCaption,   sendLine,       openButton, closeButton, mainWindowDisplayFrame,
        bandMapOption, spotListOption, dxOnlyBox};
    if (source == SpotSource::Tnc) {
        const std::vector<QWidget*> tnc = tncSetupControls();
        controls.insert(controls.end(), tnc.begin(), tnc.end());
        controls.insert(controls.end(), {listeningMark, sourceCaption});
    }
    if (source == SpotSource::Telnet)
        controls.insert(controls.end(), {telnetHost, telnetPort, telnetHostCaption, telnetPortCaption});
    for (QWidget* control : controls) control->setEnabled(true);
}

PackSpotSettings SpottingWindow::tncSettingsShown() const {
    PackSpotSettings shown = link_.settings();
    if (const auto port = selectedIndex(commPortOptions)) shown.TNCCommPort = quint8(*port + 1);
    const auto textOf = [](const auto& options, const auto& texts) {
        const auto selected = selectedIndex(options);
        return selected ? QString::fromLatin1(texts[*selected]) : QString();
    };
    shown.TNCBaud = textOf(baudOptions, kTncBaudFigures);
    shown.TNCParity = textOf(parityOptions, kTncParityCodes);
    shown.TNCDataBits = textOf(dataBitsOptions, kTncDataBits);
    shown.TNCStopBits = textOf(stopBitsOptions, kTncStopBits);
    const auto power = selectedIndex(powerOptions);
    shown.TNCPower = power ? kTncPowerLines[*power] : TncPower::NotSet;
    if (const auto handshaking = selectedIndex(handshakingOptions))
        shown.TNCHandshaking = kTncHandshakings[*handshaking];
    return shown;
}

void SpottingWindow::showTncSettings(const PackSpotSettings& settings) {
    selectOnly(commPortOptions, size_t(settings.TNCCommPort - 1));
    selectOnly(baudOptions, indexOfText(kTncBaudFigures, settings.TNCBaud));
    selectOnly(parityOptions, indexOfText(kTncParityCodes, settings.TNCParity));
    selectOnly(dataBitsOptions, indexOfText(kTncDataBits, settings.TNCDataBits));
    selectOnly(stopBitsOptions, indexOfText(kTncStopBits, settings.TNCStopBits));
    selectOnly(powerOptions, indexOfValue(kTncPowerLines, settings.TNCPower));
    selectOnly(handshakingOptions, indexOfValue(kTncHandshakings, settings.TNCHandshaking));
}

void SpottingWindow::listeningChanged(bool listening) {
    listeningMark->setVisible(listening);
    if (listening && isVisible()) sendLine->setFocus();
}

void SpottingWindow::done() {
    if (opensLink(link_.settings().source) && !link_.isListening()) link_.open();
    if (!app_.savePrefOrSay(QStringLiteral("station preferences"))) return;
    if (const Status saved = link_.saveSettings(); !saved)
        app_.prompter().message(
            QStringLiteral("The DX spotting settings could not be saved.  ") + saved.description(),
            QStringLiteral("Unable to save settings."));
    app_.spotArea().PacketResize(link_.settings().showSpotList, link_.settings().source);
    hide();
}

void SpottingWindow::spotLast() {
    const QString command = link_.spotLastCommand();
    const QString placeholder = QLatin1String(SpotLink::kFrequencyPlaceholder);
    sendLine->setText(command);
    sendLine->setFocus();
    sendLine->setSelection(int(command.indexOf(placeholder)), int(placeholder.size()));
}

// Enter sends the send box's text on the link, opening it first when it is closed; Esc types a colon for
// the AGW engine.
void SpottingWindow::sendBoxKeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Return) {
        link_.sendLine(sendLine->text());
        sendLine->clear();
    }
    if (link_.settings().source == SpotSource::Agw && KeyAscii == Vk::Escape) KeyAscii = ':';
    if (KeyAscii == Vk::Escape || KeyAscii == Vk::Return) KeyAscii = 0;
}

// Esc and Ctrl+C put the TNC into command mode, opening the link first when it is closed.
void SpottingWindow::commandModeKeyDown(int& KeyCode, int& Shift) {
    if (KeyCode != Vk::Escape && !(KeyCode == 'C' && Shift == KeyMask::Ctrl)) return;
    dxOnlyBox->setChecked(false);
    if (!link_.isListening()) link_.open();
    if (link_.sendTncCommandCharacter()) {
        KeyCode = 0;
        sendLine->setFocus();
    }
    if (sendLine->text().isEmpty()) sendLine->setFocus();
}

bool SpottingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) activated();
    return QDialog::event(event);
}

void SpottingWindow::activated() {
    if (!opensLink(link_.settings().source)) return;
    terminalChanged();
    sendLine->setFocus();
}

void SpottingWindow::keyPressEvent(QKeyEvent* event) {
    // Esc belongs to the TNC and the send box here; it never closes the window.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void SpottingWindow::terminalChanged(bool caretAtStart) {
    caretAtStart_ = caretAtStart;
    if (!terminalRefresh_.isActive()) terminalRefresh_.start();
}

void SpottingWindow::showTerminal() {
    terminal->setPlainText(forDisplay(link_.terminalText()));
    QTextCursor caret = terminal->textCursor();
    caret.movePosition(caretAtStart_ ? QTextCursor::Start : QTextCursor::End);
    terminal->setTextCursor(caret);
    terminal->ensureCursorVisible();
}
