/*
 * Plays recorded messages with the transmitter keyed around them. FKeyPhone closes the player,
 * keys the lines, stores them in keyed_, starts the wave file and then the watch. From then on
 * keyed_ is the record of what must be released: watchPlayback, fail, shutDown and the destructor
 * work from it, not from the settings. The end of a message also goes to repeat_, whose repeatDue
 * signal leads back into FKeyPhone. The port number and printer address stay text until a message
 * or an opening port needs them.
 */
#include "keying/VoiceKeyer.h"

#include "keying/PrinterKeyingLine.h"
#include "keying/SerialKeyingLine.h"
#include "logging/ProgramFolders.h"
#include "platform/Numbers.h"
#include "platform/ParallelPort.h"
#include "platform/SequentialFile.h"
#include "platform/WavePlayer.h"

namespace {

constexpr int kF1 = 112;
constexpr int kF9 = 120;

}  // namespace

VoiceKeyer::VoiceKeyer(WavePlayer& player, ParallelPort& printerPort, const ProgramFolders& folders,
                       std::function<void(KeyingPort)> closePort, QObject* parent)
    : QObject(parent),
      repeat_(this),
      playbackWatch_(this),
      player_(player),
      printerPort_(printerPort),
      folders_(folders),
      closePort_(std::move(closePort)) {
    repeat_.setObjectName(QStringLiteral("f1Repeat"));
    playbackWatch_.setObjectName(QStringLiteral("playbackWatch"));
    playbackWatch_.setInterval(kWatchMs);
    connect(&playbackWatch_, &QTimer::timeout, this, &VoiceKeyer::watchPlayback);
    connect(&player_, &WavePlayer::failed, this, &VoiceKeyer::playbackFailed);
    connect(&repeat_, &MessageRepeat::repeatDue, this, [this] {
        int f1 = kF1;
        FKeyPhone(f1);
    });
    // Push-to-talk is released at once, so that the transmitter is never left keyed by a stopped player.
    connect(&player_, &WavePlayer::stalled, this, [this] { fail(QString::fromLatin1(kStalledMessage)); });
    // The watch then releases whatever else the message keyed.
    connect(&pushToTalkPort_, &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        repeat_.stop();
        player_.stop();
        Q_EMIT portLost(port, reason);
    });
}

// The player may be gone by now; a keyer that was shut down holds no line, so nothing outside is touched.
VoiceKeyer::~VoiceKeyer() {
    release(keyed_);
}

void VoiceKeyer::setMessage(size_t message, const QString& file) {
    settings_.messages.at(message) = file;
}

void VoiceKeyer::setPortNumber(const QString& text) {
    settings_.portNumber = text;
}

void VoiceKeyer::setLine(PushToTalkLine line) {
    settings_.line = line;
}

void VoiceKeyer::setPrinterPortAddress(const QString& text) {
    settings_.printerPortAddress = text;
}

void VoiceKeyer::setRepeatPause(const QString& text) {
    settings_.repeatPause = text;
}

void VoiceKeyer::readSettings() {
    const std::optional<VoiceKeyerSettings> stored =
        readVoiceKeyerSettings(folders_.workFile(QLatin1String(VoiceKeyerSettings::kFileName)));
    if (!stored) return;
    for (size_t i = 0; i < stored->messages.size(); ++i)
        takeIfRead(settings_.messages[i], stored->messages[i]);
    takeIfRead(settings_.portNumber, stored->portNumber);
    if (stored->pushToTalkLine) settings_.line = *stored->pushToTalkLine;
    takeIfRead(settings_.repeatPause, stored->repeatPause);
    // The interval read is in milliseconds: 2500 sets a pause of 2.5 seconds.
    if (stored->repeatIntervalMs) repeat_.setPauseSeconds(*stored->repeatIntervalMs / 1000.0);
    takeIfRead(settings_.printerPortAddress, stored->printerPortAddress);
    Q_EMIT settingsChanged();
}

Status VoiceKeyer::saveSettings() const {
    // repeatIntervalMs stays unset: only the typed pause is written, and reading works the
    // interval out from it again.
    VoiceKeyerSettings stored;
    for (size_t i = 0; i < settings_.messages.size(); ++i) stored.messages[i] = settings_.messages[i];
    stored.portNumber = settings_.portNumber;
    stored.pushToTalkLine = settings_.line;
    stored.repeatPause = settings_.repeatPause;
    stored.printerPortAddress = settings_.printerPortAddress;
    return writeVoiceKeyerSettings(folders_.workFile(QLatin1String(VoiceKeyerSettings::kFileName)), stored);
}

void VoiceKeyer::repeatPauseLeft() {
    settings_.repeatPause = repeat_.leavePauseBox(settings_.repeatPause);
}

void VoiceKeyer::FKeyPhone(int& KeyCode) {
    // Checked before the player is closed, so another key does not cut off a message under way.
    if (KeyCode < kF1 || KeyCode > kF9) return;
    player_.close();
    if (KeyCode == kF1) {
        // On this return and on the one for an empty file name, the watch of the message before is
        // still running and releases the lines it keyed.
        if (!isNumeric(settings_.repeatPause)) return;
        repeat_.startForF1(settings_.repeatPause);
    }
    // Code 115 gives index 115 - 112 = 3, the message of F4.
    const QString& file = settings_.messages[size_t(KeyCode - kF1)];
    if (file.trimmed().isEmpty()) return;

    KeyedLines keyed;
    // The lines are filled in even when keying fails part way, and go into keyed_ before the
    // status is looked at, so that fail() releases those already reached.
    const Status lines = keyPushToTalk(keyed);
    // Lines of the message before that this one does not key; those it shares stay keyed throughout.
    release(keyed_, keyed);
    keyed_ = keyed;
    if (!lines) return fail(lines.description());
    Status started = player_.open(file);
    if (started) started = player_.play();
    if (!started) return fail(started.description());
    playbackWatch_.start();
}

// Notes each line in `keyed` before driving it, so that a line whose change fails is released too.
// On the serial port every choice but DTR keys RTS: with port 5 and the printer port chosen, RTS
// and the printer port are both keyed. With port 0 and RTS or DTR chosen nothing is keyed, and the
// message still plays. A port text that is no number fails the message.
Status VoiceKeyer::keyPushToTalk(KeyedLines& keyed) {
    const std::optional<double> port = toNumber(settings_.portNumber);
    if (!port) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*port > 0) {
        if (!pushToTalkPort_.isOpen()) OpenPhonePort();
        // The message plays all the same; its line is keyed only when the port has been opened meanwhile.
        if (pushToTalkPort_.isOpen()) {
            const bool dtr = settings_.line == PushToTalkLine::Dtr;
            (dtr ? keyed.dtr : keyed.rts) = true;
            if (const Status s = dtr ? pushToTalkPort_.setDtr(true) : pushToTalkPort_.setRts(true); !s)
                return s;
        }
    }
    if (settings_.line == PushToTalkLine::PrinterPort) {
        const std::optional<int> address = printerBaseAddress(settings_.printerPortAddress);
        if (!address) return notAPortAddress(settings_.printerPortAddress);
        keyed.printerAddress = *address;
        if (const Status s = printerPort_.writeControl(*address, PrinterKeyingLine::kKeyed); !s) return s;
    }
    return Status::ok();
}

// Text that is no number skips the closing and opening and is reported as invalid. Otherwise the
// ports that give way are closed before the open, this one directly and the others through the
// callback. A failure goes out both as signal and as status; keyPushToTalk ignores the status and
// relies on the signal.
Status VoiceKeyer::OpenPhonePort() {
    const std::optional<double> number = toNumber(settings_.portNumber);
    if (number && *number <= 0) return Status::ok();
    bool opened = false;
    if (number) {
        for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::VoiceKeyerPort, number)) {
            if (port == KeyingPort::VoiceKeyerPort)
                pushToTalkPort_.close();
            else
                closePort_(port);
        }
        opened = openWithLinesLow(pushToTalkPort_, *number);
    }
    if (opened) return Status::ok();
    const QString message = QString::fromLatin1(kInvalidPortMessage);
    Q_EMIT portFailed(message);
    return Status::failed(message);
}

bool VoiceKeyer::playing() const {
    return player_.mode() == WavePlayer::kPlaying;
}

void VoiceKeyer::stopPlaying() {
    player_.stop();
}

// The watch stops first, so it cannot report an ended message to the repeat. The lines are
// released while the port is still open, and keyed_ is emptied so that the destructor finds
// nothing to release.
void VoiceKeyer::shutDown() {
    playbackWatch_.stop();
    repeat_.stop();
    player_.close();
    release(keyed_);
    keyed_ = {};
    pushToTalkPort_.close();
}

bool VoiceKeyer::pushToTalkKeyed() const {
    return keyed_.rts || keyed_.dtr || keyed_.printerAddress;
}

void VoiceKeyer::release(const KeyedLines& lines, const KeyedLines& keep) {
    if (lines.rts && !keep.rts) pushToTalkPort_.setRts(false);
    if (lines.dtr && !keep.dtr) pushToTalkPort_.setDtr(false);
    // Compared as optionals: 888 is released when `keep` is empty or holds 632, and stays keyed
    // when it holds 888.
    if (lines.printerAddress && lines.printerAddress != keep.printerAddress)
        printerPort_.writeControl(*lines.printerAddress, PrinterKeyingLine::kReleased);
}

void VoiceKeyer::fail(const QString& message) {
    playbackWatch_.stop();
    release(keyed_);
    keyed_ = {};
    Q_EMIT playbackFailed(message);
}

void VoiceKeyer::watchPlayback() {
    // Every mode but playing counts as the end, so the lines drop at the first tick after it,
    // about 40 ms later at most.
    if (player_.mode() == WavePlayer::kPlaying) return;
    playbackWatch_.stop();
    release(keyed_);
    keyed_ = {};
    repeat_.sendEnded();
}
