/*
 * Runs PlaybackGuard against made-up sink clocks and checks the first moment at which it reports a
 * stall. Clocks and moments are computed, so nothing sounds and nothing waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/PlaybackGuard.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TEST(PlaybackGuard, APlaybackHasStalledOnlyOnceItsClockStandsStillOrItPlaysFarPastItsLength) {
    constexpr milliseconds kLength = 1500ms;
    constexpr milliseconds kStill = PlaybackGuard::kStillLimit;
    struct Case {
        const char* what;
        std::function<milliseconds(milliseconds)> clock;  // what the sink's clock reads at each moment
        milliseconds stalledAt;
    };
    // The held clock starts moving at 2000 ms and reaches its last reading, 1600 ms, at 3600 ms,
    // so the still limit counts from there. The creeping clock gains 2 ms at each step and never
    // stands still, which leaves only the limit past the length.
    for (const Case& c : {
             Case{"a clock that never moves", [](milliseconds) { return 0ms; }, kStill},
             Case{"a clock held still at the start for two seconds, as PulseAudio's rewinding sink holds it",
                  [](milliseconds t) { return t < 2000ms ? 0ms : std::min(t - 2000ms, 1600ms); },
                  3600ms + kStill},
             Case{"a clock that stops in the middle, as a frozen server's does",
                  [](milliseconds t) { return std::min(t, 800ms); }, 800ms + kStill},
             Case{"a clock that reaches the end, whose end is reported late or never",
                  [](milliseconds t) { return std::min(t, 1600ms); }, 1600ms + kStill},
             Case{"a clock that creeps on for ever", [](milliseconds t) { return t / 10; },
                  kLength + PlaybackGuard::kPastLength},
         }) {
        PlaybackGuard guard;
        const PlaybackGuard::Clock::time_point start = PlaybackGuard::Clock::time_point() + 1h;
        guard.start(kLength, start);
        std::optional<milliseconds> stalledAt;
        // Moments are tried in 20 ms steps, so an expected one must be a multiple of 20 ms. The 20
        // s bound ends the loop if no stall is reported.
        for (milliseconds t = 20ms; t <= 20s && !stalledAt; t += 20ms)
            if (guard.stalled(c.clock(t), start + t)) stalledAt = t;
        EXPECT_EQ(stalledAt, c.stalledAt) << c.what;
    }
}
