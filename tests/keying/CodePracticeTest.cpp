/*
 * Checks the two ways practice text is made: random groups shaped by a count and a size typed as
 * text, and pasted text cleaned of control characters. Each test generator has a fixed seed, so a
 * failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "keying/CodePractice.h"

TEST(CodePractice, RandomGroupsTakeTheirShapeFromTheBoxes) {
    struct Case {
        const char* groups;
        const char* size;
        bool lettersOnly;
        const char* pattern;
        const char* groupsAfter;
        const char* sizeAfter;
    };
    // Words that are not numbers fall back to 10 groups of 5, and too large values are cut to 999
    // and 99; both replace the typed text. "2.5" makes two groups but stays as typed, as do "0"
    // and "-4", which make none. Size 0 still leaves each group's trailing space.
    for (auto [groups, size, lettersOnly, pattern, groupsAfter, sizeAfter] : {
             Case{"3", "4", true, "([A-Z]{4} ){3}", "3", "4"},
             Case{"10", "5", false, "([A-Z0-9.,?/-]{5} ){10}", "10", "5"},
             Case{"ten", "five", false, "([A-Z0-9.,?/-]{5} ){10}", "10", "5"},
             Case{"2.5", "1", true, "([A-Z] ){2}", "2.5", "1"},
             Case{"0", "5", false, "", "0", "5"},
             Case{"-4", "5", false, "", "-4", "5"},
             Case{"2", "0", false, "  ", "2", "0"},
             Case{"100000", "1000", true, "([A-Z]{99} ){999}", "999", "99"},
         }) {
        QRandomGenerator random(7);
        const CodePractice::Groups result = CodePractice::randomGroups(
            QString::fromLatin1(groups), QString::fromLatin1(size), lettersOnly, random);
        // Anchored, so an extra group or a missing last space fails too.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
        EXPECT_TRUE(shape.match(result.text).hasMatch()) << groups << " x " << size;
        EXPECT_EQ(result.groupCountText.toStdString(), groupsAfter);
        EXPECT_EQ(result.groupSizeText.toStdString(), sizeAfter);
    }
}

TEST(CodePractice, EveryPracticeCharacterCanBeDrawn) {
    QRandomGenerator random(1);
    // 200 groups of 20 give 4000 draws, enough for rare gaps to be unlikely.
    const QString text =
        CodePractice::randomGroups(QStringLiteral("200"), QStringLiteral("20"), false, random).text;
    for (char c : std::string_view(CodePractice::kPracticeChars))
        EXPECT_TRUE(text.contains(QLatin1Char(c))) << c;
}

TEST(CodePractice, PastedTextKeepsItsWordsApart) {
    struct Case {
        const char* pasted;
        const char* cleaned;
    };
    // "\r\n" becomes one space, not two, while bell, escape and delete vanish without leaving one.
    for (auto [pasted, cleaned] :
         {Case{"CQ TEST", "CQ TEST"}, Case{"LINE ONE\r\nLINE TWO", "LINE ONE LINE TWO"},
          Case{"A\nB\rC\tD", "A B C D"}, Case{"BELL\a ESC\x1b DEL\x7f", "BELL ESC DEL"}, Case{"", ""},
          Case{"lower case", "lower case"}}) {
        EXPECT_EQ(CodePractice::cleanPastedText(QString::fromLatin1(pasted)).toStdString(), cleaned)
            << pasted;
    }
}
