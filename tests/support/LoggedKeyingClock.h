#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "keying/KeyingClock.h"

// A stretch of a line between two of its changes, in milliseconds, and how late the keyer's clock woke for
// the changes that bound it and in between, in milliseconds together.
struct TimedStretch {
    double ms = 0;
    double heldBackMs = 0;
};

// The real keying clock, noting how late each of its wake-ups came. The machine can hold the keyer's
// processor back for tens of milliseconds whatever its scheduling (the host of a virtual machine running
// something else on that processor, a kernel path that does not give way), and the line then changes that
// much late. A test that times the line allows each stretch what the keyer's own clock saw of that, and
// checks apart that some wake-ups came on time: a clock late at every one is no busy machine's doing.
class LoggedKeyingClock final : public KeyingClock {
public:
    std::chrono::nanoseconds now() const override { return clock_.now(); }
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        clock_.sleepUntil(deadline);
        const std::chrono::nanoseconds woke = clock_.now();
        std::lock_guard lock(mutex_);
        wakeUps_.push_back({deadline, woke});
    }

    // The stretches between consecutive `changes` of a line (CLOCK_MONOTONIC nanoseconds, as
    // LineLog::changes gives them). A stretch is held back by the wake-ups from the change before it to the
    // change that ends it: a change that comes late shortens the stretch before it and lengthens the next.
    std::vector<TimedStretch> stretches(const std::vector<qint64>& changes) const {
        std::vector<TimedStretch> found;
        for (size_t i = 0; i + 1 < changes.size(); ++i)
            found.push_back({double(changes[i + 1] - changes[i]) / 1e6,
                             msLateBetween(changes[i > 0 ? i - 1 : 0], changes[i + 1])});
        return found;
    }
    // Whether any wake-up so far came within `ms` of its deadline.
    bool anyOnTime(double ms) const {
        std::lock_guard lock(mutex_);
        return std::any_of(wakeUps_.begin(), wakeUps_.end(),
                           [ms](const WakeUp& w) { return w.lateMs() <= ms; });
    }

private:
    struct WakeUp {
        std::chrono::nanoseconds deadline;
        std::chrono::nanoseconds woke;
        double lateMs() const { return double((woke - deadline).count()) / 1e6; }
    };

    // How late the wake-ups came, together, that ended after `fromNs` and by `toNs`.
    double msLateBetween(qint64 fromNs, qint64 toNs) const {
        std::lock_guard lock(mutex_);
        double late = 0;
        for (const WakeUp& w : wakeUps_)
            if (w.woke.count() > fromNs && w.woke.count() <= toNs) late += w.lateMs();
        return late;
    }

    MonotonicKeyingClock clock_;
    mutable std::mutex mutex_;
    std::vector<WakeUp> wakeUps_;
};
