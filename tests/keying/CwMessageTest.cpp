/*
 * Runs two tables of inputs, one through the lookup from key code to message box and one through
 * the filling in of macros in a stored message.
 */
#include <gtest/gtest.h>

#include "keying/CwMessage.h"

TEST(CwMessage, FunctionKeysFindTheirMessageBoxes) {
    struct Case {
        int keyCode;
        std::optional<int> box;
    };
    // Codes 112 and 120 give code minus 111, yet 121 and 123 lie between codes that have a box and
    // give none, so the lookup is no plain subtraction. 111 and 125 test just outside the range.
    for (auto [keyCode, box] : {Case{112, 1}, Case{120, 9}, Case{124, 12}, Case{122, 13}, Case{121, {}},
                                Case{123, {}}, Case{111, {}}, Case{125, {}}}) {
        EXPECT_EQ(cwMessageBoxOfKey(keyCode), box) << keyCode;
    }
}

TEST(CwMessage, MacrosAreFilledInOncePerOccurrence) {
    struct Case {
        const char* message;
        const char* call;
        const char* report;
        const char* expanded;
        const char* reportAfter;
    };
    // Values are trimmed as they go in: " DL1ABC" and "579 " fill "$ *" as "DL1ABC 579", while the
    // report variable keeps its blank.
    for (auto [message, call, report, expanded, reportAfter] : {
             Case{"CQ TEST $ TEST", "W1AW ", "599", "CQ TEST W1AW TEST", "599"},
             Case{"$ *", " DL1ABC", "579 ", "DL1ABC 579", "579 "},
             Case{"TU *", "", "599", "TU 5NN", "5NN"},
             Case{"TU *", "", "", "TU 5NN", "5NN"},
             Case{"NR #", "K1AR", "599", "NR ", "599"},
             Case{"$$ DE", "", "599", " DE", "599"},
             Case{"$ $", "A$B", "599", "A$B A$B", "599"},  // a call holding "$" neither hangs nor grows
             Case{"$*", "*", "599", "*5NN", "5NN"},        // an inserted value is not scanned again
             Case{"", "K1AR", "599", "", "599"},
         }) {
        // The expansion may write to this variable, so it is compared afterwards: "599" becomes
        // "5NN" only where the message holds "*".
        QString reportText = QString::fromLatin1(report);
        const QString result =
            expandCwMacros(QString::fromLatin1(message), QString::fromLatin1(call), reportText, QString());
        EXPECT_EQ(result.toStdString(), expanded) << message << " / " << call;
        EXPECT_EQ(reportText.toStdString(), reportAfter) << message;
    }
}
