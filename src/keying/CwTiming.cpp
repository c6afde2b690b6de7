/*
 * Turns the speed, the word space and the loop count into what the keyer waits for and sends. A
 * speed becomes a unit length in milliseconds, which Sleep mode rounds and Loop mode expresses as
 * counting steps. Nothing is stored here, so each result depends on its arguments alone, except
 * for the calibration, which times a real run of the loop.
 */
#include "keying/CwTiming.h"

#include <cmath>

#include "keying/KeyingClock.h"
#include "keying/MorseTable.h"
#include "platform/Numbers.h"
#include "platform/SequentialFile.h"

QString timingModeName(CwTimingMode mode) {
    switch (mode) {
        case CwTimingMode::Sleep:
            return QStringLiteral("Sleep");
        case CwTimingMode::Loop:
            return QStringLiteral("Loop");
        case CwTimingMode::Timer:
            break;
    }
    return QStringLiteral("Timer");
}

CwTimingMode timingModeFromName(const QString& name) {
    if (name == QLatin1String("Sleep")) return CwTimingMode::Sleep;
    if (name == QLatin1String("Loop")) return CwTimingMode::Loop;
    return CwTimingMode::Timer;
}

namespace CwArithmetic {

std::optional<double> unitMilliseconds(std::optional<double> wordsPerMinute) {
    if (!wordsPerMinute || !std::isfinite(*wordsPerMinute) || *wordsPerMinute <= 0) return std::nullopt;
    return 1200.0 / *wordsPerMinute;
}

std::optional<std::string> characterUnits(QChar c, double wordSpace) {
    const std::optional<std::string_view> units = MorseTable::unitsOf(c);
    if (!units) return std::nullopt;
    std::string result(*units);
    if (c != u' ' || !std::isfinite(wordSpace)) return result;
    if (wordSpace > 0) {
        result.append(static_cast<size_t>(std::floor(wordSpace)), '0');
    } else if (wordSpace < 0) {
        // A trim of -2.5 leaves 5.5, which rounds to 6 units, and -3.5 leaves 4.5, which rounds to
        // 4.
        const double kept = std::nearbyint(static_cast<double>(result.size()) + wordSpace);
        result.resize(kept > 0 ? static_cast<size_t>(kept) : 0);
    }
    return result;
}

long sleepMilliseconds(double unitMs) {
    // nearbyint() settles the halves, 52.5 to 52; lround() alone would give 53.
    return std::lround(std::nearbyint(unitMs));
}

double loopStepsPerUnit(double loopCount, double wordsPerMinute) {
    // The loop count covers 60 ms, one unit at 20 words per minute, so 40 words per minute takes
    // half of it.
    return loopCount / wordsPerMinute * 20;
}

void countLoop(double steps) {
    // Without volatile the compiler could drop a loop that has no visible effect.
    volatile double counter = 0;
    while (counter < steps) counter = counter + 1;
}

double CalibrateLoop(KeyingClock& clock) {
    constexpr double kSteps = 5'000'000;
    const auto start = clock.now();
    countLoop(kSteps);
    const double elapsedMs = std::chrono::duration<double, std::milli>(clock.now() - start).count();
    if (elapsedMs <= 0) return kSteps;
    // If the steps took 100 ms, the count is 5,000,000 / 100 * 60 = 3,000,000.
    return std::nearbyint(kSteps / elapsedMs * 60);
}

double loopCountFaster(double loopCount) {
    return std::nearbyint(loopCount * 0.9);
}

double loopCountSlower(double loopCount) {
    // The factor is close to 1 / 0.9, so a slower step undoes a faster one up to rounding: 1000,
    // 900, 1000.
    return std::nearbyint(loopCount * 1.111111111111);
}

std::optional<QString> steppedSpeed(const QString& speedText, int step) {
    const std::optional<double> speed = toNumber(speedText);
    if (!speed) return std::nullopt;
    return shortestText(*speed + step);
}

}  // namespace CwArithmetic
