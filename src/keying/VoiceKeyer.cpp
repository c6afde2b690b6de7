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
      repeat(this),
      playbackWatch(this),
      player_(player),
      printerPort_(printerPort),
      folders_(folders),
      closePort_(std::move(closePort)) {
    repeat.setObjectName(QStringLiteral("tmrRepeat"));
    playbackWatch.setObjectName(QStringLiteral("Timer1"));
    playbackWatch.setInterval(kWatchMs);
    connect(&playbackWatch, &QTimer::timeout, this, &VoiceKeyer::watchPlayback);
    connect(&player_, &WavePlayer::failed, this, &VoiceKeyer::playbackFailed);
    connect(&repeat, &MessageRepeat::repeatDue, this, [this] {
        int f1 = kF1;
        FKeyPhone(f1);
    });
    // Push-to-talk is released at once, so that the transmitter is never left keyed by a stopped player.
    connect(&player_, &WavePlayer::stalled, this, [this] { fail(QString::fromLatin1(kStalledMessage)); });
    // The watch then releases whatever else the message keyed.
    connect(&commPhone_, &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        repeat.stop();
        player_.stop();
        Q_EMIT portLost(port, reason);
    });
}

// The player may be gone by now; a keyer that was shut down holds no line, so nothing outside is touched.
VoiceKeyer::~VoiceKeyer() {
    release(keyed_);
}

void VoiceKeyer::readSettings() {
    const std::optional<VoiceKeyerSettings> stored =
        readVoiceKeyerSettings(folders_.workFile(QLatin1String(VoiceKeyerSettings::kFileName)));
    if (!stored) return;
    for (size_t i = 0; i < stored->messages.size(); ++i)
        takeIfRead(settings.messages[i], stored->messages[i]);
    takeIfRead(settings.portNumber, stored->portNumber);
    if (stored->pushToTalkLine) settings.line = *stored->pushToTalkLine;
    takeIfRead(settings.repeatPause, stored->repeatPause);
    if (stored->repeatIntervalMs) repeat.setPauseSeconds(*stored->repeatIntervalMs / 1000.0);
    takeIfRead(settings.printerPortAddress, stored->printerPortAddress);
    Q_EMIT settingsChanged();
}

Status VoiceKeyer::saveSettings() const {
    VoiceKeyerSettings stored;
    for (size_t i = 0; i < settings.messages.size(); ++i) stored.messages[i] = settings.messages[i];
    stored.portNumber = settings.portNumber;
    stored.pushToTalkLine = settings.line;
    stored.repeatPause = settings.repeatPause;
    stored.printerPortAddress = settings.printerPortAddress;
    return writeVoiceKeyerSettings(folders_.workFile(QLatin1String(VoiceKeyerSettings::kFileName)), stored);
}

void VoiceKeyer::repeatPauseLeft() {
    settings.repeatPause = repeat.leavePauseBox(settings.repeatPause);
}

void VoiceKeyer::FKeyPhone(int& KeyCode) {
    if (KeyCode < kF1 || KeyCode > kF9) return;
    player_.close();
    if (KeyCode == kF1) {
        if (!isNumeric(settings.repeatPause)) return;
        repeat.startForF1(settings.repeatPause);
    }
    const QString& file = settings.messages[size_t(KeyCode - kF1)];
    if (file.trimmed().isEmpty()) return;

    KeyedLines keyed;
    const Status lines = keyPushToTalk(keyed);
    // Lines of the message before that this one does not key; those it shares stay keyed throughout.
    release(keyed_, keyed);
    keyed_ = keyed;
    if (!lines) return fail(lines.description());
    Status started = player_.open(file);
    if (started) started = player_.play();
    if (!started) return fail(started.description());
    playbackWatch.start();
}

Status VoiceKeyer::keyPushToTalk(KeyedLines& keyed) {
    const std::optional<double> port = toNumber(settings.portNumber);
    if (!port) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*port > 0) {
        if (!commPhone_.isOpen()) OpenPhonePort();
        // The message plays all the same; its line is keyed only when the port has been opened meanwhile.
        if (commPhone_.isOpen()) {
            const bool dtr = settings.line == PushToTalkLine::Dtr;
            (dtr ? keyed.dtr : keyed.rts) = true;
            if (const Status s = dtr ? commPhone_.setDtr(true) : commPhone_.setRts(true); !s) return s;
        }
    }
    if (settings.line == PushToTalkLine::PrinterPort) {
        const std::optional<int> address = printerBaseAddress(settings.printerPortAddress);
        if (!address) return notAPortAddress(settings.printerPortAddress);
        keyed.printerAddress = *address;
        if (const Status s = printerPort_.writeControl(*address, PrinterKeyingLine::kKeyed); !s) return s;
    }
    return Status::ok();
}

Status VoiceKeyer::OpenPhonePort() {
    const std::optional<double> number = toNumber(settings.portNumber);
    if (number && *number <= 0) return Status::ok();
    bool opened = false;
    if (number) {
        for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::VoiceKeyerPort, number)) {
            if (port == KeyingPort::VoiceKeyerPort)
                commPhone_.close();
            else
                closePort_(port);
        }
        opened = openWithLinesLow(commPhone_, *number);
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

void VoiceKeyer::shutDown() {
    playbackWatch.stop();
    repeat.stop();
    player_.close();
    release(keyed_);
    keyed_ = {};
    commPhone_.close();
}

bool VoiceKeyer::pushToTalkKeyed() const {
    return keyed_.rts || keyed_.dtr || keyed_.printerAddress;
}

void VoiceKeyer::release(const KeyedLines& lines, const KeyedLines& keep) {
    if (lines.rts && !keep.rts) commPhone_.setRts(false);
    if (lines.dtr && !keep.dtr) commPhone_.setDtr(false);
    if (lines.printerAddress && lines.printerAddress != keep.printerAddress)
        printerPort_.writeControl(*lines.printerAddress, PrinterKeyingLine::kReleased);
}

void VoiceKeyer::fail(const QString& message) {
    playbackWatch.stop();
    release(keyed_);
    keyed_ = {};
    Q_EMIT playbackFailed(message);
}

void VoiceKeyer::watchPlayback() {
    if (player_.mode() == WavePlayer::kPlaying) return;
    playbackWatch.stop();
    release(keyed_);
    keyed_ = {};
    repeat.sendEnded();
}
