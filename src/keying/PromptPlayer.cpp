/*
 * Plays one prompt at a time and queues new ones while the current one must be heard out. The
 * running watch timer is itself the sign of hearing out. Both its ticks and the player's mode
 * changes lead to the same check, which starts the next waiting word on the end or the deadline.
 */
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
        // Only the last entry can be one not to be heard out. With B waiting, speaking C replaces
        // B; had hearOut() come between them, both would wait.
        if (!waiting_.empty() && !waiting_.back().heardOut)
            waiting_.back().path = path;
        else
            waiting_.push_back({path});
        return;
    }
    play(path);
}

void PromptPlayer::play(const QString& path) {
    player_.close();
    if (player_.open(path)) player_.play();
}

void PromptPlayer::hearOut() {
    // The word asked for last is waiting: it is heard out once it plays.
    if (!waiting_.empty()) {
        waiting_.back().heardOut = true;
        return;
    }
    startHearingOut();
}

bool PromptPlayer::startHearingOut() {
    if (player_.mode() != WavePlayer::kPlaying) return false;
    hearOutDeadline_ = clock_.steady() + kHearOutLimit;
    hearOutWatch_.start();
    return true;
}

void PromptPlayer::watchHearOut() {
    if (player_.mode() == WavePlayer::kPlaying && clock_.steady() < hearOutDeadline_) return;
    // Stopped before the next play(), so that a mode change raised in there does not enter this
    // method again.
    hearOutWatch_.stop();
    // A word to be heard out that cannot be played is not waited for.
    while (!waiting_.empty()) {
        const Waiting next = waiting_.front();
        waiting_.pop_front();
        play(next.path);
        if (next.heardOut && startHearingOut()) return;
    }
}

std::optional<QString> PromptPlayer::waitingWord() const {
    if (waiting_.empty()) return std::nullopt;
    return waiting_.back().path;
}

void PromptPlayer::close() {
    // With the watch stopped first, a mode change from closing the player starts no waiting word.
    hearOutWatch_.stop();
    waiting_.clear();
    player_.close();
}
