/*
 * Holds the tables behind the band, step and scan buttons and computes the next text of the
 * frequency box. The dialog addresses the tables by button index, so their order is part of the
 * layout. Both functions return nothing for unreadable text, which the caller takes as leaving the
 * box alone.
 */
#include "rig/TuneSteps.h"

#include "platform/Numbers.h"
#include "rig/FrequencyText.h"

const std::array<BandChoice, 16> kBandChoices = {{
    {"160", 1.9},
    {"80", 3.75},
    {"60", 5.368},
    {"40", 7.15},
    {"30", 10.13},
    {"20", 14.175},
    {"17", 18.118},
    {"15", 21.225},
    {"12", 24.94},
    {"10", 28.5},
    {"6", 52},
    {"2", 146},
    {"1.25", 223.5},
    {"70", 435},
    {"33", 915},
    {"23", 1270},
}};

const std::array<StepChoice, 10> kStepChoices = {{
    {"10 Hz", +0.00001},
    {"10 Hz", -0.00001},
    {"1 MHz", +1},
    {"1 MHz", -1},
    {"5 KHz", +0.005},
    {"5 KHz", -0.005},
    {"1 KHz", +0.001},
    {"1 KHz", -0.001},
    {"100 Hz", +0.0001},
    {"100 Hz", -0.0001},
}};

const std::array<ScanStepChoice, 5> kScanStepChoices = {{
    {"500 Hz", 0.0005f},
    {"100 Hz", 0.0001f},
    {"30 Hz", 0.00003f},
    {"10 Hz", 0.00001f},
    {"2.5 KHz", 0.0025f},
}};

std::optional<QString> steppedText(const QString& frequency, double changeMhz) {
    const std::optional<double> mhz = toNumber(frequency);
    if (!mhz) return std::nullopt;
    return decimalText(*mhz + changeMhz);
}

std::optional<QString> nextScanText(const QString& frequency, const QString& from, const QString& to,
                                    float stepMhz) {
    const std::optional<float> low = frequencyOf(from);
    const std::optional<float> high = frequencyOf(to);
    const std::optional<float> now = frequencyOf(frequency);
    if (!low || !high || !now) return std::nullopt;
    float next = *now + stepMhz;
    // The upper edge itself is still tuned, as only a value beyond it wraps: from 14 to 14.1 with
    // a 500 Hz step, 14.1 gives 14.1005 and so returns to 14.
    if (next > *high) next = *low;
    return scanText(next);
}
