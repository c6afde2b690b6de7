/*
 * Feeds texts to toNumber and isNumeric and checks that the two agree: the first gives a value
 * exactly when the second says yes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Numbers.h"

TEST(Numbers, AWholeDecimalNumberWithAPointIsANumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Spaces may surround a number but not split it, so "- 5" fails. A point needs a digit on at
    // least one side, and an exponent needs digits before and after the e. 1e999 is well formed
    // but too large for a double, so it gives nothing.
    for (Case c : {Case{"0", 0},
                   Case{"-5.5", -5.5},
                   Case{"+3", 3},
                   Case{" 77.25 ", 77.25},
                   Case{".5", 0.5},
                   Case{"5.", 5},
                   Case{"1e3", 1000},
                   Case{"-2.5E-1", -0.25},
                   Case{"", std::nullopt},
                   Case{" ", std::nullopt},
                   Case{"-", std::nullopt},
                   Case{".", std::nullopt},
                   Case{"+", std::nullopt},
                   Case{"1.2.3", std::nullopt},
                   Case{"5/2", std::nullopt},
                   Case{"3,5", std::nullopt},
                   Case{"1e", std::nullopt},
                   Case{"e5", std::nullopt},
                   Case{"12a", std::nullopt},
                   Case{"- 5", std::nullopt},
                   Case{"inf", std::nullopt},
                   Case{"nan", std::nullopt},
                   Case{"1e999", std::nullopt},
                   Case{"0x10", std::nullopt}}) {
        EXPECT_EQ(toNumber(c.text), c.value) << c.text;
        EXPECT_EQ(isNumeric(c.text), c.value.has_value()) << c.text;
    }
}
