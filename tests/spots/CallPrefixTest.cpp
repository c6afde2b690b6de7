/*
 * Checks the label cut from a call: a plain call keeps everything up to its last digit, so 3DA0XY
 * gives 3DA0, while a digit after the slash replaces the call's own, as K1ABC/4 gives K4.
 */
#include <gtest/gtest.h>

#include "spots/CallPrefix.h"

TEST(CallPrefix, LabelsCallsByTheirPrefix) {
    struct Case {
        const char* call;
        const char* label;
    };
    for (const Case& c :
         {Case{"DL1ABC", "DL1"}, Case{"4X1AB", "4X1"}, Case{"ABC", "ABC"}, Case{"AB", ""}, Case{"", ""},
          Case{"KH6/K1ABC", "KH6"}, Case{"VP2E/K1ABC", "VP2E"}, Case{"K1ABC/4", "K4"},
          Case{"VE3ABC/9", "VE9"}, Case{"DL1ABC/W3", "W3"}, Case{"K1ABC/KH6", "KH6"}, Case{"K1ABC/P", "P"},
          Case{"K1ABC/MM", "MM"}, Case{"K1ABC/QRP", "QR"}, Case{"3DA0XY", "3DA0"}}) {
        EXPECT_EQ(CallPrefix(QLatin1String(c.call)), QLatin1String(c.label)) << c.call;
    }
}
