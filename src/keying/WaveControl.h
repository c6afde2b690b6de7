#pragma once

#include <QObject>
#include <QString>

// The wave playback control of the voice keyer and the voice prompts. Callers wait on its mode: 526 while
// a file plays. Nothing plays yet, so it always reports stopped and a wait on it ends at once.
class WaveControl : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlaying = 526;
    static constexpr int kStopped = 525;

    explicit WaveControl(QObject* parent) : QObject(parent) {}

    int Mode() const { return kStopped; }
    // Takes "Open", "play", "Stop" and "Close"; playback arrives with the wave player.
    void Command(const QString&) {}
};
