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
constexpr int kFeedMs = 20;

}  // namespace

QtWavePlayer::QtWavePlayer(QObject* parent, std::function<QList<QAudioDevice>()> audioOutputs)
    : WavePlayer(parent), audioOutputs_(std::move(audioOutputs)) {
    feedTimer_.setInterval(kFeedMs);
    connect(&feedTimer_, &QTimer::timeout, this, &QtWavePlayer::feed);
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
    // The sound server starts a stream once it holds a full buffer, so a shorter file is followed by
    // silence up to that length.
    samples_ = wave_.samples;
    const QAudioFormat& format = wave_.format;
    const qsizetype full =
        format.bytesForFrames(format.framesForBytes(sink_->bufferSize() + format.bytesPerFrame() - 1));
    const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
    if (samples_.size() < full) samples_.append(QByteArray(full - samples_.size(), silence));
    written_ = 0;
    setPlaying(true);
    feed();
    feedTimer_.start();
    return Status::ok();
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
    feedTimer_.stop();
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
    feedTimer_.stop();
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
