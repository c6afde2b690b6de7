#pragma once

#include <QObject>
#include <QString>

#include "platform/Status.h"

// Plays the wave files of the voice keyer and the voice prompts. Callers watch its mode, which reads
// kPlaying for as long as a file plays, and release push-to-talk when it no longer does.
class WavePlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlaying = 526;
    static constexpr int kStopped = 525;

    using QObject::QObject;

    // Stops any playback and lets go of the file.
    virtual void close() = 0;
    // Names the file the next play() plays; fails, with a text the operator may be shown, when it
    // cannot be played here.
    virtual Status open(const QString& path) = 0;
    // Starts the opened file and returns while it plays.
    virtual Status play() = 0;
    virtual void stop() = 0;
    virtual int mode() const = 0;

Q_SIGNALS:
    void modeChanged(int mode);
    // A playback that failed after it had started.
    void failed(QString message);
    // A playback that the sound output stopped playing, or played far beyond the file's length, has been
    // stopped.
    void stalled();
};
