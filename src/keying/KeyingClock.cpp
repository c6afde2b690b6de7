#include "keying/KeyingClock.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <ctime>

#include "keying/RealtimeKit.h"

namespace {

// Long enough to cover the wake-up latency of a loaded machine, short enough to spin little: the keyer
// waits only where its line changes, a few times per character.
constexpr std::chrono::nanoseconds kSpin = std::chrono::milliseconds(1);
// Above every ordinary thread, below the kernel's interrupt threads, and within the usual allowance of
// an audio user.
constexpr int kRealTimePriority = 10;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

std::chrono::nanoseconds MonotonicKeyingClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

void MonotonicKeyingClock::sleepUntil(std::chrono::nanoseconds deadline) {
    const std::chrono::nanoseconds wake = deadline - kSpin;
    if (wake > now()) {
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(wake.count() / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(wake.count() % 1'000'000'000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (now() < deadline) relax();
}

bool scheduleForPromptWakeUps(bool prompt) {
    sched_param parameters{};
    parameters.sched_priority = prompt ? kRealTimePriority : 0;
    if (pthread_setschedparam(pthread_self(), prompt ? SCHED_FIFO : SCHED_OTHER, &parameters) == 0)
        return true;
    // A user without an allowance of their own is given one by the desktop's RealtimeKit, if it runs.
    return prompt && RealtimeKit::makeThisThreadRealtime(kRealTimePriority);
}
