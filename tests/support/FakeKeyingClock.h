#pragma once

#include <atomic>

#include "keying/KeyingClock.h"

// A keying clock that never waits: a sleep moves it straight to the deadline, so the keyer thread runs
// through a message at once and the recorded spans are exact.
class FakeKeyingClock final : public KeyingClock {
public:
    std::chrono::nanoseconds now() const override { return std::chrono::nanoseconds(now_.load()); }
    void sleepUntil(std::chrono::nanoseconds deadline) override {
        std::int64_t current = now_.load();
        while (deadline.count() > current && !now_.compare_exchange_weak(current, deadline.count())) {
        }
    }

private:
    std::atomic<std::int64_t> now_{std::int64_t{1'000'000'000}};
};
