#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "keying/KeyingClock.h"

// A keying clock that never waits: a sleep moves it straight to the deadline, so the keyer thread runs
// through a message at once and the recorded spans are exact. A test can hold it, so that the keyer
// stops inside its next wait (a character under way) until the clock is released.
class FakeKeyingClock final : public KeyingClock {
public:
    std::chrono::nanoseconds now() const override { return std::chrono::nanoseconds(now_.load()); }
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        {
            std::unique_lock lock(mutex_);
            waiting_ = held_;
            wake_.notify_all();
            wake_.wait(lock, [this] { return !held_; });
            waiting_ = false;
        }
        std::int64_t current = now_.load();
        while (deadline.count() > current && !now_.compare_exchange_weak(current, deadline.count())) {
        }
    }

    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        wake_.notify_all();
    }
    // Waits (a second at most) until the keyer is stopped in a wait of the held clock.
    bool waitUntilHolding() {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, std::chrono::seconds(1), [this] { return waiting_; });
    }

private:
    std::atomic<std::int64_t> now_{std::int64_t{1'000'000'000}};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool held_ = false;
    bool waiting_ = false;
};
