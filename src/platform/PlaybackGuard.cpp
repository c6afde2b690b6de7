/*
 * Holds a playback clock against two limits, one restarted by each advance and one fixed at the
 * start.
 */
#include "platform/PlaybackGuard.h"

void PlaybackGuard::start(std::chrono::milliseconds length, Clock::time_point now) {
    // A length of 1000 ms puts the end 6000 ms after `now`.
    end_ = now + length + kPastLength;
    played_ = std::chrono::microseconds(0);
    moved_ = now;
}

bool PlaybackGuard::stalled(std::chrono::microseconds played, Clock::time_point now) {
    if (played > played_) {
        played_ = played;
        moved_ = now;
    }
    return now - moved_ >= kStillLimit || now >= end_;
}
