#pragma once

#include <chrono>

// Tells, from the sink's own playback clock, when a playback has stalled and must be stopped. Sound servers
// differ in when they report that the last sample has played (PulseAudio's timer-scheduled sinks can start
// a stream and report its end more than a second late, PipeWire is prompt), so no fixed time from the start
// can tell. A playback has stalled once its clock has stood still for kStillLimit, or once it plays on
// kPastLength beyond its length.
class PlaybackGuard {
public:
    using Clock = std::chrono::steady_clock;
    // A PulseAudio sink that renders far ahead holds the clock still for a second or two at a stream's start.
    static constexpr std::chrono::milliseconds kStillLimit{2500};
    // A playback starts less than kStillLimit late, and its end may be reported as late again.
    static constexpr std::chrono::milliseconds kPastLength{2 * kStillLimit};

    // A playback of `length` starts at `now`, its clock at zero.
    void start(std::chrono::milliseconds length, Clock::time_point now);
    // The clock reads `played` at `now`: true once the playback has stalled.
    bool stalled(std::chrono::microseconds played, Clock::time_point now);

private:
    Clock::time_point end_;
    std::chrono::microseconds played_{0};
    Clock::time_point moved_;
};
