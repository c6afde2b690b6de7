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
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"
#include "spots/AgwSendAction.h"
#include "spots/PlainText.h"
#include "spots/SpotArea.h"
#include "spots/SpotHelp.h"

namespace {

// Selected in the send box, so that typing the frequency replaces it.
constexpr char kFrequencyPlaceholder[] = "Frequency in kHz";
constexpr char kAttemptingText[] = "** Attempting to Open Port **\r\n\r\n";
constexpr char kPortClosedText[] = "\r\n\r\n** Port Closed **";
constexpr char kConnectedCaption[] = "DX Spotting Setup - Connected to ";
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
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(index == i);
        options[i]->setAutoExclusive(true);
    }
}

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

QString withoutTrailingSpaces(QString text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text;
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

void SpottingWindow::placeWindowControls() {
    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {sourceCaption, "Label1", Label, 120, 120, 1920, 255, "Select Option:"},
                      {sourceList, "List1", ListBox, 120, 375, 1920, 1035},
                      {openButton, "Command1", Button, 120, 1500, 930, 375, "Open Port"},
                      {closeButton, "Command2", Button, 1110, 1500, 930, 375, "Close Port"},
                      {listeningMark, "Label4", Label, 120, 1980, 1920, 255, "Listening"},
                      {mainWindowDisplayFrame, "Frame2", Frame, 120, 2280, 1920, 915, "Main Form Display"},
                  });
    placeControls(layout_, mainWindowDisplayFrame,
                  {
                      {bandMapOption, "OptBand", Option, 120, 270, 1680, 255, "Band Map"},
                      {spotListOption, "OptList", Option, 120, 570, 1680, 255, "List"},
                  });

    placeControls(layout_, this, {{commPortFrame, "fraPort", Frame, 2160, 795, 1320, 1890, "Comm Port"}});
    for (size_t i = 0; i < commPortOptions.size(); ++i)
        placeControls(layout_, commPortFrame,
                      {{commPortOptions[i], "optComm", Option, 120 + double(i / 5) * 600,
                        270 + double(i % 5) * 315, 540, 255, QString::number(i + 1)}});

    placeControls(layout_, this,
                  {{baudFrame, "fraBaud", Frame, 2160, 120, 6720, 615,
                    "Baud Rate of Com Port to TNC (not necessarily transmitted baud rate)"}});
    placeControls(layout_, baudFrame,
                  {
                      {baudOptions[0], "optBaud12", Option, 120, 270, 1000, 255, "1.2k"},
                      {baudOptions[1], "optBaud24", Option, 1200, 270, 1000, 255, "2.4k"},
                      {baudOptions[2], "optBaud48", Option, 2280, 270, 1000, 255, "4.8k"},
                      {baudOptions[3], "optBaud96", Option, 3360, 270, 1000, 255, "9.6k"},
                      {baudOptions[4], "optBaud144", Option, 4440, 270, 1000, 255, "14.4k"},
                      {baudOptions[5], "optBaud192", Option, 5520, 270, 1000, 255, "19.2k"},
                  });
    placeControls(layout_, this,
                  {
                      {parityFrame, "fraParity", Frame, 3600, 795, 2580, 615, "Parity"},
                      {dataBitsFrame, "fraData", Frame, 6300, 795, 1230, 615, "Data Bits"},
                      {stopBitsFrame, "fraStop", Frame, 7650, 795, 1230, 615, "Stop Bits"},
                      {powerFrame, "fraPower", Frame, 3600, 1470, 2580, 615, "Connection Power"},
                      {handshakingFrame, "Frame1", Frame, 6300, 1470, 2580, 915, "Handshaking"},
                  });
    placeControls(layout_, parityFrame,
                  {
                      {parityOptions[0], "optParityOdd", Option, 120, 270, 780, 255, "Odd"},
                      {parityOptions[1], "optParityNone", Option, 930, 270, 780, 255, "None"},
                      {parityOptions[2], "optParityEven", Option, 1740, 270, 780, 255, "Even"},
                  });
    placeControls(layout_, dataBitsFrame,
                  {
                      {dataBitsOptions[0], "optData7", Option, 120, 270, 510, 255, "7"},
                      {dataBitsOptions[1], "optData8", Option, 660, 270, 510, 255, "8"},
                  });
    placeControls(layout_, stopBitsFrame,
                  {
                      {stopBitsOptions[0], "optStop1", Option, 120, 270, 510, 255, "1"},
                      {stopBitsOptions[1], "optStop2", Option, 660, 270, 510, 255, "2"},
                  });
    placeControls(layout_, powerFrame,
                  {
                      {powerOptions[0], "optPowerNone", Option, 120, 270, 780, 255, "None"},
                      {powerOptions[1], "optPowerRTS", Option, 930, 270, 780, 255, "RTS"},
                      {powerOptions[2], "optPowerDTR", Option, 1740, 270, 780, 255, "DTR"},
                  });
    placeControls(layout_, handshakingFrame,
                  {
                      {handshakingOptions[0], "Option1", Option, 120, 270, 1200, 255, "None"},
                      {handshakingOptions[1], "Option2", Option, 1350, 270, 1200, 255, "Xon Xoff"},
                      {handshakingOptions[2], "Option3", Option, 120, 570, 1200, 255, "RTS"},
                      {handshakingOptions[3], "Option4", Option, 1350, 570, 1200, 255, "RTS OnOff"},
                  });

    placeControls(
        layout_, this,
        {
            {commandCharacterCaption, "Label2", Label, 3600, 2505, 2760, 255, "TNC cmd mode hex character:"},
            {commandCharacterHex, "txtHex", TextBox, 6420, 2475, 480, 315},
            {convertToHexBox, "chkConvToHex", CheckBox, 7020, 2505, 1860, 255, "Convert to Hex"},
            {telnetHostCaption, "Label7", Label, 2160, 2925, 1080, 255, "Telnet Host:"},
            {telnetHost, "txtTelnetHost", TextBox, 3300, 2880, 2700, 315},
            {telnetPortCaption, "Label3", Label, 6120, 2925, 1080, 255, "Telnet Port:"},
            {telnetPort, "txtTelnetPort", TextBox, 7260, 2880, 900, 315},
            {dxOnlyBox, "chkDX", CheckBox, 120, 3300, 4200, 255, "List DX Only (also controls main form)"},
            {terminal, "txtUnProcessed", TextBox, 120, 3660, 8760, 1800},
            {sendCaption, "Label6", Label, 120, 5520, 8760, 255,
             "Send text  (Ctrl  C or Esc for TNC Command mode):"},
            {sendLine, "txtSent", TextBox, 120, 5790, 5880, 315},
            {spotLastButton, "Command3", Button, 6120, 5760, 1320, 375, "&Spot Last"},
            {doneButton, "cmdDone", Button, 7560, 5760, 1320, 375, "&Done"},
        });

    // Enter in the send box sends it; no button may take it as the window's default.
    for (QPushButton* button : {openButton, closeButton, doneButton, spotLastButton})
        button->setAutoDefault(false);
    listeningMark->hide();
    convertToHexBox->setEnabled(false);
    commandCharacterHex->setMaxLength(2);
    telnetPort->setMaxLength(5);
    terminal->setReadOnly(true);
    QFont fixedPitch = terminal->font();
    fixedPitch.setStyleHint(QFont::TypeWriter);
    terminal->setFont(fixedPitch);
    layout_.geometryOf(terminal).FontName = QStringLiteral("Courier New");
    setBackColor(terminal, VbColors::DarkBlue);
    setForeColor(terminal, VbColors::White);

    bandMapOption->setChecked(true);
    commPortOptions[0]->setChecked(true);
    baudOptions[5]->setChecked(true);
    parityOptions[1]->setChecked(true);
    dataBitsOptions[1]->setChecked(true);
    stopBitsOptions[0]->setChecked(true);
    powerOptions[0]->setChecked(true);
    handshakingOptions[0]->setChecked(true);
}

void SpottingWindow::connectControls() {
    connect(sourceList, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(openButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(spotLastButton, &QPushButton::clicked, this, [this] { spotLast(); });
    connect(dxOnlyBox, &QCheckBox::toggled, this, [this](bool on) { intake_.listDxOnly = on; });
    connect(sendLine, &QLineEdit::textChanged, this, [this] { sendAutomatically(); });

    // A changed TNC setting takes effect at the next open.
    for (QGroupBox* frame :
         {commPortFrame, baudFrame, parityFrame, dataBitsFrame, stopBitsFrame, powerFrame, handshakingFrame})
        for (QRadioButton* option : frame->findChildren<QRadioButton*>())
            connect(option, &QRadioButton::clicked, this, [this] { tncOptionClicked(); });

    // The window sees every key before its controls do.
    for (QWidget* control : findChildren<QWidget*>()) {
        const bool placed =
            control->parentWidget() == this || qobject_cast<QGroupBox*>(control->parentWidget());
        if (!placed || control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); },
                                        nullptr);
    }
    KeyAdapter::of(sendLine).onKeyPress([this](int& KeyAscii) { txtSent_KeyPress(KeyAscii); });

    connect(&pollTimer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(&terminalRefresh_, &QTimer::timeout, this, [this] { showTerminal(); });
}

void SpottingWindow::connectLinks() {
    connect(&telnet_, &TelnetLink::textReceived, this, [this](const QString& text) {
        intake_.takeTelnetText(text);
        terminalChanged();
    });
    connect(&telnet_, &TelnetLink::lineReceived, this, [this](const QString& line) {
        intake_.takeTelnetLine(line);
        terminalChanged();
    });
    connect(&telnet_, &TelnetLink::failed, this, [this](const QString& message) { telnetFailed(message); });
    // Without the cluster there is nothing to listen to.
    connect(&telnet_, &TelnetLink::closedByRemote, this, [this] { Command2_Click(); });

    connect(&agw_, &AgwLink::registered, this, [this] {
        pollTimer.start();
        appendToTerminal(QLatin1String(AgwLink::kRegisteredText));
    });
    connect(&agw_, &AgwLink::registrationFailed, this, [this] { agwRegistrationFailed(); });
    connect(&agw_, &AgwLink::failed, this, [this](const QString& message) {
        appendToTerminal(message);
        Command2_Click();
        app_.prompter().beep();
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
    DisableSpotControls();
    LoadingSettings = true;
    LoadPacketSettings();
    LoadingSettings = false;
}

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
    spotSource_ = settings_.source;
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

    LoadingSettings = false;
    enableSourceControls(spotSource_);
    if (opensLink(spotSource_)) Command1_Click();
}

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

void SpottingWindow::List1_Click() {
    dxOnlyBox->setChecked(false);
    const int row = sourceList->currentRow();
    const SpotSource selected = row >= 0 ? kSourceRows[row] : SpotSource::NotChosen;
    if (!LoadingSettings) {
        Command2_Click();
        DisableSpotControls();
        spotSource_ = selected;
        if (selected == SpotSource::Tnc) {
            PackSpotSettings chosen = tncSettingsShown(settings_);
            chosen.selectTncDefaults();
            showTncSettings(chosen);
            commandCharacterHex->setText(chosen.tncCommandHex);
            enableSourceControls(SpotSource::Tnc);
        }
    }
    ShowSpotHelp();
    if (selected == SpotSource::Telnet || selected == SpotSource::Agw) enableSourceControls(selected);
    if (const std::optional<QString> caption = sendBoxCaption(selected)) sendCaption->setText(*caption);
}

void SpottingWindow::tncOptionClicked() {
    if (!LoadingSettings) Command2_Click();
}

void SpottingWindow::ShowSpotHelp() {
    const int row = sourceList->currentRow();
    intake_.terminal.replace(spotHelpText(row >= 0 ? kSourceRows[row] : SpotSource::NotChosen));
    terminalChanged(true);
}

std::vector<QWidget*> SpottingWindow::tncSetupControls() const {
    std::vector<QWidget*> controls = {commandCharacterHex, commandCharacterCaption};
    for (QGroupBox* frame : {handshakingFrame, baudFrame, parityFrame, dataBitsFrame, stopBitsFrame,
                             commPortFrame, powerFrame}) {
        controls.push_back(frame);
        for (QRadioButton* option : frame->findChildren<QRadioButton*>()) controls.push_back(option);
    }
    return controls;
}

void SpottingWindow::DisableSpotControls() {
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
    selectOnly(baudOptions, indexOfText(kBaudFigures, withoutTrailingSpaces(settings.TNCBaud)));
    selectOnly(parityOptions, indexOfText(kParityCodes, settings.TNCParity));
    selectOnly(dataBitsOptions, indexOfText(kDataBits, settings.TNCDataBits));
    selectOnly(stopBitsOptions, indexOfText(kStopBits, settings.TNCStopBits));
    selectOnly(powerOptions, indexOfValue(kPowerLines, settings.TNCPower));
    if (const auto handshaking = indexOfValue(kHandshakings, settings.TNCHandshaking))
        selectOnly(handshakingOptions, handshaking);
}

bool SpottingWindow::linkOpen() const {
    return !listeningMark->isHidden();
}

void SpottingWindow::Command1_Click() {
    intake_.terminal.replace(QLatin1String(kAttemptingText));
    terminalChanged();
    if (tnc_.isOpen()) tnc_.close();
    if (opensLink(spotSource_)) {
        listeningMark->show();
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

void SpottingWindow::Command2_Click() {
    if (!linkOpen()) return;
    listeningMark->hide();
    appendToTerminal(QLatin1String(kPortClosedText));
    tnc_.close();
    telnet_.close();
    if (spotSource_ == SpotSource::Agw) {
        if (!intake_.AGWConnectedCall.isEmpty()) {
            agw_.disconnectFrom(intake_.AGWConnectedCall);
            setWindowTitle(QLatin1String(kCaption));
            intake_.AGWConnectedCall.clear();
        }
        agw_.close();
    }
    pollTimer.stop();
}

void SpottingWindow::cmdDone_Click() {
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
    const LogArrays& log = app_.sharedLog.log;
    const QString call = log.LogCount() > 0 ? log.row(log.LogCount()).calls : QString();
    const QString placeholder = QLatin1String(kFrequencyPlaceholder);
    sendLine->setText(QStringLiteral("DX ") + placeholder + QLatin1Char(' ') + call);
    sendLine->setFocus();
    sendLine->setSelection(3, int(placeholder.size()));
}

void SpottingWindow::postSpot(const QString& command) {
    sendLine->setText(command);
    int enter = Vk::Return;
    txtSent_KeyPress(enter);
}

void SpottingWindow::txtSent_KeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Return) {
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
    if (spotSource_ == SpotSource::Agw && KeyAscii == Vk::Escape) KeyAscii = ':';
    if (KeyAscii == Vk::Escape || KeyAscii == Vk::Return) KeyAscii = 0;
}

// Esc and Ctrl+C put the TNC into command mode, opening the link first when it is closed.
void SpottingWindow::Form_KeyDown(int& KeyCode, int& Shift) {
    if (KeyCode != Vk::Escape && !(KeyCode == 'C' && Shift == KeyMask::Ctrl)) return;
    dxOnlyBox->setChecked(false);
    if (!linkOpen()) Command1_Click();
    if (tnc_.isOpen() && spotSource_ == SpotSource::Tnc) {
        tnc_.sendCommandCharacter(commandCharacterHex->text());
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

void SpottingWindow::SetupTNCPort() {
    settings_ = tncSettingsShown(settings_);
    if (spotSource_ == SpotSource::Tnc) OpenTNCPort();
}

void SpottingWindow::OpenTNCPort() {
    if (tnc_.open(settings_)) {
        if (tnc_.isOpen()) pollTimer.start();
        appendToTerminal(QLatin1String(TncLink::kOpenedText));
        return;
    }
    Prompter& prompter = app_.prompter();
    prompter.beep();
    appendToTerminal(QLatin1String(TncLink::kUnableText));
    prompter.message(QLatin1String(TncLink::kInvalidSettingsText),
                     QLatin1String(TncLink::kInvalidSettingsTitle));
    // Opened while loading or hidden: the operator gets the window to choose other settings, and Done
    // ends this showing.
    if (!isVisible()) app_.showModal(*this);
    Command2_Click();
    pollTimer.stop();
}

void SpottingWindow::ConnectTelnet() {
    const QString host = telnetHost->text();
    const Status opened = telnet_.open(host, telnetPort->text());
    if (!opened) {
        telnetFailed(opened.description());
        return;
    }
    intake_.terminal.replace(
        TelnetLink::attemptingText(host, quint16(telnetPort->text().trimmed().toUInt())));
    terminalChanged();
    pollTimer.start();
}

void SpottingWindow::SendTelnet() {
    if (!telnet_.sendLine(sendLine->text())) appendToTerminal(TelnetLink::notEstablishedText());
}

void SpottingWindow::telnetFailed(const QString& message) {
    appendToTerminal(message);
    Command2_Click();
    app_.prompter().beep();
}

void SpottingWindow::ConnectAGW() {
    const QString ownCall = app_.prefs.StationCall.trimmed();
    if (ownCall.isEmpty()) {
        app_.prompter().beep();
        app_.prompter().message(QLatin1String(AgwLink::kOwnCallRequiredText),
                                QLatin1String(AgwLink::kOwnCallRequiredTitle));
        listeningMark->hide();
        return;
    }
    agw_.open(AgwEngineAddress::configured(), ownCall);
}

void SpottingWindow::agwRegistrationFailed() {
    app_.prompter().message(AgwLink::registrationFailedMessage(),
                            QLatin1String(AgwLink::kRegistrationFailedTitle));
    listeningMark->hide();
    appendToTerminal(AgwLink::registrationFailedTerminalText());
    if (!isVisible()) {
        show();
        raise();
    }
    pollTimer.stop();
}

void SpottingWindow::SendAGW(const QString& text) {
    const AgwSendAction action = AgwSendAction::of(text, intake_.AGWConnectedCall);
    switch (action.kind) {
        case AgwSendAction::Kind::Connect:
            agw_.connectTo(action.call);
            break;
        case AgwSendAction::Kind::Disconnect:
            agw_.disconnectFrom(action.call);
            break;
        case AgwSendAction::Kind::SendText:
            agw_.sendData(action.call, action.text);
            break;
        case AgwSendAction::Kind::CallRequired:
            app_.prompter().message(QLatin1String(AgwSendAction::kCallRequiredText),
                                    QLatin1String(AgwSendAction::kCallRequiredTitle));
            break;
        case AgwSendAction::Kind::Nothing:
            break;
    }
}

// Long AGW messages go out in pieces as they are typed, each at the first space after 70 characters.
void SpottingWindow::sendAutomatically() {
    if (spotSource_ != SpotSource::Agw || !pollTimer.isActive()) return;
    const std::optional<QString> due = AgwSendAction::dueAutomatically(sendLine->text());
    if (!due) return;
    SendAGW(*due);
    const QSignalBlocker quiet(sendLine);
    sendLine->clear();
}

void SpottingWindow::Timer1_Timer() {
    if (spotSource_ == SpotSource::Tnc) {
        const QStringList lines = tnc_.readLines();
        for (const QString& line : lines) intake_.takeTncLine(line);
        if (!lines.isEmpty()) terminalChanged();
    }
    if (spotSource_ == SpotSource::Agw) PollAGW();
    if (intake_.tick()) app_.spotArea().RefreshBandMap();
}

void SpottingWindow::PollAGW() {
    const std::optional<AgwFrame> frame = agw_.takeFrame();
    if (!frame) return;
    switch (intake_.takeAgwFrame(*frame)) {
        case SpotLineIntake::AgwEvent::Connected:
            setWindowTitle(QLatin1String(kConnectedCaption) + shownLine(intake_.AGWConnectedCall));
            app_.prompter().beep();
            break;
        case SpotLineIntake::AgwEvent::Disconnected:
            app_.prompter().beep();
            app_.prompter().beep();
            setWindowTitle(QLatin1String(kCaption));
            break;
        case SpotLineIntake::AgwEvent::None:
            break;
    }
    terminalChanged();
}

void SpottingWindow::appendToTerminal(const QString& text) {
    intake_.terminal.append(text);
    terminalChanged();
}

void SpottingWindow::terminalChanged(bool caretAtStart) {
    caretAtStart_ = caretAtStart;
    if (!terminalRefresh_.isActive()) terminalRefresh_.start();
}

void SpottingWindow::showTerminal() {
    terminal->setPlainText(forDisplay(intake_.terminal.text()));
    QTextCursor caret = terminal->textCursor();
    caret.movePosition(caretAtStart_ ? QTextCursor::Start : QTextCursor::End);
    terminal->setTextCursor(caret);
    terminal->ensureCursorVisible();
}
