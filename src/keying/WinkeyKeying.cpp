/*
 * Stands between the setup window and the keyer: it holds the settings, the status text and the
 * version, and passes messages to the transmitter. The methods for leaving a box check its text,
 * store the corrected form and send the value if there is one; ApplyWinkeySettings() uses them
 * again to send the whole set after an open. open() returns before the result is known, and
 * keyerOpened() takes it up from the event loop. Settings are read once, so reading must come
 * before edits that are to last.
 */
#include "keying/WinkeyKeying.h"

#include <QFileInfo>

#include "keying/WinkeySettingBoxes.h"
#include "logging/ProgramFolders.h"

namespace {

const QString kClosedText = QStringLiteral("Closed");

// The boxes before any file is read.
WinkeySettings designSettings() {
    // Only the texts are set here; the port and the pin and mode bytes keep the defaults of
    // WinkeySettings.
    WinkeySettings s;
    s.speed = QStringLiteral("18");
    s.weight = QStringLiteral("50");
    s.leadIn = QStringLiteral("0");
    s.tail = QStringLiteral("0");
    s.ratio = QStringLiteral("50");
    return s;
}

}  // namespace

WinkeyKeying::WinkeyKeying(const Clock& clock, const ProgramFolders& folders,
                           std::function<void(KeyingPort)> closePort, std::function<bool()> callFieldHasText,
                           QObject* parent)
    : QObject(parent),
      folders_(folders),
      closePort_(std::move(closePort)),
      settings_(designSettings()),
      status_(kClosedText),
      keyer_(clock),
      transmitter_(keyer_, {[this] { open(); }, std::move(callFieldHasText)}) {
    // The transmitter gets open() as a callback, so an open can start from sending as well as from
    // the window; both end in keyerOpened().
    connect(&keyer_, &WinkeyKeyer::openFinished, this, &WinkeyKeying::keyerOpened);
    connect(&keyer_, &WinkeyKeyer::stoppedAnswering, this,
            [this] { showClosed(QLatin1String(WinkeyKeyer::kStoppedAnsweringText)); });
    connect(&keyer_, &WinkeyKeyer::portLost, this, [this](const QString& port, const QString& reason) {
        // The waiting text is dropped and the status set before the loss is passed on, so
        // listeners find the keyer shown as closed with nothing left to send.
        transmitter_.clearBuffer();
        showClosed(kClosedText);
        Q_EMIT portLost(port, reason);
    });
    connect(&transmitter_, &WinkeyTransmitter::logContact, this, &WinkeyKeying::logContact);
    connect(&transmitter_, &WinkeyTransmitter::handedOver, this, &WinkeyKeying::handedOver);
}

void WinkeyKeying::readSettings(const QString& cwSpeed) {
    if (settingsRead_) return;
    // Set before the file is tried, so a failed read is not repeated and later calls cannot
    // overwrite edits.
    settingsRead_ = true;
    const QString path = folders_.dataFile(QLatin1String(kWinkeySettingsFile));
    // What was read before a bad item stands; the speed is then left as read.
    if (!QFileInfo::exists(path) || readWinkeySettings(path, settings_)) settings_.speed = cwSpeed;
    Q_EMIT settingsChanged();
}

Status WinkeyKeying::saveSettings() const {
    return writeWinkeySettings(folders_.dataFile(QLatin1String(kWinkeySettingsFile)), settings_);
}

// The corrected text is stored even when there is no value to send. With the keyer closed the
// value goes nowhere, and the next open sends it. The weight and the ratio work the same way.
void WinkeyKeying::speedLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::speed(settings_.speed);
    settings_.speed = left.text;
    if (left.send) keyer_.wk_wpm(*left.send);
}

void WinkeyKeying::weightLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::weight(settings_.weight);
    settings_.weight = left.text;
    if (left.send) keyer_.wk_weight(*left.send);
}

void WinkeyKeying::ratioLeft() {
    const WinkeySettingBoxes::Leave left = WinkeySettingBoxes::ratio(settings_.ratio);
    settings_.ratio = left.text;
    if (left.send) keyer_.wk_ditdah_ratio(*left.send);
}

// Both texts are needed because one command carries both values, but just the box being left is
// rewritten; the other keeps its text as typed.
void WinkeyKeying::leadTailLeft(bool leavingLeadIn) {
    const WinkeySettingBoxes::LeaveLeadTail left =
        WinkeySettingBoxes::leadTail(settings_.leadIn, settings_.tail, leavingLeadIn);
    (leavingLeadIn ? settings_.leadIn : settings_.tail) = left.leftText;
    if (left.send) keyer_.wk_ptt_leadtail(left.send->first, left.send->second);
}

QString WinkeyKeying::portLeft(const QString& text) {
    const WinkeySettingBoxes::LeavePort left = WinkeySettingBoxes::port(text);
    settings_.WkComPort = left.WkComPort;
    return left.text;
}

// While closed the choice is merely stored, and the next open sends it. While open the whole set
// is sent again, which also corrects texts still being edited.
void WinkeyKeying::chooseKeyerMode(quint8 mode) {
    settings_.WkModeByte = mode;
    if (isOpen()) ApplyWinkeySettings();
}

void WinkeyKeying::choosePinConfig(quint8 config) {
    settings_.WkPinConfig = config;
    if (isOpen()) ApplyWinkeySettings();
}

void WinkeyKeying::ApplyWinkeySettings() {
    speedLeft();
    weightLeft();
    leadTailLeft(true);
    ratioLeft();
    keyer_.wk_pincfg(settings_.WkPinConfig);
    keyer_.wk_setmode(settings_.WkModeByte);
    // The calls above may have corrected texts, so the window has to show them again.
    Q_EMIT settingsChanged();
}

void WinkeyKeying::open() {
    // These ports are closed before the keyer's is opened, since a serial port still held
    // elsewhere could refuse the open.
    for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::WinKeyKeyer, settings_.WkComPort))
        closePort_(port);
    keyer_.wk_open(settings_.WkComPort);
}

void WinkeyKeying::keyerOpened(int result, int version) {
    if (result != WinkeyKeyer::kAlreadyOpen && version == 0)
        Q_EMIT openFailed(
            QStringLiteral("Unable to establish connection with WinKey on com port %1.  Please check to make "
                           "sure that you have specified the correct port and that the Winkey device is "
                           "properly connected.")
                .arg(settings_.WkComPort));
    // A result without a text leaves the previous status standing.
    if (const QString text = WinkeyKeyer::openResultText(result); !text.isEmpty()) status_ = text;
    // A keyer that was open already keeps its settings; any other open gives them, even one that failed.
    if (result != WinkeyKeyer::kAlreadyOpen) {
        // After a failed open the keyer drops the bytes, but the texts are still corrected and
        // shown.
        ApplyWinkeySettings();
        if (version != 0) version_ = quint8(version);
    }
    // Emitted last, when status and version are both up to date.
    Q_EMIT statusChanged();
}

// wk_close() emits no signal, so the closed state has to be shown from here.
void WinkeyKeying::close() {
    keyer_.wk_close();
    showClosed(kClosedText);
}

void WinkeyKeying::showClosed(const QString& status) {
    status_ = status;
    version_ = 0;
    Q_EMIT statusChanged();
}

void WinkeyKeying::WKTransmit() {
    transmitter_.WKTransmit();
}

int WinkeyKeying::wk_getstatus() {
    return keyer_.wk_getstatus();
}

void WinkeyKeying::wk_clearbuf() {
    keyer_.wk_clearbuf();
}

// Takes back the newest character wherever it waits: "CQ" still held here becomes "C" without the
// keyer being told.
void WinkeyKeying::wk_backspace() {
    // The last character typed is still here while the keyer holds more than it can take.
    if (!transmitter_.CWBuffer().isEmpty())
        transmitter_.removeLast();
    else
        keyer_.wk_backspace();
}

void WinkeyKeying::sendMessage(const QString& message) {
    transmitter_.sendMessage(message);
}

void WinkeyKeying::append(const QString& text) {
    transmitter_.append(text);
}

// Changes the keyer's speed but not the stored one, so the window and the saved file keep theirs,
// and ApplyWinkeySettings() returns the keyer to it.
void WinkeyKeying::forwardCwSpeed(const QString& cwSpeedText) {
    if (const std::optional<quint8> wpm = WinkeySettingBoxes::forwardedCwSpeed(cwSpeedText))
        keyer_.wk_wpm(*wpm);
}

void WinkeyKeying::shutDown() {
    // The keyer times what it holds by itself: emptied first, it stops sending when the program goes.
    transmitter_.clearBuffer();
    // Must come before the close, after which the keyer object drops commands.
    keyer_.wk_clearbuf();
    keyer_.wk_close();
    version_ = 0;
}
