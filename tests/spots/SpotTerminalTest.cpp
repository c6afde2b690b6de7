/*
 * Checks the text buffer behind the spotting terminal: how it is cut back once it grows too long,
 * how it is searched near its end, and how its whole text is replaced.
 */
#include <gtest/gtest.h>

#include "spots/SpotTerminal.h"

TEST(SpotTerminal, CutBackOnlyWhenOverCapacity) {
    struct Case {
        qsizetype length;
        qsizetype kept;
    };
    // Exactly 10000 characters stay whole, while 10001 or 25000 are cut to 9000. The closing z
    // must survive, so it is the oldest text at the front that goes.
    for (const Case& c : {Case{10000, 10000}, Case{10001, 9000}, Case{25000, 9000}, Case{5, 5}}) {
        SpotTerminal terminal;
        QString text(c.length, u'a');
        text[c.length - 1] = u'z';
        terminal.append(text);
        EXPECT_EQ(terminal.text().size(), c.kept) << c.length;
        EXPECT_TRUE(terminal.text().endsWith(u'z')) << c.length;
    }
}

TEST(SpotTerminal, ARepeatIsLookedForNearTheEndInAnyCase) {
    SpotTerminal terminal;
    terminal.append(QStringLiteral("DX de K1ABC: 14025.0 DL1ABC\r\n"));
    EXPECT_TRUE(terminal.holdsNearEnd("dx de k1abc: 14025.0 dl1abc\r\n"));
    EXPECT_TRUE(terminal.holdsNearEnd(""));
    EXPECT_FALSE(terminal.holdsNearEnd("DX de K1ABC: 14025.0 DL1ABD\r\n"));

    // The search starts 800 characters before the end: a text found there counts, one character
    // earlier it does not.
    SpotTerminal window;
    window.append(QStringLiteral("ABC\r\n"));
    // With 796 dashes the text is 801 characters long and ABC starts exactly 800 before the last
    // one; the next dash pushes it out.
    window.append(QString(796, u'-'));
    EXPECT_TRUE(window.holdsNearEnd("ABC"));
    window.append(QStringLiteral("-"));
    EXPECT_FALSE(window.holdsNearEnd("ABC"));
}

TEST(SpotTerminal, ReplacingTakesTheWholeText) {
    SpotTerminal terminal;
    terminal.append("old");
    terminal.replace("** Attempting to Open Port **\r\n\r\n");
    EXPECT_EQ(terminal.text(), "** Attempting to Open Port **\r\n\r\n");
}
