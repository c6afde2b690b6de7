#pragma once

#include <QDateTime>
#include <functional>
#include <vector>

// Input to the entry line that has to wait. After a duplicate the red message stays in view for three
// seconds; what the operator types meanwhile is kept, in order, and handled when the hold ends, so that
// the window itself never stops.
class HeldInput {
public:
    bool holding() const { return holding_; }
    // Starts the hold, or keeps it going.
    void begin() { holding_ = true; }
    // Keeps `input` until the hold ends; starts the hold when it is not on.
    void hold(std::function<void()> input);
    // Forgets what waits (the operator cleared the line); the hold goes on.
    void drop() { waiting_.clear(); }
    // Ends the hold and handles what waited, in order. Input that starts a new hold makes the rest wait
    // for that one.
    void release();

private:
    bool holding_ = false;
    std::vector<std::function<void()>> waiting_;
};

// Milliseconds of the three seconds after a duplicate found at `dupeTime` that are still to run; 0 when
// they are over, when no duplicate was found, or when the clock was set back past the duplicate.
qint64 dupeHoldLeft(const QDateTime& dupeTime, const QDateTime& now);
