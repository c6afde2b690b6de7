#include "platform/QtWavePlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

QtWavePlayer::QtWavePlayer(QObject* parent, std::function<QList<QAudioDevice>()> audioOutputs)
    : WavePlayer(parent), audioOutputs_(std::move(audioOutputs)) {
}

QtWavePlayer::~QtWavePlayer() = default;

std::function<QList<QAudioDevice>()> QtWavePlayer::defaultAudioOutputs() {
    return [] { return QMediaDevices::audioOutputs(); };
}

void QtWavePlayer::createPlayer() {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, [this] { Q_EMIT modeChanged(mode()); });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { Q_EMIT failed(text); });
}

void QtWavePlayer::close() {
    opened_ = false;
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());
}

Status QtWavePlayer::open(const QString& path) {
    opened_ = false;
    const QList<QAudioDevice> outputs = audioOutputs_();
    if (outputs.isEmpty())
        return Status::failed(
            QStringLiteral("No sound output is available on this computer to play \"%1\".").arg(path));
    if (!QFileInfo(path).isFile())
        return Status::failed(QStringLiteral("The wave file \"%1\" was not found.").arg(path));
    if (!player_) createPlayer();
    output_->setDevice(QMediaDevices::defaultAudioOutput());
    player_->setSource(QUrl::fromLocalFile(path));
    opened_ = true;
    return Status::ok();
}

Status QtWavePlayer::play() {
    if (!opened_) return Status::failed(QStringLiteral("No wave file is open to play."));
    player_->play();
    return Status::ok();
}

void QtWavePlayer::stop() {
    if (player_) player_->stop();
}

int QtWavePlayer::mode() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState ? kPlaying : kStopped;
}
