#include "platform/QtWavePlayer.h"

#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>
#include <algorithm>

#include "platform/TextFiles.h"

namespace {

// How far ahead of the sound the samples are handed over: a busy moment of the window goes unheard. A stop
// is heard at once all the same, as the sink drops what it holds.
constexpr qint64 kAheadUs = 500'000;
constexpr int kTickMs = 20;
// Every playback ends in this much silence: PipeWire plays the last part of a stream one period late, after
// a gap, unless more follows, and a prompt sink reports that it has played everything once it has taken
// the last block, before that block has been heard.
constexpr qint64 kEndSilenceUs = 100'000;

}  // namespace

QtWavePlayer::QtWavePlayer(QObject* parent, std::function<QList<QAudioDevice>()> audioOutputs)
    : WavePlayer(parent), audioOutputs_(std::move(audioOutputs)) {
    playTimer_.setInterval(kTickMs);
    connect(&playTimer_, &QTimer::timeout, this, &QtWavePlayer::tick);
}

QtWavePlayer::~QtWavePlayer() {
    dropSink();
}

std::function<QList<QAudioDevice>()> QtWavePlayer::defaultAudioOutputs() {
    return [] { return QMediaDevices::audioOutputs(); };
}

void QtWavePlayer::close() {
    stop();
    path_.clear();
    wave_ = WaveFile();
}

Status QtWavePlayer::open(const QString& path) {
    close();
    if (audioOutputs_().isEmpty())
        return Status::failed(
            QStringLiteral("No sound output is available on this computer to play \"%1\".").arg(path));
    if (!QFileInfo(path).isFile())
        return Status::failed(QStringLiteral("The wave file \"%1\" was not found.").arg(path));
    QByteArray bytes;
    if (const Status read = TextFiles::readBytes(path, bytes, WaveFile::kMaxBytes); !read)
        return Status::failed(
            QStringLiteral("The wave file \"%1\" cannot be read: %2").arg(path, read.description()));
    if (const Status read = WaveFile::read(bytes, wave_); !read)
        return Status::failed(
            QStringLiteral("The wave file \"%1\" cannot be played: %2.").arg(path, read.description()));
    path_ = path;
    return Status::ok();
}

Status QtWavePlayer::play() {
    if (path_.isEmpty()) return Status::failed(QStringLiteral("No wave file is open to play."));
    stop();
    sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), wave_.format);
    sink_->setBufferSize(wave_.format.bytesForDuration(kAheadUs));
    sinkInput_ = sink_->start();
    if (!sinkInput_) {
        stop();
        return Status::failed(QStringLiteral("The sound output would not play \"%1\".").arg(path_));
    }
    connect(sink_, &QAudioSink::stateChanged, this, &QtWavePlayer::sinkStateChanged);
    // After the silence that ends every playback, a file shorter than the sink's buffer is followed by
    // silence up to that length, as the sound server starts no stream before it holds a full buffer.
    const QAudioFormat& format = wave_.format;
    const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
    samples_ = wave_.samples + QByteArray(format.bytesForDuration(kEndSilenceUs), silence);
    const qsizetype full =
        format.bytesForFrames(format.framesForBytes(sink_->bufferSize() + format.bytesPerFrame() - 1));
    if (samples_.size() < full) samples_.append(QByteArray(full - samples_.size(), silence));
    written_ = 0;
    setPlaying(true);
    guard_.start(length(), PlaybackGuard::Clock::now());
    feed();
    playTimer_.start();
    return Status::ok();
}

void QtWavePlayer::tick() {
    feed();
    if (sink_ &&
        guard_.stalled(std::chrono::microseconds(sink_->processedUSecs()), PlaybackGuard::Clock::now())) {
        stop();
        Q_EMIT stalled();
    }
}

void QtWavePlayer::feed() {
    // The sink may end the playback as it takes samples, when it tells of a failure.
    while (sink_ && written_ < samples_.size()) {
        const qint64 room = sink_->bytesFree();
        if (room <= 0) return;
        const qint64 wrote = sinkInput_->write(samples_.constData() + written_,
                                               std::min<qint64>(room, samples_.size() - written_));
        if (wrote <= 0) return;
        written_ += wrote;
    }
}

// Reads the sink as it is now, so that news of a sink already dropped changes nothing.
void QtWavePlayer::sinkStateChanged() {
    if (!sink_) return;
    const QAudio::Error error = sink_->error();
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
        stop();
        Q_EMIT failed(QStringLiteral("The sound output stopped while playing \"%1\".").arg(path_));
        return;
    }
    // The sink is idle once it has played all it was given; an idle sink with samples still to come has
    // only run short.
    if (sink_->state() == QAudio::IdleState && written_ == samples_.size()) stop();
}

void QtWavePlayer::stop() {
    playTimer_.stop();
    dropSink();
    setPlaying(false);
}

void QtWavePlayer::dropSink() {
    if (!sink_) return;
    sink_->disconnect(this);
    sink_->stop();
    // Never deleted at once: it may be telling of its state at this moment, and its destructor runs the
    // event loop, which must not find it waiting to be deleted once more.
    sink_->deleteLater();
    sink_ = nullptr;
    sinkInput_ = nullptr;
}

void QtWavePlayer::setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    Q_EMIT modeChanged(mode());
}

int QtWavePlayer::mode() const {
    return playing_ ? kPlaying : kStopped;
}

std::chrono::milliseconds QtWavePlayer::length() const {
    return wave_.length();
}
