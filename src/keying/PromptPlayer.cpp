#include "keying/PromptPlayer.h"

#include "platform/Clock.h"
#include "platform/WavePlayer.h"

PromptPlayer::PromptPlayer(WavePlayer& player, const Clock& clock, QObject* parent)
    : QObject(parent), player_(player), clock_(clock) {
    hearOutWatch_.setInterval(kWatchMs);
    connect(&hearOutWatch_, &QTimer::timeout, this, &PromptPlayer::watchHearOut);
    connect(&player_, &WavePlayer::modeChanged, this, [this] {
        if (isHearingOut()) watchHearOut();
    });
}

void PromptPlayer::speak(const QString& path) {
    if (isHearingOut()) {
        waiting_ = path;
        waitingHeardOut_ = false;
        return;
    }
    play(path);
}

void PromptPlayer::play(const QString& path) {
    player_.close();
    if (player_.open(path)) player_.play();
}

void PromptPlayer::hearOut() {
    // The word asked for last is the one waiting: it is heard out once it plays.
    if (waiting_) {
        waitingHeardOut_ = true;
        return;
    }
    if (player_.mode() != WavePlayer::kPlaying) return;
    hearOutDeadline_ = clock_.steady() + kHearOutLimit;
    hearOutWatch_.start();
}

void PromptPlayer::watchHearOut() {
    if (player_.mode() == WavePlayer::kPlaying && clock_.steady() < hearOutDeadline_) return;
    hearOutWatch_.stop();
    if (!waiting_) return;
    const QString next = *waiting_;
    const bool heardOut = waitingHeardOut_;
    waiting_.reset();
    waitingHeardOut_ = false;
    play(next);
    if (heardOut) hearOut();
}

void PromptPlayer::close() {
    hearOutWatch_.stop();
    waiting_.reset();
    waitingHeardOut_ = false;
    player_.close();
}
