/*
 * Queues entry-line input during a hold and replays it in order afterwards.
 */
#include "logging/HeldInput.h"

void HeldInput::hold(std::function<void()> input) {
    holding_ = true;
    waiting_.push_back(std::move(input));
}

void HeldInput::release() {
    holding_ = false;
    std::vector<std::function<void()>> waiting;
    // The queue is emptied first, so an input that calls hold() does not change the list being
    // walked.
    waiting.swap(waiting_);
    for (auto& input : waiting) {
        if (holding_)
            waiting_.push_back(std::move(input));
        else
            input();
    }
}

qint64 dupeHoldLeft(const QDateTime& dupeTime, const QDateTime& now) {
    constexpr qint64 kHoldMs = 3000;
    if (!dupeTime.isValid()) return 0;
    // A duplicate found 1200 ms ago leaves 1800.
    const qint64 left = now.msecsTo(dupeTime.addMSecs(kHoldMs));
    return (left > 0 && left <= kHoldMs) ? left : 0;
}
