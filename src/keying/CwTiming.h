#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class KeyingClock;

// How the keyer measures a unit: the absolute-deadline timer (the preferred way), whole-millisecond
// sleeps, or a counting loop calibrated to this computer.
enum class CwTimingMode { Timer, Sleep, Loop };

// The names kept in the per-user settings store ("Timer", "Sleep", "Loop"); any other text is Timer.
QString timingModeName(CwTimingMode mode);
CwTimingMode timingModeFromName(const QString& name);

// The keying settings, read afresh by the keyer at every character.
struct CwTiming {
    std::optional<double> wordsPerMinute;  // the speed box's number; none when it holds none
    double wordSpace = 0;                  // units added to (or taken from) the eight of a space
    CwTimingMode mode = CwTimingMode::Timer;
    double loopCount = 0;  // counting-loop steps that take 60 ms here
};

namespace CwArithmetic {

// A word is 50 units, so a unit lasts 1200 / speed ms. No unit at all for a speed that is not a number
// above 0: such a speed keys nothing.
std::optional<double> unitMilliseconds(std::optional<double> wordsPerMinute);

// The units `c` keys: its code from the Morse table, a space trimmed by the word space (a positive trim
// adds its whole part, a negative one keeps 8 + trim units rounded half to even, never fewer than none).
// Nothing for a character without a code.
std::optional<std::string> characterUnits(QChar c, double wordSpace);

// The Sleep mode's wait for one unit: the unit in whole milliseconds, halves to the even one.
long sleepMilliseconds(double unitMs);

// The Loop mode's steps for one unit at `wordsPerMinute`.
double loopStepsPerUnit(double loopCount, double wordsPerMinute);
// Counts to `steps` in a loop the compiler keeps; the Loop mode's wait and the calibration share it.
void countLoop(double steps);
// Steps per 60 ms, from the time 5,000,000 steps take on `clock`; 5,000,000 when that time is nothing.
double CalibrateLoop(KeyingClock& clock);
// The "F" and "S" trims of the loop count, rounded half to even.
double loopCountFaster(double loopCount);
double loopCountSlower(double loopCount);

// The speed box after Faster or Slower: its number plus `step`, as text; none when it holds no number.
std::optional<QString> steppedSpeed(const QString& speedText, int step);

}  // namespace CwArithmetic
