#include "keying/WinKeyWindow.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "keying/KeyingPorts.h"
#include "keying/WinkeySettingBoxes.h"
#include "keying/WinkeySettings.h"
#include "logging/EntryLine.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/KeyFilters.h"
#include "platform/PasteAsTyping.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"

namespace {

const QString kClosedText = QStringLiteral("Closed");
const QString kNoVersionText = QStringLiteral("Version #");

// The settings' rows: a caption, the box and what the box means, one every 420 twips.
constexpr double kFirstSettingTop = 1200;
constexpr double kSettingStep = 420;

}  // namespace

WinKeyWindow::WinKeyWindow(App& app)
    : QDialog(nullptr),
      app_(app),
      layout_(*this, 7200, 5880),
      keyer_(app.clock()),
      transmitter_(keyer_, {[this] { cmdOpenWinkey_Click(); },
                            [this] { return !app_.entryLine().call().isEmpty(); }}) {
    setObjectName(QStringLiteral("frmWinKey"));
    setWindowTitle(QStringLiteral(" WinKey Setup"));
    placeControlsOnGrid();
    connectControls();
}

void WinKeyWindow::placeControlsOnGrid() {
    using enum ControlKind;
    // Texts that only explain; nothing changes them.
    QLabel *statusCaption, *versionCaption, *settingsCaption, *portCaption, *speedCaption, *speedNote,
        *weightCaption, *weightNote, *ratioCaption, *ratioNote, *leadInCaption, *leadInNote, *tailCaption,
        *tailNote;
    placeControls(layout_, this,
                  {
                      {statusCaption, "Label1", Label, 120, 165, 1440, 255, "WinKey Status:"},
                      {openStatus, "lblOpenStatus", Label, 1620, 165, 2880, 255, kClosedText},
                      {openButton, "cmdOpenWinkey", Button, 4800, 120, 1080, 375, "Open"},
                      {closeButton, "cmdCloseWinkey", Button, 6000, 120, 1080, 375, "Close"},
                      {versionCaption, "Label2", Label, 120, 525, 1440, 255, "WinKey Version:"},
                      {versionText, "lblVersion", Label, 1620, 525, 2880, 255, kNoVersionText},
                      {settingsCaption, "Label3", Label, 120, 900, 1440, 255, "Settings:"},
                  });
    struct Row {
        QLabel*& caption;
        const char* captionName;
        const char* captionText;
        QLineEdit*& box;
        const char* boxName;
        const char* designValue;
        QLabel*& note;
        const char* noteName;
        const char* noteText;
    };
    QLabel* noPortNote = nullptr;
    const Row rows[] = {
        {portCaption, "Label4", "Com Port:", portNumber, "txtWKComPort", "5", noPortNote, nullptr, nullptr},
        {speedCaption, "Label5", "WPM:", speed, "txtWKWPM", "18", speedNote, "Label6",
         "Up / down arrows from main form change speeds."},
        {weightCaption, "Label7", "Weight:", weight, "txtWeight", "50", weightNote, "Label8",
         "Proportional amount added or subtracted (50 is standard)."},
        {ratioCaption, "Label9", "Ratio:", ratio, "txtRatio", "50", ratioNote, "Label10",
         "Ratio of dits to dahs (Range: 33 - 66)."},
        {leadInCaption, "Label11", "Lead In:", leadIn, "txtLeadIn", "0", leadInNote, "Label12",
         "Lead in time for transmitter (10 ms increments)."},
        {tailCaption, "Label13", "Tail:", tail, "txtTail", "0", tailNote, "Label14",
         "Tail time after keying has stopped (10 ms increments)."},
    };
    double top = kFirstSettingTop;
    for (const Row& row : rows) {
        placeControls(layout_, this,
                      {{row.caption, row.captionName, Label, 120, top + 45, 1080, 255, row.captionText},
                       {row.box, row.boxName, TextBox, 1260, top, 600, 315, row.designValue}});
        if (row.noteName)
            placeControls(layout_, this,
                          {{row.note, row.noteName, Label, 1980, top + 45, 5100, 255, row.noteText}});
        top += kSettingStep;
    }
    placeControls(layout_, this,
                  {
                      {keyerModeFrame, "Frame1", Frame, 120, 3780, 3360, 1380, "Keyer Mode"},
                      {pinFrame, "Frame2", Frame, 3600, 3780, 3480, 1380, "Pin 5 Configuration"},
                      {testButton, "Command3", Button, 120, 5340, 1200, 375, "Test"},
                      {stopButton, "cmdStop", Button, 1440, 5340, 1200, 375, "Stop"},
                      {doneButton, "cmdDone", Button, 5880, 5340, 1200, 375, "&Done"},
                  });
    placeControls(layout_, keyerModeFrame,
                  {
                      {bugOption, "optBug", Option, 120, 300, 3000, 255, "Bug Keyer"},
                      {iambicAOption, "optIambicA", Option, 120, 570, 3000, 255, "Iambic A"},
                      {iambicBOption, "optIambicB", Option, 120, 840, 3000, 255, "Iambic B"},
                      {ultimaticOption, "optUltimatic", Option, 120, 1110, 3000, 255, "Ultimatic"},
                  });
    placeControls(layout_, pinFrame,
                  {
                      {keyOnPin5Option, "optKey5Out3Off", Option, 120, 300, 3240, 255, "P5 Key Out, P3 Off"},
                      {keyOnPin3Option, "optKey5Off3Out", Option, 120, 570, 3240, 255, "P5 Off, P3 Key Out"},
                      {toneOption, "optTone", Option, 120, 840, 3240, 255, "Tone"},
                      {pttOption, "optPTT", Option, 120, 1110, 3240, 255, "PTT"},
                  });
    iambicBOption->setChecked(true);
    toneOption->setChecked(true);
    // Enter in a box must not press a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    layout_.apply();
}

WinKeyWindow::OptionBytes WinKeyWindow::keyerModeOptions() const {
    return {{{bugOption, 48}, {iambicAOption, 16}, {iambicBOption, 0}, {ultimaticOption, 32}}};
}

WinKeyWindow::OptionBytes WinKeyWindow::pinOptions() const {
    return {{{keyOnPin5Option, 8}, {keyOnPin3Option, 4}, {toneOption, 6}, {pttOption, 5}}};
}

void WinKeyWindow::connectControls() {
    for (QLineEdit* box : {portNumber, speed, weight, ratio, leadIn, tail}) {
        PasteAsTyping::install(box);
        KeyAdapter::of(box).onKeyPress(digitOrBackspace);
    }
    FocusEvents::onLostFocus(portNumber, [this] { portLeft(); });
    FocusEvents::onLostFocus(speed, [this] { speedLeft(); });
    FocusEvents::onLostFocus(weight, [this] { weightLeft(); });
    FocusEvents::onLostFocus(ratio, [this] { ratioLeft(); });
    FocusEvents::onLostFocus(leadIn, [this] { leadTailLeft(true); });
    FocusEvents::onLostFocus(tail, [this] { leadTailLeft(false); });

    for (const auto& [option, mode] : keyerModeOptions())
        connect(option, &QRadioButton::clicked, this, [this, mode] { chooseKeyerMode(mode); });
    for (const auto& [option, config] : pinOptions())
        connect(option, &QRadioButton::clicked, this, [this, config] { choosePinConfig(config); });

    connect(openButton, &QPushButton::clicked, this, [this] { cmdOpenWinkey_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { cmdCloseWinkey_Click(); });
    connect(testButton, &QPushButton::clicked, this, [this] { test(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });

    connect(&keyer_, &WinkeyKeyer::openFinished, this, &WinKeyWindow::keyerOpened);
    connect(&keyer_, &WinkeyKeyer::stoppedAnswering, this, &WinKeyWindow::keyerStoppedAnswering);
    connect(&transmitter_, &WinkeyTransmitter::logContact, this, [this] { app_.entryLine().Mains(); });
    connect(&transmitter_, &WinkeyTransmitter::handedOver, this, [this] {
        if (CwKeyerWindow* cw = app_.loaded<CwKeyerWindow>()) cw->winKeyHandedOver();
    });
}

void WinKeyWindow::Form_Load() {
    const ScreenTwips screen = layout_.screen();
    ScreenScaling::ScaleFormToSize(layout_, screen.width, screen.height, kGridWidth, kGridHeight, false, 1.0,
                                   QStringLiteral("Arial"), app_.prompter());
    loadSettings();
}

void WinKeyWindow::loadSettings() {
    pinConfig_ = 6;
    keyerMode_ = 0;
    const QString path = app_.folders.dataFile(QLatin1String(kWinkeySettingsFile));
    if (QFileInfo::exists(path)) {
        WinkeySettings stored = settings();
        const Status read = readWinkeySettings(path, stored);
        comPort_ = stored.WkComPort;
        speed->setText(stored.speed);
        weight->setText(stored.weight);
        leadIn->setText(stored.leadIn);
        tail->setText(stored.tail);
        ratio->setText(stored.ratio);
        pinConfig_ = stored.WkPinConfig;
        keyerMode_ = stored.WkModeByte;
        if (!read) return;  // what was read stands; the rest of the loading is passed over
    }
    speed->setText(app_.reach<CwKeyerWindow>().speed->text());
    portNumber->setText(QString::number(comPort_));
    showStoredOptions();
}

void WinKeyWindow::showStoredOptions() {
    for (const auto& [option, config] : pinOptions()) {
        if (config != pinConfig_) continue;
        option->setChecked(true);
        choosePinConfig(config);
    }
    for (const auto& [option, mode] : keyerModeOptions()) {
        if (mode != keyerMode_) continue;
        option->setChecked(true);
        chooseKeyerMode(mode);
    }
}

void WinKeyWindow::Form_Unload() {
    keyer_.wk_close();
    transmitter_.clearBuffer();
    app_.keying.WinkeyOpen = 0;
}

void WinKeyWindow::cmdOpenWinkey_Click() {
    for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::WinKeyKeyer, comPort_))
        KeyingPorts::close(app_, port);
    keyer_.wk_open(comPort_);
}

void WinKeyWindow::keyerOpened(int result, int version) {
    if (result != WinkeyKeyer::kAlreadyOpen && version == 0)
        app_.prompter().message(
            QStringLiteral("Unable to establish connection with WinKey on com port %1.  Please check to make "
                           "sure that you have specified the correct port and that the Winkey device is "
                           "properly connected.")
                .arg(comPort_),
            QStringLiteral("Unable to establish connection with Winkey."));
    if (const QString text = WinkeyKeyer::openResultText(result); !text.isEmpty()) openStatus->setText(text);
    if (result == WinkeyKeyer::kAlreadyOpen) return;
    ApplyWinkeySettings();
    if (version != 0) {
        app_.keying.WinkeyOpen = quint8(version);
        versionText->setText(QStringLiteral("Version # ") + QString::number(version));
    }
    if (isVisible()) doneButton->setFocus();
}

void WinKeyWindow::cmdCloseWinkey_Click() {
    keyer_.wk_close();
    showClosed(kClosedText);
    if (isVisible()) doneButton->setFocus();
}

void WinKeyWindow::keyerStoppedAnswering() {
    showClosed(QLatin1String(WinkeyKeyer::kStoppedAnsweringText));
}

void WinKeyWindow::showClosed(const QString& status) {
    openStatus->setText(status);
    versionText->setText(kNoVersionText);
    app_.keying.WinkeyOpen = 0;
}

void WinKeyWindow::ApplyWinkeySettings() {
    speedLeft();
    weightLeft();
    leadTailLeft(true);
    ratioLeft();
    keyer_.wk_pincfg(pinConfig_);
    keyer_.wk_setmode(keyerMode_);
}

void WinKeyWindow::WKTransmit() {
    transmitter_.WKTransmit();
}

int WinKeyWindow::wk_getstatus() {
    return keyer_.wk_getstatus();
}

void WinKeyWindow::wk_clearbuf() {
    keyer_.wk_clearbuf();
}

void WinKeyWindow::wk_backspace() {
    // The last character typed is still here while the keyer holds more than it can take.
    if (!transmitter_.CWBuffer().isEmpty())
        transmitter_.removeLast();
    else
        keyer_.wk_backspace();
}

void WinKeyWindow::sendMessage(const QString& message) {
    transmitter_.sendMessage(message);
}

void WinKeyWindow::append(const QString& text) {
    transmitter_.append(text);
}

void WinKeyWindow::forwardCwSpeed(const QString& cwSpeedText) {
    if (const std::optional<quint8> wpm = WinkeySettingBoxes::forwardedCwSpeed(cwSpeedText))
        keyer_.wk_wpm(*wpm);
}

void WinKeyWindow::speedLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::speed(speed->text());
    speed->setText(left.text);
    if (left.send) keyer_.wk_wpm(*left.send);
}

void WinKeyWindow::weightLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::weight(weight->text());
    weight->setText(left.text);
    if (left.send) keyer_.wk_weight(*left.send);
}

void WinKeyWindow::ratioLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::ratio(ratio->text());
    ratio->setText(left.text);
    if (left.send) keyer_.wk_ditdah_ratio(*left.send);
}

void WinKeyWindow::leadTailLeft(bool leavingLeadIn) {
    const WinkeySettingBoxes::LeaveLeadTail left =
        WinkeySettingBoxes::leadTail(leadIn->text(), tail->text(), leavingLeadIn);
    (leavingLeadIn ? leadIn : tail)->setText(left.leftText);
    if (left.send) keyer_.wk_ptt_leadtail(left.send->first, left.send->second);
}

void WinKeyWindow::portLeft() {
    const WinkeySettingBoxes::LeavePort left = WinkeySettingBoxes::port(portNumber->text());
    portNumber->setText(left.text);
    comPort_ = left.WkComPort;
}

void WinKeyWindow::chooseKeyerMode(quint8 mode) {
    keyerMode_ = mode;
    if (app_.keying.WinkeyOpen != 0) ApplyWinkeySettings();
}

void WinKeyWindow::choosePinConfig(quint8 config) {
    pinConfig_ = config;
    if (app_.keying.WinkeyOpen != 0) ApplyWinkeySettings();
}

void WinKeyWindow::test() {
    transmitter_.append(QStringLiteral("VVV TEST DE ") + app_.prefs.StationCall);
    doneButton->setFocus();
}

void WinKeyWindow::stop() {
    keyer_.wk_clearbuf();
    transmitter_.clearBuffer();
    doneButton->setFocus();
}

WinkeySettings WinKeyWindow::settings() const {
    return {comPort_,     speed->text(), weight->text(), leadIn->text(),
            tail->text(), ratio->text(), pinConfig_,     keyerMode_};
}

void WinKeyWindow::done() {
    const Status saved =
        writeWinkeySettings(app_.folders.dataFile(QLatin1String(kWinkeySettingsFile)), settings());
    hide();
    if (!saved)
        app_.prompter().message(
            QStringLiteral("The WinKey settings could not be saved.  ") + saved.description(),
            QStringLiteral("Unable to save WinKey settings."));
}
