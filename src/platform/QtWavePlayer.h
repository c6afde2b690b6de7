#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QList>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/PlaybackGuard.h"
#include "platform/WaveFile.h"
#include "platform/WavePlayer.h"

class QAudioSink;
class QIODevice;

// The wave player over Qt Multimedia: it reads the samples of a PCM wave file itself and writes them to an
// audio sink on the system's default output, so that every sample is heard and the end is known from the
// sink, once the last one has been played. It follows the sink's playback clock meanwhile, and stops a
// playback that the sink no longer plays (PlaybackGuard), reporting it as stalled.
class QtWavePlayer final : public WavePlayer {
    Q_OBJECT
public:
    // `audioOutputs` lists the outputs there are; the system's by default.
    explicit QtWavePlayer(QObject* parent = nullptr,
                          std::function<QList<QAudioDevice>()> audioOutputs = defaultAudioOutputs());
    ~QtWavePlayer() override;

    void close() override;
    Status open(const QString& path) override;
    Status play() override;
    void stop() override;
    int mode() const override;
    // How long the opened file plays; zero when none is open.
    std::chrono::milliseconds length() const;

private:
    static std::function<QList<QAudioDevice>()> defaultAudioOutputs();
    // Feeds the sink and stops a playback that has stalled.
    void tick();
    // Writes as many samples as the sink takes now.
    void feed();
    void sinkStateChanged();
    void dropSink();
    void setPlaying(bool playing);

    std::function<QList<QAudioDevice>()> audioOutputs_;
    QString path_;  // empty when no file is open
    WaveFile wave_;
    bool playing_ = false;
    // One sink for each playback, made for the file's format.
    QAudioSink* sink_ = nullptr;
    QIODevice* sinkInput_ = nullptr;
    // The samples of the playback under way, and the silence that ends it.
    QByteArray samples_;
    qsizetype written_ = 0;
    QTimer playTimer_;
    PlaybackGuard guard_;
};
