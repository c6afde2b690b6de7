#pragma once

#include <QString>
#include <array>
#include <optional>

// The arithmetic behind the tune dialog's buttons and scan, apart from the window: what each button puts
// into the frequency box and how the scan steps it.

// A band button: its caption and the frequency it puts into the box, in MHz.
struct BandChoice {
    const char* caption;
    double mhz;
};
// The sixteen band buttons, 160 m to 23 cm; the first eight form the upper row.
extern const std::array<BandChoice, 16> kBandChoices;

// A step button: its caption and the change it makes, in MHz. Even indexes step up, odd ones down.
struct StepChoice {
    const char* caption;
    double changeMhz;
};
extern const std::array<StepChoice, 10> kStepChoices;

// A scan step option: its caption and the step, in MHz, in single precision as the scan adds it.
struct ScanStepChoice {
    const char* caption;
    float stepMhz;
};
extern const std::array<ScanStepChoice, 5> kScanStepChoices;

// The box after a step button: the text read in double precision plus `changeMhz`; nothing when the
// text is no number.
std::optional<QString> steppedText(const QString& frequency, double changeMhz);

// The box after a scan tick: the frequency plus the step in single precision, back to `from` once past
// `to`. Nothing when any of the three texts is no number.
std::optional<QString> nextScanText(const QString& frequency, const QString& from, const QString& to,
                                    float stepMhz);
