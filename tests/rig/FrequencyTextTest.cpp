/*
 * Checks the three conversions between a frequency and its text. frequencyOf reads what an
 * operator typed and gives no value for anything but a plain decimal number; decimalText and
 * scanText go the other way with different rules for zeros and the point. Each is driven by a
 * table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "rig/FrequencyText.h"

// Frequencies as the boxes read and show them.

TEST(FrequencyText, ABoxReadsOnlyAWholeDecimalNumberWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<float> mhz;
    };
    const Case cases[] = {
        {"14.025", 14.025f},
        {" 7.1 ", 7.1f},
        {"14", 14.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"", std::nullopt},
        {"14/2", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"14,025", std::nullopt},
        {"14.025abc", std::nullopt},
        {"&H10", std::nullopt},
        {"1e39", std::nullopt},  // beyond single precision
    };
    // Holds the default locale in force before the loop, to be put back at the end, because
    // setDefault acts on the whole process.
    const QLocale saved;
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German)}) {
        // German writes a decimal comma and groups thousands with a point, so a locale-aware
        // reader could take "14.025" for 14025 and accept "14,025".
        QLocale::setDefault(locale);
        for (const Case& c : cases)
            EXPECT_EQ(frequencyOf(c.text), c.mhz) << c.text << " " << locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

TEST(FrequencyText, DecimalTextIsShortAndNeverAnExponent) {
    struct Case {
        double mhz;
        const char* text;
    };
    for (const Case& c :
         {Case{1.9, "1.9"}, Case{52, "52"}, Case{223.5, "223.5"}, Case{14.175 + 0.00001, "14.17501"},
          Case{7.15 - 1, "6.15"}, Case{0.00001, "0.00001"}, Case{-0.5, "-0.5"}, Case{0, "0"},
          Case{1e20, "100000000000000000000"}}) {
        EXPECT_EQ(decimalText(c.mhz), c.text) << c.mhz;
    }
}

TEST(FrequencyText, TheScanPatternKeepsThePointAndDropsTheLeadingZero) {
    struct Case {
        float mhz;
        const char* text;
    };
    // Zero loses the digits on both sides and leaves just the point. Singles near 146 are about
    // 0.000015 apart, so 146.00002 already has enough digits to name the value.
    for (const Case& c : {Case{14.0f, "14."}, Case{1.80001f, "1.80001"}, Case{0.5f, ".5"},
                          Case{146.0000153f, "146.00002"}, Case{-0.5f, "-.5"}, Case{0.0f, "."}})
        EXPECT_EQ(scanText(c.mhz), c.text) << c.mhz;
}
