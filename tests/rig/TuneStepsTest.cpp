/*
 * Checks the arithmetic behind the frequency box without a dialog or a rig. Both functions take
 * the box's text and return the new text, or nothing when an input is no number. Step buttons add
 * in double precision, while the scan adds in single precision and loses small steps at high
 * frequencies.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rig/TuneSteps.h"

// What the tune dialog's step buttons and scan put into its frequency box.

namespace {

constexpr float kTenHz = 0.00001f;
constexpr float kTwoAndAHalfKHz = 0.0025f;
constexpr float kThirtyHz = 0.00003f;

// Turns a missing result into visible text, so it differs from an empty string and reads well in a
// failure.
std::string shown(const std::optional<QString>& text) {
    return text ? text->toStdString() : "(nothing)";
}

}  // namespace

TEST(TuneSteps, AStepIsAddedInDoublePrecision) {
    struct Case {
        const char* box;
        int step;  // index of the step button
        std::optional<QString> after;
    };
    // Steps are not held above zero: 0.5 less 1 MHz gives "-0.5".
    for (const Case& c : {Case{"14.175", 0, "14.17501"}, Case{"7.15", 3, "6.15"}, Case{"14.175", 4, "14.18"},
                          Case{"7.15", 7, "7.149"}, Case{"0.5", 3, "-0.5"}, Case{"", 2, std::nullopt},
                          Case{"14/2", 2, std::nullopt}}) {
        EXPECT_EQ(shown(steppedText(c.box, kStepChoices[size_t(c.step)].changeMhz)), shown(c.after))
            << c.box << " step " << c.step;
    }
}

TEST(TuneSteps, TheScanStepsInSinglePrecisionAndWrapsToFrom) {
    struct Case {
        const char* what;
        const char *box, *from, *to;
        float step;
        std::optional<QString> after;
    };
    // A float near 146 moves in steps of about 0.000015, so 10 Hz more shows as 146.00002. Near
    // 435 the spacing is about 0.00003 and near 915 about 0.00006; a step below half of that
    // rounds back to the old value. Wrapping: 53.9999 + 0.0025 passes 54 and returns to 1.8.
    const Case cases[] = {
        {"the first tick", "1.8", "1.8", "54", kTenHz, "1.80001"},
        {"the next", "1.80001", "1.8", "54", kTenHz, "1.80002"},
        {"past To, back to From itself", "53.9999", "1.8", "54", kTwoAndAHalfKHz, "1.8"},
        {"From above To", "60.", "60", "54", kTenHz, "60."},
        {"a whole number keeps its point", "13.9999", "1.8", "54", 0.0001f, "14."},
        {"at 146 MHz 10 Hz shows as", "146", "1.8", "1300", kTenHz, "146.00002"},
        {"at 435 MHz 10 Hz is lost", "435", "1.8", "1300", kTenHz, "435."},
        {"at 915 MHz 30 Hz is lost", "915", "1.8", "1300", kThirtyHz, "915."},
        {"below a megahertz", "0.4", "0.1", "1", 0.1f, ".5"},
        {"an empty box", "", "1.8", "54", kTenHz, std::nullopt},
        {"From no number", "14.2", "x", "54", kTenHz, std::nullopt},
        {"To no number", "14.2", "1.8", "5/4", kTenHz, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(nextScanText(c.box, c.from, c.to, c.step)), shown(c.after)) << c.what;
}

TEST(TuneSteps, StepButtonsComeInPairsUpThenDown) {
    // Index i steps up and i + 1 steps down by the same amount, so the table needs an even number
    // of entries.
    for (size_t i = 0; i < kStepChoices.size(); i += 2) {
        EXPECT_STREQ(kStepChoices[i].caption, kStepChoices[i + 1].caption);
        EXPECT_GT(kStepChoices[i].changeMhz, 0) << i;
        EXPECT_EQ(kStepChoices[i + 1].changeMhz, -kStepChoices[i].changeMhz) << i;
    }
}
