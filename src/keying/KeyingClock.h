#pragma once

#include <chrono>

// The time base of the keyer thread, fine enough for element timing. Tests use a fake that jumps to each
// deadline, so element spans are checked exactly and without waiting.
class KeyingClock {
public:
    virtual ~KeyingClock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
    // Returns once `deadline` (a value of now()) has passed.
    virtual void sleepUntil(std::chrono::nanoseconds deadline) = 0;
};

// CLOCK_MONOTONIC: sleeps to a millisecond short of the deadline and spins the rest, since a wake-up
// from sleep can come late by more than the timing we want.
class MonotonicKeyingClock final : public KeyingClock {
public:
    std::chrono::nanoseconds now() const override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;
};

// Real-time scheduling for the calling thread when `prompt`, so that it wakes from the clock's sleeps
// ahead of ordinary work on a busy machine; ordinary scheduling otherwise. A user without a real-time
// allowance asks RealtimeKit. False when neither grants it, and the thread stays as it was.
bool scheduleForPromptWakeUps(bool prompt);
