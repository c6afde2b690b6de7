/*
 * Checks how received bytes become lines: plainText filters the bytes, LineAssembler cuts the text
 * into lines over any number of reads, and shownLine picks what fits a label. An assembler keeps
 * state between calls, namely the unfinished line and whether a line end or an over-long line is
 * still being passed over. For that reason each case starts with a fresh one.
 */
#include <gtest/gtest.h>

#include "spots/LineAssembler.h"
#include "spots/PlainText.h"

TEST(LineAssembler, CutsLinesAtAnyLineEndAcrossReads) {
    struct Case {
        const char* name;
        std::vector<const char*> reads;
        QStringList lines;
        const char* partial;
    };
    const std::vector<Case> cases = {
        {"CR LF", {"one\r\ntwo\r\n"}, {"one", "two"}, ""},
        {"LF only", {"one\ntwo\n"}, {"one", "two"}, ""},
        {"CR only", {"one\rtwo\r"}, {"one", "two"}, ""},
        {"a line over two reads", {"DX de K1A", "BC: 14025.0\r\n"}, {"DX de K1ABC: 14025.0"}, ""},
        {"CR and LF in different reads", {"one\r", "\ntwo\r\n"}, {"one", "two"}, ""},
        {"an unended line waits", {"one\r\npar", "tial"}, {"one"}, "partial"},
        {"empty lines are lines", {"\r\n\r\nx\n"}, {"", "", "x"}, ""},
        {"LF CR is two ends", {"a\n\rb\n"}, {"a", "", "b"}, ""},
    };
    for (const Case& c : cases) {
        LineAssembler assembler;
        QStringList lines;
        // Each append returns only the lines completed by that read. A CR ends its line at once,
        // and an LF at the start of the next read belongs to it, so "one\r" and "\ntwo\r\n" give
        // no empty line between them.
        for (const char* read : c.reads) lines += assembler.append(QString::fromLatin1(read));
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(assembler.partial(), QLatin1String(c.partial)) << c.name;
    }
}

TEST(LineAssembler, AnOverLongLineIsCutAndItsTailDropped) {
    LineAssembler assembler;
    const QString longLine(LineAssembler::kMaxLineLength + 500, u'x');
    QStringList lines = assembler.append(longLine.left(700));
    EXPECT_TRUE(lines.isEmpty());
    // Everything past the limit is dropped up to the next line end, including "DX tail", which
    // could otherwise pass for a line of its own.
    lines = assembler.append(longLine.mid(700) + QStringLiteral("DX tail\r\nDX de next\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(LineAssembler::kMaxLineLength, u'x'));
    EXPECT_EQ(lines[1], "DX de next");  // the tail of the long line never became a line
}

TEST(LineAssembler, ALineOfExactlyTheLimitIsWhole) {
    LineAssembler assembler;
    const QString line(LineAssembler::kMaxLineLength, u'y');
    // A line end right after the last allowed character must not produce an extra empty line or
    // swallow the "z".
    EXPECT_EQ(assembler.append(line + QStringLiteral("\r\nz\r\n")), QStringList({line, "z"}));
}

TEST(LineAssembler, ThePartialLineStaysBounded) {
    LineAssembler assembler;
    // In all 100,000 characters arrive without a line end, as a peer that never ends its line
    // would send them.
    for (int i = 0; i < 100; ++i) assembler.append(QString(1000, u'g'));
    EXPECT_LT(assembler.partial().size(), LineAssembler::kMaxLineLength);
}

TEST(PlainText, KeepsPrintableTextAndLineEnds) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    for (const Case& c : {
             // Control characters other than tab and line ends are dropped, so only the visible
             // part of an escape sequence stays. Bytes map one to one to Latin-1 characters: D0 B5
             // gives two characters and is not read as UTF-8. The explicit length of 14 is needed
             // because the array holds a zero byte.
             Case{"DX de K1ABC:\r\n", "DX de K1ABC:\r\n"},
             Case{QByteArray("a\0b\x07"
                             "c\x1b[31md\t\xd0\xb5",
                             14),
                  QStringLiteral("abc[31md\t") + QChar(0xD0) + QChar(0xB5)},
             Case{"\x7f\x80\x9f\xa0\xe9", QStringLiteral("\u00a0\u00e9")},
         }) {
        EXPECT_EQ(plainText(c.bytes), c.text) << c.bytes.toHex().toStdString();
    }
}

TEST(PlainText, ALabelShowsTheFirstLineWithinItsBound) {
    EXPECT_EQ(shownLine("de K1ABC:  14025.0  W1AW\r\nsecond"), "de K1ABC:  14025.0  W1AW");
    EXPECT_EQ(shownLine("first\nsecond"), "first");
    const QString flood(kShownLineLength + 50, u'X');
    EXPECT_EQ(shownLine(flood).size(), kShownLineLength);
}

TEST(LineAssembler, AnAnsweredPromptEndsItsLine) {
    LineAssembler lines;
    EXPECT_EQ(lines.append(u"login: "), QStringList{});
    // A prompt has no line end of its own. Ending it by hand keeps the next received text from
    // being glued to "login: ".
    EXPECT_EQ(lines.endLine(), std::optional<QString>("login: "));
    EXPECT_EQ(lines.endLine(), std::nullopt) << "nothing begun, nothing ended";
    EXPECT_EQ(lines.append(u"DX de K1ABC:\r\n"), QStringList{"DX de K1ABC:"});
}
