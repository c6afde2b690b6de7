/*
 * Runs the spotting dialog and the link it controls: a TNC, a Telnet cluster or an AGW engine, as
 * spotSource_ says. Form_Load restores the settings and may open the link at once; after that
 * Command1_Click opens it, closeLink ends it and txtSent_KeyPress sends what is typed. The
 * visibility of listeningMark is itself the record of whether a link is open. Spots found by the
 * line intake go straight to the band map. LoadingSettings separates changes made while restoring
 * from changes made by the operator, which close the link.
 */
#include "spots/SpottingWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "app/App.h"
#include "platform/KeyAdapter.h"
#include "platform/PlainChars.h"
#include "platform/ScreenScaling.h"
#include "spots/SpotArea.h"
#include "spots/SpotHelp.h"

namespace {

// Selected in the send box, so that typing the frequency replaces it.
constexpr char kFrequencyPlaceholder[] = "Frequency in kHz";
constexpr char kAttemptingText[] = "** Attempting to Open Port **\r\n\r\n";
constexpr char kPortClosedText[] = "\r\n\r\n** Port Closed **";
constexpr int kTerminalRefreshMs = 50;

// The rows of the source list, in order.
constexpr SpotSource kSourceRows[] = {SpotSource::None, SpotSource::Tnc, SpotSource::Telnet, SpotSource::Agw};

// What each TNC option button stands for, in the order of its group.
constexpr const char* kBaudFigures[] = {"1200", "2400", "4800", "9600", "14400", "19200"};
constexpr const char* kParityCodes[] = {"O", "N", "E"};
constexpr const char* kDataBits[] = {"7", "8"};
constexpr const char* kStopBits[] = {"1", "2"};
constexpr TncPower kPowerLines[] = {TncPower::None, TncPower::Rts, TncPower::Dtr};
constexpr TncHandshaking kHandshakings[] = {TncHandshaking::None, TncHandshaking::XonXoff,
                                            TncHandshaking::Rts, TncHandshaking::RtsXonXoff};

// Gives no index when the whole group is cleared, a state selectOnly can produce; tncSettingsShown
// then keeps the value it was given.
template <size_t N>
std::optional<size_t> selectedIndex(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return i;
    return std::nullopt;
}

// Selects the button at `index` and clears the others; without an index every button of the group is
// cleared, as a settings file whose value matches none of them leaves it.
template <size_t N>
void selectOnly(const std::array<QRadioButton*, N>& options, std::optional<size_t> index) {
    for (size_t i = 0; i < N; ++i) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted around the change. Without this a group could not be cleared.
        options[i]->setAutoExclusive(false);
        // An empty index equals no i, so in that case the button is cleared.
        options[i]->setChecked(index == i);
        options[i]->setAutoExclusive(true);
    }
}

// Letter case is ignored, so "e" finds "E" at index 2, but spaces count: a caller whose value may
// be padded has to trim it first.
template <size_t N>
std::optional<size_t> indexOfText(const char* const (&texts)[N], const QString& value) {
    for (size_t i = 0; i < N; ++i)
        if (value.compare(QLatin1String(texts[i]), Qt::CaseInsensitive) == 0) return i;
    return std::nullopt;
}

template <class T, size_t N>
std::optional<size_t> indexOfValue(const T (&values)[N], T value) {
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value) return i;
    return std::nullopt;
}

}  // namespace

SpottingWindow::SpottingWindow(App& app)
    : QDialog(nullptr),
      app_(app),
      layout_(*this, 9000, 6300),
      intake_([this](const QString& call, const QString& kHzText, const QString& record) {
          app_.spotArea().BandMapSpots(call, kHzText, record);
      }) {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    setWindowTitle(QLatin1Char(' ') + QLatin1String(kCaption));
    placeWindowControls();
    layout_.apply();

    pollTimer.setObjectName(QStringLiteral("Timer1"));
    pollTimer.setInterval(SpotLineIntake::kPollIntervalMs);
    terminalRefresh_.setSingleShot(true);
    terminalRefresh_.setInterval(kTerminalRefreshMs);
    connectControls();
    connectLinks();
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

    // The rows must exist before LoadPacketSettings selects one of them, and they must follow
    // kSourceRows, because row numbers are used as indexes into it.
    for (SpotSource source : kSourceRows) sourceList->addItem(spotSourceText(source));
    DisableSpotControls();
    // While this is set, applyChosenSource neither closes a link nor replaces the restored TNC
    // values with the defaults.
    LoadingSettings = true;
    LoadPacketSettings();
    // LoadPacketSettings clears the flag itself only when it gets past its early returns, so it is
    // cleared here for the other cases.
    LoadingSettings = false;
}

// The connected station is disconnected before the engine is closed, since the request has to go
// out through the engine. Unlike closeLink, this writes nothing to the terminal and does not
// depend on the listening mark.
void SpottingWindow::Form_Unload() {
    if (!intake_.AGWConnectedCall.isEmpty()) agw_.disconnectFrom(intake_.AGWConnectedCall);
    if (spotSource_ == SpotSource::Agw) agw_.close();
    pollTimer.stop();
    tnc_.close();
    telnet_.close();
}

// A file that breaks off leaves what was applied before the break and the design values after it, and
// opens nothing.
void SpottingWindow::LoadPacketSettings() {
    const PackSpotRead read =
        readPackSpotSettings(app_.folders.workFile(QLatin1String(PackSpotSettings::kFileName)), settings_);
    // The source is taken over even when the read failed, so spotSource_ matches whatever
    // settings_ holds after a partial read.
    spotSource_ = settings_.source;
    // Two failures part ways here: a file that breaks off ends the load, while a port out of range
    // still lets the general and Telnet values be shown and returns before the TNC options and the
    // opening of the link.
    if (!read && !read.portOutOfRange) return;

    convertToHexBox->setChecked(settings_.convertToHex);
    (settings_.showSpotList ? spotListOption : bandMapOption)->setChecked(true);
    commandCharacterHex->setText(settings_.tncCommandHex);
    telnetPort->setText(settings_.telnetPort);
    telnetHost->setText(settings_.telnetHost);
    if (const std::optional<size_t> row = indexOfValue(kSourceRows, spotSource_))
        sourceList->setCurrentRow(int(*row));
    if (read.portOutOfRange) return;
    showTncSettings(settings_);

    // Cleared before the link is opened, so that a change of source or TNC option from here on
    // closes the link again.
    LoadingSettings = false;
    enableSourceControls(spotSource_);
    if (opensLink(spotSource_)) Command1_Click();
}

// Collects the choices from the controls into settings_ and writes them. The TNC's serial options
// are not read from their buttons here; they are written as settings_ holds them.
Status SpottingWindow::SavePacketSettings() {
    settings_.source = spotSource_;
    settings_.convertToHex = convertToHexBox->isChecked();
    settings_.listDxOnly = dxOnlyBox->isChecked();
    settings_.showSpotList = spotListOption->isChecked();
    settings_.tncCommandHex = commandCharacterHex->text();
    settings_.telnetPort = telnetPort->text();
    settings_.telnetHost = telnetHost->text();
    return writePackSpotSettings(app_.folders.workFile(QLatin1String(PackSpotSettings::kFileName)),
                                 settings_);
}

void SpottingWindow::applyChosenSource() {
    dxOnlyBox->setChecked(false);
    const int row = sourceList->currentRow();
    const SpotSource selected = row >= 0 ? kSourceRows[row] : SpotSource::NotChosen;
    if (!LoadingSettings) {
        // Must come before spotSource_ changes: closeLink looks at the old source to decide
        // whether an AGW station and engine have to be released.
        closeLink();
        DisableSpotControls();
        spotSource_ = selected;
        if (selected == SpotSource::Tnc) {
            // Starts from the buttons on screen, so whatever selectTncDefaults leaves alone keeps
            // the operator's present choice. Only this copy is changed, not settings_.
            PackSpotSettings chosen = tncSettingsShown(settings_);
            chosen.selectTncDefaults();
            showTncSettings(chosen);
            commandCharacterHex->setText(chosen.tncCommandHex);
            enableSourceControls(SpotSource::Tnc);
        }
    }
    ShowSpotHelp();
    // The TNC is left out because its controls are enabled above, or by LoadPacketSettings during
    // a load.
    if (selected == SpotSource::Telnet || selected == SpotSource::Agw) enableSourceControls(selected);
    if (const std::optional<QString> caption = sendBoxCaption(selected)) sendCaption->setText(*caption);
}

// A link already open does not outlive a change to its serial options; restoring the options from
// the file is exempt.
void SpottingWindow::tncOptionClicked() {
    if (!LoadingSettings) closeLink();
}

void SpottingWindow::ShowSpotHelp() {
    const int row = sourceList->currentRow();
    intake_.terminal.replace(spotHelpText(row >= 0 ? kSourceRows[row] : SpotSource::NotChosen));
    terminalChanged(true);
}

std::array<QGroupBox*, 7> SpottingWindow::tncOptionFrames() const {
    return {commPortFrame, baudFrame,  parityFrame,     dataBitsFrame,
            stopBitsFrame, powerFrame, handshakingFrame};
}

std::vector<QWidget*> SpottingWindow::tncSetupControls() const {
    std::vector<QWidget*> controls = {commandCharacterHex, commandCharacterCaption};
    for (QGroupBox* frame : tncOptionFrames()) {
        controls.push_back(frame);
        // The buttons are listed besides their frames because DisableSpotControls disables them
        // one by one, and in Qt a widget disabled explicitly stays so when its parent is enabled
        // again.
        for (QRadioButton* option : frame->findChildren<QRadioButton*>()) controls.push_back(option);
    }
    return controls;
}

// The source list is not among these controls, so a source can still be chosen while the rest is
// disabled.
void SpottingWindow::DisableSpotControls() {
    std::vector<QWidget*> controls = tncSetupControls();
    controls.insert(controls.end(), {telnetHost, telnetPort, telnetHostCaption, telnetPortCaption,
                                     mainWindowDisplayFrame, bandMapOption, spotListOption, dxOnlyBox,
                                     sendLine, sendCaption, convertToHexBox, openButton, closeButton});
    for (QWidget* control : controls) control->setEnabled(false);
}

// Only enables, never disables. When the source changes, DisableSpotControls has to run first, or
// the controls of the previous source would stay usable.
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

// Overlays the selected buttons on a copy of `settings`; a group with nothing selected keeps the
// value passed in. Ports count from 1 and buttons from 0, so the third button gives port 3.
PackSpotSettings SpottingWindow::tncSettingsShown(const PackSpotSettings& settings) const {
    PackSpotSettings shown = settings;
    if (const auto port = selectedIndex(commPortOptions)) shown.TNCCommPort = quint8(*port + 1);
    if (const auto baud = selectedIndex(baudOptions)) shown.TNCBaud = QLatin1String(kBaudFigures[*baud]);
    if (const auto parity = selectedIndex(parityOptions))
        shown.TNCParity = QLatin1String(kParityCodes[*parity]);
    if (const auto bits = selectedIndex(dataBitsOptions)) shown.TNCDataBits = QLatin1String(kDataBits[*bits]);
    if (const auto stop = selectedIndex(stopBitsOptions)) shown.TNCStopBits = QLatin1String(kStopBits[*stop]);
    if (const auto power = selectedIndex(powerOptions)) shown.TNCPower = kPowerLines[*power];
    if (const auto handshaking = selectedIndex(handshakingOptions))
        shown.TNCHandshaking = kHandshakings[*handshaking];
    return shown;
}

void SpottingWindow::showTncSettings(const PackSpotSettings& settings) {
    // Port 0 means the TNC was never opened: the port choice stays as it is.
    if (settings.TNCCommPort >= 1 && settings.TNCCommPort <= PackSpotSettings::kMaxCommPort)
        selectOnly(commPortOptions, size_t(settings.TNCCommPort - 1));
    // A value that matches no button clears its group, here and in the groups below down to the
    // power line. Handshaking differs: an unmatched value leaves its selection as it was.
    selectOnly(baudOptions, indexOfText(kBaudFigures, withoutTrailingSpaces(settings.TNCBaud)));
    selectOnly(parityOptions, indexOfText(kParityCodes, settings.TNCParity));
    selectOnly(dataBitsOptions, indexOfText(kDataBits, settings.TNCDataBits));
    selectOnly(stopBitsOptions, indexOfText(kStopBits, settings.TNCStopBits));
    selectOnly(powerOptions, indexOfValue(kPowerLines, settings.TNCPower));
    if (const auto handshaking = indexOfValue(kHandshakings, settings.TNCHandshaking))
        selectOnly(handshakingOptions, handshaking);
}

bool SpottingWindow::linkOpen() const {
    // isHidden() reports the mark's own state. isVisible() would also be false whenever the dialog
    // is hidden, and the link stays open after done() hides it.
    return !listeningMark->isHidden();
}

void SpottingWindow::Command1_Click() {
    intake_.terminal.replace(QLatin1String(kAttemptingText));
    terminalChanged();
    if (tnc_.isOpen()) tnc_.close();
    if (opensLink(spotSource_)) {
        // Shown before the attempt starts, so linkOpen() is already true during the setup and
        // closeLink() can undo an attempt that fails instead of returning early.
        listeningMark->show();
        // The link can also be opened while the window is not showing, and then the focus is left
        // alone.
        if (isVisible()) sendLine->setFocus();
    }
    switch (spotSource_) {
        case SpotSource::Tnc:
            SetupTNCPort();
            break;
        case SpotSource::Agw:
            ConnectAGW();
            break;
        case SpotSource::Telnet:
            ConnectTelnet();
            break;
        default:
            break;
    }
}

void SpottingWindow::closeLink() {
    if (!linkOpen()) return;
    // Hidden first, so a further call of closeLink from here on returns at once.
    listeningMark->hide();
    appendToTerminal(QLatin1String(kPortClosedText));
    tnc_.close();
    telnet_.close();
    if (spotSource_ == SpotSource::Agw) {
        // The call is needed for the disconnect and is cleared only afterwards; once it is empty,
        // Form_Unload does not disconnect the station a second time.
        if (!intake_.AGWConnectedCall.isEmpty()) {
            agw_.disconnectFrom(intake_.AGWConnectedCall);
            setWindowTitle(QLatin1String(kCaption));
            intake_.AGWConnectedCall.clear();
        }
        agw_.close();
    }
    pollTimer.stop();
}

// Opens the chosen link if it is not open yet, then saves. A failure to save the station
// preferences keeps the window open, whereas a failure to save the spotting settings is only
// reported and the window still hides.
void SpottingWindow::done() {
    if (opensLink(spotSource_) && !linkOpen()) Command1_Click();
    if (!app_.savePrefOrSay(QStringLiteral("station preferences"))) return;
    if (const Status saved = SavePacketSettings(); !saved)
        app_.prompter().message(
            QStringLiteral("The DX spotting settings could not be saved.  ") + saved.description(),
            QStringLiteral("Unable to save settings."));
    app_.spotArea().PacketResize(spotListOption->isChecked(), spotSource_);
    hide();
}

void SpottingWindow::spotLast() {
    const LogArrays& log = app_.sharedLog.contacts();
    // The last contact stands at row LogCount(); an empty log gives an empty call instead of a row
    // access.
    const QString call = log.LogCount() > 0 ? log.row(log.LogCount()).calls : QString();
    const QString placeholder = QLatin1String(kFrequencyPlaceholder);
    sendLine->setText(QStringLiteral("DX ") + placeholder + QLatin1Char(' ') + call);
    sendLine->setFocus();
    // "DX " takes up positions 0 to 2, so the selection starts at 3 and covers the 16 characters
    // of the placeholder.
    sendLine->setSelection(3, int(placeholder.size()));
}

// Takes the same path as a typed line, including the opening of a closed link. It replaces
// whatever stood in the send box, and the box is empty afterwards.
void SpottingWindow::postSpot(const QString& command) {
    sendLine->setText(command);
    int enter = Vk::Return;
    txtSent_KeyPress(enter);
}

void SpottingWindow::txtSent_KeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Return) {
        // Opening may fail, so the TNC and AGW branches below test their own state again before
        // sending: the TNC its port, AGW the running poll timer.
        if (!linkOpen()) Command1_Click();
        const QString text = sendLine->text();
        switch (spotSource_) {
            case SpotSource::Tnc:
                if (tnc_.isOpen()) tnc_.sendLine(text);
                break;
            case SpotSource::Telnet:
                SendTelnet();
                break;
            case SpotSource::Agw:
                if (pollTimer.isActive()) SendAGW(text);
                break;
            default:
                break;
        }
        sendLine->clear();
    }
    // Has to precede the next line, which would otherwise swallow Esc. For AGW, Esc thus types the
    // colon that begins a command; a code of 0 means the key has been used up.
    if (spotSource_ == SpotSource::Agw && KeyAscii == Vk::Escape) KeyAscii = ':';
    if (KeyAscii == Vk::Escape || KeyAscii == Vk::Return) KeyAscii = 0;
}

// Esc and Ctrl+C put the TNC into command mode, opening the link first when it is closed.
void SpottingWindow::Form_KeyDown(int& KeyCode, int& Shift) {
    // Ctrl must be the only modifier with C, so Ctrl+Shift+C is not taken; Esc is taken with any
    // modifier.
    if (KeyCode != Vk::Escape && !(KeyCode == 'C' && Shift == KeyMask::Ctrl)) return;
    dxOnlyBox->setChecked(false);
    if (!linkOpen()) Command1_Click();
    if (tnc_.isOpen() && spotSource_ == SpotSource::Tnc) {
        tnc_.sendCommandCharacter(commandCharacterHex->text());
        // The key is used up only when the TNC received the command character; for another source,
        // or a port that did not open, the code stays unchanged.
        KeyCode = 0;
        sendLine->setFocus();
    }
    if (sendLine->text().isEmpty()) sendLine->setFocus();
}

bool SpottingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void SpottingWindow::Form_Activate() {
    // Without a source that opens a link the send box is disabled, so there is nothing to refresh
    // or focus.
    if (!opensLink(spotSource_)) return;
    intake_.terminal.TrimPacketDisplay();
    terminalChanged();
    sendLine->setFocus();
}

void SpottingWindow::keyPressEvent(QKeyEvent* event) {
    // Esc belongs to the TNC and the send box here; it never closes the window.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
