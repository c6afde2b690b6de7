#pragma once

#include <QAudioDevice>
#include <QList>
#include <functional>
#include <memory>

#include "platform/WavePlayer.h"

class QAudioOutput;
class QMediaPlayer;

// The wave player over Qt Multimedia, playing on the system's default audio output.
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

private:
    static std::function<QList<QAudioDevice>()> defaultAudioOutputs();
    void createPlayer();

    std::function<QList<QAudioDevice>()> audioOutputs_;
    // Made at the first file, so that a machine without sound never starts the media back end.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    bool opened_ = false;
};
