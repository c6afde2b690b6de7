/*
 * Checks the text rules behind the CW setting boxes and the rule for which keying ports give way
 * to each other, without opening a window or a port. A box is guarded in two stages: a key filter
 * drops characters while typing, and a second rule judges the whole text when the box is left or
 * stepped. The second stage is needed because the filters look at one key at a time and let
 * through texts such as "1:2" that are no number.
 */
#include "keying/CwSettingBoxes.h"

#include <gtest/gtest.h>

#include "keying/KeyingPortRule.h"

namespace {

// What a key filter makes of each character of `typed`, the dropped ones left out.
QString filtered(void (*filter)(int&), const QString& typed) {
    // A filter works on the key code in place: it may change it, as for capitals, or set it to 0
    // to swallow the key.
    QString passed;
    for (QChar c : typed) {
        int key = c.unicode();
        filter(key);
        if (key != 0) passed += QChar(char16_t(key));
    }
    return passed;
}

}  // namespace

TEST(CwSettingBoxes, KeyFiltersPassOnlyWhatEachBoxNeeds) {
    struct Case {
        const char* box;
        void (*filter)(int&);
        const char* typed;
        const char* passed;
    };
    // Backspace passes as a key like the others where it is listed; a filter that swallowed it
    // would leave the user unable to correct the box. The colon passes two of the filters although
    // no number contains it.
    for (const Case& c : {
             Case{"message", CwSettingBoxes::CapCW, "cq de w1aw $*#!", "CQ DE W1AW $*#!"},
             Case{"port or speed", CwSettingBoxes::portOrSpeedKey, "1a2:3.-x\b", "12:3\b"},
             Case{"word space", CwSettingBoxes::wordSpaceKey, "-1.5/2:a+,\b", "-1.5/2:\b"},
             Case{"repeat pause", CwSettingBoxes::repeatPauseKey, "59.5-a:/\b", "59.5\b"},
         }) {
        EXPECT_EQ(filtered(c.filter, QString::fromLatin1(c.typed)), QString::fromLatin1(c.passed)) << c.box;
    }
}

TEST(CwSettingBoxes, LeavingAndSteppingTheNumberBoxes) {
    struct Case {
        const char* text;
        const char* left;   // the port, speed or word space box when left
        const char* more;   // word space after More
        const char* less;   // word space after Less
        const char* floor;  // the change rule of the word space box; nullptr: the text stays
    };
    // A text that is no number becomes "0" and is not stepped from there, so More and Less both
    // give "0". The limit of -8 belongs to the change rule alone: Less still turns "-8" into "-9",
    // and the change rule brings values below -8 back up.
    for (const Case& c : {
             Case{"13", "13", "14", "12", nullptr},
             Case{"2.5", "2.5", "3.5", "1.5", nullptr},
             Case{"1:2", "0", "0", "0", nullptr},
             Case{"", "0", "0", "0", nullptr},
             Case{"-", "0", "0", "0", nullptr},
             Case{"-8", "-8", "-7", "-9", nullptr},
             Case{"-12", "-12", "-11", "-13", "-8"},
             Case{"-8.5", "-8.5", "-7.5", "-9.5", "-8"},
         }) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CwSettingBoxes::numberOrZero(text), c.left) << c.text;
        EXPECT_EQ(CwSettingBoxes::steppedWordSpace(text, 1), c.more) << c.text;
        EXPECT_EQ(CwSettingBoxes::steppedWordSpace(text, -1), c.less) << c.text;
        // An empty result means that the text may stay as typed; "stays" stands for it so that
        // both outcomes compare as text.
        EXPECT_EQ(CwSettingBoxes::wordSpaceAtLeastNoSpace(text).value_or("stays"),
                  c.floor ? c.floor : "stays")
            << c.text;
    }
}

TEST(CwSettingBoxes, LoopCountTrimsRoundHalfToEvenAndLeaveTextAlone) {
    struct Case {
        const char* text;
        const char* faster;
        const char* slower;
    };
    // Faster multiplies by 0.9 and slower divides by it. 25 gives 22.5, which rounds down to the
    // even 22, while 15 gives 13.5, which rounds up to the even 14. 1000 / 0.9 = 1111.1 gives
    // 1111.
    for (const Case& c : {Case{"1000", "900", "1111"}, Case{"25", "22", "28"}, Case{"15", "14", "17"},
                          Case{"123456789", "111111110", "137174210"}, Case{"x", nullptr, nullptr}}) {
        const QString text = QString::fromLatin1(c.text);
        const auto faster = CwSettingBoxes::trimmedLoopCount(text, true);
        const auto slower = CwSettingBoxes::trimmedLoopCount(text, false);
        // No value comes back for "x", which tells the caller to leave the box alone rather than
        // to write a zero.
        EXPECT_EQ(faster.value_or("untouched"), c.faster ? c.faster : "untouched") << c.text;
        EXPECT_EQ(slower.value_or("untouched"), c.slower ? c.slower : "untouched") << c.text;
    }
    EXPECT_EQ(CwSettingBoxes::loopCountText(250000000), "250000000") << "never in exponent form";
    EXPECT_EQ(CwSettingBoxes::loopCountText(12.5), "12.5");
}

TEST(KeyingPortRule, OpeningAKeyingPortClosesThePortsThatMustGiveWay) {
    using P = KeyingPort;
    struct Case {
        const char* what;
        P opening;
        std::optional<double> portNumber;
        std::vector<P> closed;
    };
    // For the CW port and the voice keyer's port the number matters: without a real port the other
    // devices keep theirs. The WinKey keyer makes the same two ports give way even on port 0.
    for (const Case& c : {
             Case{"the CW port on a real port", P::CwPort, 3, {P::CwPort, P::VoiceKeyerPort}},
             Case{"the CW port set to none", P::CwPort, 0, {P::CwPort}},
             Case{"the CW port with no number", P::CwPort, std::nullopt, {P::CwPort}},
             Case{"the voice keyer's port",
                  P::VoiceKeyerPort,
                  2,
                  {P::WinKeyKeyer, P::CwPort, P::VoiceKeyerPort}},
             Case{"the voice keyer's port set to none", P::VoiceKeyerPort, 0, {}},
             Case{"the WinKey keyer", P::WinKeyKeyer, 4, {P::VoiceKeyerPort, P::CwPort}},
             Case{"the WinKey keyer on port 0", P::WinKeyKeyer, 0, {P::VoiceKeyerPort, P::CwPort}},
         }) {
        // The lists are compared as a whole, so the order of closing is checked too.
        EXPECT_EQ(KeyingPortRule::portsToClose(c.opening, c.portNumber), c.closed) << c.what;
    }
}
