/*
 * Checks two rules for call-sign input: when a typed digit leaves a complete call to begin the
 * report, and how outside text is cut down to a call.
 */
#include <gtest/gtest.h>

#include "logging/EntryKeys.h"

TEST(EntryKeys, ADigitAfterACompleteCallStartsTheReport) {
    struct Case {
        const char* call;
        int caretFromEnd;
        char key;
        bool toReport;
    };
    // A trailing digit still belongs to the call, so DL1 plus 5 stays there. Caret offset 2 puts
    // the caret after the A of DL1ABC, where no digit starts a report.
    for (Case c : {Case{"DL1ABC", 0, '5', true}, Case{"DL1", 0, '5', false}, Case{"DL1ABC", 0, 'A', false},
                   Case{"DL1ABC", 2, '5', false}, Case{"W1ABC/P", 0, '5', false}, Case{"1AB", 0, '5', false},
                   Case{"DLA", 0, '5', false}, Case{"K1", 0, '5', false}, Case{"4X4AB", 0, '5', true}}) {
        const QString call = QString::fromLatin1(c.call);
        EXPECT_EQ(digitStartsReport(call, call.size() - c.caretFromEnd, c.key), c.toReport)
            << c.call << " caret-" << c.caretFromEnd << " " << c.key;
    }
}

TEST(EntryKeys, ACallFromElsewhereIsTakenAsTheKeysWouldTypeIt) {
    struct Case {
        const char* text;
        const char* call;
    };
    // A space or line break ends the call; quotes and control characters drop out. The literal is
    // split because \x7f would otherwise swallow ABC as hex digits.
    for (const Case& c : {Case{"DL1ABC", "DL1ABC"}, Case{"dl1abc", "DL1ABC"}, Case{"K1\"AB\"C", "K1ABC"},
                          Case{"K1ABC LID", "K1ABC"}, Case{"K1ABC\r\nX", "K1ABC"},
                          Case{"K1\x01\x7f"
                               "ABC",
                               "K1ABC"},
                          Case{"VP2E/K1ABC/P", "VP2E/K1ABC/P"}, Case{"", ""}, Case{" K1ABC", ""}}) {
        EXPECT_EQ(typedCall(QString::fromLatin1(c.text)), QLatin1String(c.call)) << c.text;
    }
}
