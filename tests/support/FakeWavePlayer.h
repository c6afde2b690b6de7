#pragma once

#include <QStringList>
#include <functional>

#include "platform/WavePlayer.h"

// A wave player that plays nothing: it records what it was asked to do and plays until the test ends
// the file with finish().
class FakeWavePlayer final : public WavePlayer {
public:
    using WavePlayer::WavePlayer;

    // Each call in order: "close", "open <path>", "play <path>", "stop".
    QStringList calls;
    // The files that started playing.
    QStringList played;
    // When set, open() fails with this text.
    QString openFailure;
    // Runs as an opened file is about to start: a test looks at the lines keyed at that moment.
    std::function<void()> onPlay;
    // Runs as the player is closed, before it stops.
    std::function<void()> onClose;
    // How often the mode was asked for: a watch on the player has looked that many times.
    mutable int modeQueries = 0;

    void close() override {
        if (onClose) onClose();
        calls << QStringLiteral("close");
        file_.clear();
        setMode(kStopped);
    }
    Status open(const QString& path) override {
        calls << QStringLiteral("open ") + path;
        if (!openFailure.isEmpty()) return Status::failed(openFailure);
        file_ = path;
        return Status::ok();
    }
    Status play() override {
        calls << QStringLiteral("play ") + file_;
        if (file_.isEmpty()) return Status::failed(QStringLiteral("No wave file is open to play."));
        if (onPlay) onPlay();
        played << file_;
        setMode(kPlaying);
        return Status::ok();
    }
    void stop() override {
        calls << QStringLiteral("stop");
        setMode(kStopped);
    }
    int mode() const override {
        ++modeQueries;
        return mode_;
    }

    // The file plays to its end.
    void finish() { setMode(kStopped); }
    // The sound output stops playing the file, and the player stops it.
    void stall() {
        setMode(kStopped);
        Q_EMIT stalled();
    }

private:
    void setMode(int mode) {
        if (mode_ == mode) return;
        mode_ = mode;
        Q_EMIT modeChanged(mode);
    }
    QString file_;
    int mode_ = kStopped;
};
