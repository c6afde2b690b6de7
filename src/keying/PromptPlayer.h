#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <optional>

class Clock;
class WavePlayer;

// Speaks the voice navigation prompts, one word at a time: a new word cuts off the one playing, unless that
// one is to be heard out, in which case the new word waits for its end. Of the words asked for meanwhile
// only those to be heard out and the latest one wait; the others would have been cut off at once. The
// window and the keys go on meanwhile; what is heard comes in the same order. A player that never reports
// the end holds the next word back no longer than kHearOutLimit.
class PromptPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHearOutLimit{5000};
    static constexpr int kWatchMs = 40;

    PromptPlayer(WavePlayer& player, const Clock& clock, QObject* parent = nullptr);

    // Starts the wave file and returns while it plays. A file that cannot be played is silence.
    void speak(const QString& path);
    // The word playing now is heard to its end before another starts; nothing when none plays.
    void hearOut();
    bool isHearingOut() const { return hearOutWatch_.isActive(); }
    // The last word waiting for the end of the one heard out.
    std::optional<QString> waitingWord() const;
    // Stops the word playing and drops the one waiting.
    void close();

private:
    void play(const QString& path);
    // False when no word plays to be heard out.
    bool startHearingOut();
    void watchHearOut();

    WavePlayer& player_;
    const Clock& clock_;
    QTimer hearOutWatch_;
    std::chrono::milliseconds hearOutDeadline_{0};
    struct Waiting {
        QString path;
        bool heardOut = false;
    };
    std::deque<Waiting> waiting_;
};
