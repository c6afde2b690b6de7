#include "keying/VoiceKeyer.h"

#include "keying/PrinterKeyingLine.h"
#include "keying/SerialKeyingLine.h"
#include "platform/Numbers.h"
#include "platform/ParallelPort.h"
#include "platform/WavePlayer.h"

namespace {

constexpr int kF1 = 112;
constexpr int kF9 = 120;

}  // namespace

VoiceKeyer::VoiceKeyer(WavePlayer& player, ParallelPort& printerPort,
                       std::function<void(KeyingPort)> closePort, QObject* parent)
    : QObject(parent), player_(player), printerPort_(printerPort), closePort_(std::move(closePort)) {
    playbackWatch.setInterval(kWatchMs);
    connect(&playbackWatch, &QTimer::timeout, this, &VoiceKeyer::watchPlayback);
    connect(&player_, &WavePlayer::failed, this, &VoiceKeyer::playbackFailed);
    endLimit_.setSingleShot(true);
    endLimit_.setTimerType(Qt::PreciseTimer);
    connect(&endLimit_, &QTimer::timeout, this, [this] {
        if (!playbackWatch.isActive()) return;  // the message has ended meanwhile
        player_.close();
        fail(QString::fromLatin1(kStalledMessage));
    });
}

// The player may be gone by now; a keyer that was shut down holds no line, so nothing outside is touched.
VoiceKeyer::~VoiceKeyer() {
    release(keyed_);
}

void VoiceKeyer::FKeyPhone(int keyCode, const VoiceKeyerSetup& setup) {
    if (keyCode < kF1 || keyCode > kF9) return;
    player_.close();
    if (keyCode == kF1) {
        if (!isNumeric(setup.repeatPause)) return;
        repeat.startForF1(setup.repeatPause);
    }
    const QString& file = setup.messages[size_t(keyCode - kF1)];
    if (file.trimmed().isEmpty()) return;

    KeyedLines keyed;
    const Status lines = keyPushToTalk(setup, keyed);
    // Lines of the message before that this one does not key; those it shares stay keyed throughout.
    release(keyed_, keyed);
    keyed_ = keyed;
    if (!lines) return fail(lines.description());
    Status started = player_.open(file);
    if (started) started = player_.play();
    if (!started) return fail(started.description());
    playbackWatch.start();
    endLimit_.start(player_.length() + kEndMargin);
}

Status VoiceKeyer::keyPushToTalk(const VoiceKeyerSetup& setup, KeyedLines& keyed) {
    const std::optional<double> port = toNumber(setup.portNumber);
    if (!port) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*port > 0) {
        if (!commPhone_.isOpen()) {
            if (const Status opened = OpenPhonePort(setup.portNumber); !opened)
                Q_EMIT portFailed(opened.description());
        }
        // The message plays all the same; its line is keyed only when the port has been opened meanwhile.
        if (commPhone_.isOpen()) {
            const bool dtr = setup.line == PushToTalkLine::Dtr;
            (dtr ? keyed.dtr : keyed.rts) = true;
            if (const Status s = dtr ? commPhone_.setDtr(true) : commPhone_.setRts(true); !s) return s;
        }
    }
    if (setup.line == PushToTalkLine::PrinterPort) {
        const std::optional<int> address = printerBaseAddress(setup.printerPortAddress);
        if (!address) return notAPortAddress(setup.printerPortAddress);
        keyed.printerAddress = *address;
        if (const Status s = printerPort_.writeControl(*address, PrinterKeyingLine::kKeyed); !s) return s;
    }
    return Status::ok();
}

Status VoiceKeyer::OpenPhonePort(const QString& portNumberText) {
    const std::optional<double> number = toNumber(portNumberText);
    if (!number) return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    if (*number <= 0) return Status::ok();
    for (KeyingPort port : KeyingPortRule::portsToClose(KeyingPort::VoiceKeyerPort, number)) {
        if (port == KeyingPort::VoiceKeyerPort)
            commPhone_.close();
        else
            closePort_(port);
    }
    if (!openWithLinesLow(commPhone_, *number))
        return Status::failed(QString::fromLatin1(kInvalidPortMessage));
    return Status::ok();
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
