/*
 * Checks the Morse table and the arithmetic that turns speed, word space and loop counts into
 * lengths, without a keyer thread or a line. A code is a string with one character per unit, 1 for
 * keyed and 0 for released, and it includes the released units that part it from the next
 * character. The timing cases rest on a unit of 1200 ms divided by the words per minute. Input
 * without a usable value gives an empty optional, so the tests compare whether there is a value
 * before they look at it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keying/CwTiming.h"
#include "keying/MorseTable.h"
#include "support/FakeKeyingClock.h"

namespace {

// Turns a missing code into the word none, so that one table of cases can hold characters with and
// without a code.
std::string unitsOf(QChar c) {
    const auto units = MorseTable::unitsOf(c);
    return units ? std::string(*units) : std::string("none");
}

}  // namespace

TEST(MorseTable, UnitsFollowTheElements) {
    struct Case {
        char16_t character;
        const char* units;
    };
    // A dot is one keyed unit and a dash three, with one released unit between elements and three
    // after the last. So A is 1, 0, 111, 000. The space has no elements and is eight released
    // units.
    for (auto [character, units] : {
             Case{u'E', "1000"},
             Case{u'A', "10111000"},
             Case{u'k',
                  "1110101110"
                  "00"},  // looked up in capitals
             Case{u'0', "1110111011101110111000"},
             Case{u'-', "111010101010111000"},  // hyphen: dash, four dots, dash
             Case{u'=',
                  "11101010101110"
                  "00"},  // BT
             Case{u'[',
                  "10111010111010"
                  "00"},  // AR
             Case{u']',
                  "1010101110101110"
                  "00"},  // SK
             Case{u';',
                  "11101011101110"
                  "1000"},  // KN
             Case{u'\\',
                  "11101011101010111010100"
                  "0"},  // CL
             Case{u' ', "00000000"},
             Case{u'!', "none"},  // logs the contact, keys nothing
             Case{u'%', "none"},
             Case{u'\r', "none"},
             Case{u'\u00c9', "none"},
         }) {
        EXPECT_EQ(unitsOf(QChar(character)), units) << QString(QChar(character)).toStdString();
    }
}

TEST(MorseTable, KeysTheFortySevenCharactersOfTheKeyingWindow) {
    // 26 letters, 10 digits and 11 others, the space among them, make the 47 counted below.
    const QString keyed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/-[];\\= ");
    int count = 0;
    for (char16_t c = 0; c < 128; ++c) {
        const bool known = MorseTable::unitsOf(QChar(c)).has_value();
        // Small letters have a code too, being looked up as capitals, but they are not characters
        // of their own and stay out of the count.
        const bool lower = c >= u'a' && c <= u'z';
        EXPECT_EQ(known, keyed.contains(QChar(c)) || lower) << int(c);
        if (known && !lower) ++count;
        if (known) {
            EXPECT_EQ(unitsOf(QChar(c)).substr(unitsOf(QChar(c)).size() - 2), "00") << int(c);
        }
    }
    EXPECT_EQ(count, 47);
}

TEST(CwArithmetic, UnitLengthComesFromTheSpeed) {
    struct Case {
        std::optional<double> wpm;
        std::optional<double> unitMs;
    };
    // 1200 / 20 gives 60 ms and 1200 / 40 gives 30 ms. Zero, a negative speed and a missing one
    // have no unit at all, rather than an endless or negative one.
    for (auto [wpm, unitMs] : {Case{20.0, 60.0}, Case{40.0, 30.0}, Case{13.0, 1200.0 / 13}, Case{0.0, {}},
                               Case{-5.0, {}}, Case{std::nullopt, {}}}) {
        const auto unit = CwArithmetic::unitMilliseconds(wpm);
        ASSERT_EQ(unit.has_value(), unitMs.has_value()) << wpm.value_or(-999);
        if (unit) {
            EXPECT_DOUBLE_EQ(*unit, *unitMs);
        }
    }
}

TEST(CwArithmetic, WordSpaceTrimsTheSpaceOnly) {
    struct Case {
        double wordSpace;
        size_t spaceUnits;
    };
    // A positive word space adds its whole part to the eight units: 1.5 gives 8 + 1 = 9. With a
    // negative one the remainder is rounded half to even: 8 - 2.5 = 5.5 gives 6, and 8 - 3.5 = 4.5
    // gives 4. From -8 down no unit is left.
    for (auto [wordSpace, spaceUnits] : {Case{0, 8}, Case{3, 11}, Case{1.5, 9}, Case{-8, 0}, Case{-3, 5},
                                         Case{-2.5, 6}, Case{-3.5, 4}, Case{-12, 0}}) {
        const auto units = CwArithmetic::characterUnits(u' ', wordSpace);
        ASSERT_TRUE(units) << wordSpace;
        EXPECT_EQ(*units, std::string(spaceUnits, '0')) << wordSpace;
        EXPECT_EQ(*CwArithmetic::characterUnits(u'E', wordSpace), "1000") << wordSpace;
    }
    EXPECT_FALSE(CwArithmetic::characterUnits(u'%', 0));
}

TEST(CwArithmetic, TimingModesKeepTheirStoredNames) {
    for (CwTimingMode mode : {CwTimingMode::Timer, CwTimingMode::Sleep, CwTimingMode::Loop})
        EXPECT_EQ(timingModeFromName(timingModeName(mode)), mode);
    // Names are matched with their case, so the small-letter form is unknown and falls back to
    // Timer, as an empty name does.
    EXPECT_EQ(timingModeFromName(QStringLiteral("loop")), CwTimingMode::Timer);
    EXPECT_EQ(timingModeFromName(QString()), CwTimingMode::Timer);
}

TEST(CwArithmetic, SleepAndLoopWaitsPerUnit) {
    EXPECT_EQ(CwArithmetic::sleepMilliseconds(60), 60);
    EXPECT_EQ(CwArithmetic::sleepMilliseconds(92.5), 92);  // half to even
    EXPECT_EQ(CwArithmetic::sleepMilliseconds(93.5), 94);
    // The calibrated count is the steps of 60 ms, the unit at 20 words per minute.
    EXPECT_DOUBLE_EQ(CwArithmetic::loopStepsPerUnit(600000, 20), 600000);
    // At 40 words per minute the unit is 30 ms, half of the calibrated 60 ms, and takes half the
    // steps.
    EXPECT_DOUBLE_EQ(CwArithmetic::loopStepsPerUnit(600000, 40), 300000);
}

TEST(CwArithmetic, LoopTrimsRoundHalfToEven) {
    struct Case {
        double count, faster, slower;
    };
    // Faster takes nine tenths and slower divides by nine tenths. 15 gives 13.5, rounded to 14,
    // and 25 gives 22.5, rounded to 22; the other way 1000 / 0.9 is 1111.1, rounded to 1111.
    for (auto [count, faster, slower] :
         {Case{1000, 900, 1111}, Case{15, 14, 17}, Case{25, 22, 28}, Case{0, 0, 0}}) {
        EXPECT_EQ(CwArithmetic::loopCountFaster(count), faster) << count;
        EXPECT_EQ(CwArithmetic::loopCountSlower(count), slower) << count;
    }
}

TEST(CwArithmetic, CalibrationWithoutElapsedTimeKeepsTheStepCount) {
    FakeKeyingClock frozen;  // no time passes on it
    // With no elapsed time there is no rate to scale the steps by, so the count comes back as it
    // is.
    EXPECT_EQ(CwArithmetic::CalibrateLoop(frozen), 5'000'000);
}

TEST(CwArithmetic, SpeedStepsByOneWithoutBounds) {
    struct Case {
        const char* speed;
        int step;
        const char* result;  // nullptr: left alone
    };
    // A fraction is kept, and the speed may go to zero and below, where a unit no longer has a
    // length. Text that is not a number gives no result, which lets a caller leave its box as it
    // is.
    for (auto [speed, step, result] : {Case{"13", 1, "14"}, Case{"12.5", 1, "13.5"}, Case{"1", -1, "0"},
                                       Case{"0", -1, "-1"}, Case{"abc", 1, nullptr}, Case{"", -1, nullptr}}) {
        const auto stepped = CwArithmetic::steppedSpeed(QString::fromLatin1(speed), step);
        ASSERT_EQ(stepped.has_value(), result != nullptr) << speed;
        if (stepped) {
            EXPECT_EQ(stepped->toStdString(), result) << speed;
        }
    }
}
