/*
 * Checks that the reader splits comma- and line-separated items into typed values, and that the
 * writer's output goes back through that reader unchanged. The table test runs a list of read
 * functions against one reader per row, so each read starts where the one before it stopped. The
 * writer tests build their bytes in memory and hand them to a new reader, so no file is written.
 * One test goes through a path, to show that a file that can't be read raises the same error type
 * as malformed content.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/SequentialFile.h"

namespace {

// What a sequence of reads gives, written as text so a table can hold items of every kind.
using Read = std::function<QString(SequentialReader&)>;
const Read kText = [](SequentialReader& r) { return r.text(); };
// Numbers are compared through their shortest text, so the content .5 is expected as "0.5" and 1E3
// as "1000".
const Read kNumber = [](SequentialReader& r) { return shortestText(r.number()); };
const Read kSingle = [](SequentialReader& r) { return shortestText(r.single()); };
const Read kByte = [](SequentialReader& r) { return QString::number(r.byte()); };
const Read kInteger = [](SequentialReader& r) { return QString::number(r.integer()); };
const Read kBool = [](SequentialReader& r) { return QString(r.boolean() ? "true" : "false"); };

struct ReadCase {
    const char* name;
    const char* content;
    // Entry i of reads is checked against entry i of expected, so expected needs at least as many
    // entries as reads.
    std::vector<Read> reads;
    std::vector<const char*> expected;  // a trailing "!" entry means the next read fails
};

}  // namespace

TEST(SequentialReader, ReadsItemsOfEveryKind) {
    // In the rounding row both 95.5 and 96.5 must give 96; rounding halves upwards would turn the
    // second into 97. In the row ",," the same kind of empty item is read once as text and once as
    // a number.
    const std::vector<ReadCase> cases = {
        {"quoted text keeps its commas",
         "\"Bosnia, Herzegovina\",\"E7\"\r\n",
         {kText, kText},
         {"Bosnia, Herzegovina", "E7"}},
        {"bare numbers",
         "-5.5,.5,1E3,0\r\n",
         {kNumber, kNumber, kNumber, kNumber},
         {"-5.5", "0.5", "1000", "0"}},
        {"signs and exponents",
         "+7,-1.25e-2,2.5E+1\r\n",
         {kNumber, kNumber, kNumber},
         {"7", "-0.0125", "25"}},
        {"Booleans", "#TRUE#,#FALSE#\r\n", {kBool, kBool}, {"true", "false"}},
        {"items across lines, CR LF", "\"x\"\r\n\"y\"\r\n3\r\n", {kText, kText, kNumber}, {"x", "y", "3"}},
        {"items across lines, LF only", "\"x\"\n\"y\"\n3\n", {kText, kText, kNumber}, {"x", "y", "3"}},
        {"bare text is trimmed", "  NA  ,\"  kept  \"\r\n", {kText, kText}, {"NA", "  kept  "}},
        {"an empty item reads as empty text or 0", ",,\r\n", {kText, kNumber}, {"", "0"}},
        {"a single keeps single precision", "-5.5\r\n", {kSingle}, {"-5.5"}},
        {"bytes round to the even neighbour",
         "95.5,96.5,255\r\n",
         {kByte, kByte, kByte},
         {"96", "96", "255"}},
        {"too few items", "\"only\"\r\n", {kText, kText}, {"only", "!"}},
        {"text where a number belongs", "\"abc\"\r\n", {kNumber}, {"!"}},
        {"a word where a number belongs", "abc\r\n", {kNumber}, {"!"}},
        {"a Boolean where a number belongs", "#TRUE#\r\n", {kNumber}, {"!"}},
        {"two points", "1.2.3\r\n", {kNumber}, {"!"}},
        {"a byte out of range", "300\r\n", {kByte}, {"!"}},
        {"a negative byte", "-1\r\n", {kByte}, {"!"}},
        {"an integer out of range", "40000\r\n", {kInteger}, {"!"}},
        {"a number where a Boolean belongs", "1\r\n", {kBool}, {"!"}},
        {"quoted where a Boolean belongs", "\"#TRUE#\"\r\n", {kBool}, {"!"}},
    };
    for (const ReadCase& c : cases) {
        // A new reader for each row keeps a failed read in one row from affecting the next.
        SequentialReader reader(QString::fromLatin1(c.content));
        for (size_t i = 0; i < c.reads.size(); ++i) {
            // The "!" entry ends its row, because nothing is promised here about where the reader
            // stands after an error.
            if (QString(c.expected[i]) == "!") {
                EXPECT_THROW(c.reads[i](reader), SequentialError) << c.name;
                break;
            }
            EXPECT_EQ(c.reads[i](reader), QString(c.expected[i])) << c.name << " item " << i;
        }
    }
}

TEST(SequentialReader, EndsAfterTheLastItemWhateverBlankLinesFollow) {
    // The contents cover a last line with and without a line end, and trailing lines that are
    // empty or hold just spaces.
    for (const char* content : {"1\r\n", "1\n", "1", "1\r\n\r\n", "1\r\n  \r\n"}) {
        SequentialReader reader(QString::fromLatin1(content));
        // Checked before the read as well, so a reader that claims to be at its end from the start
        // can't pass.
        EXPECT_FALSE(reader.atEnd()) << content;
        reader.number();
        EXPECT_TRUE(reader.atEnd()) << content;
    }
    EXPECT_TRUE(SequentialReader(QString()).atEnd());
}

TEST(SequentialReader, MissingFileIsAReadError) {
    EXPECT_THROW(SequentialReader::fromFile("/nonexistent/TarnelPrf.txt"), SequentialError);
}

TEST(SequentialWriter, WritesTheFormTheReaderTakesBack) {
    SequentialWriter out;
    // The calls whose names end in Line finish the line themselves. The plain ones below add items
    // to the same line until endLine().
    out.textLine("W1ABC").singleLine(-5.5f).singleLine(0.5f).numberLine(60000).booleanLine(true);
    out.text("Bosnia, Herzegovina").text("EU").number(17.5).endLine();
    // Pins the exact bytes: text in quotes, numbers bare, Booleans between # signs, commas within
    // a line and CR LF after it.
    EXPECT_EQ(
        out.bytes(),
        QByteArray("\"W1ABC\"\r\n-5.5\r\n0.5\r\n60000\r\n#TRUE#\r\n\"Bosnia, Herzegovina\",\"EU\",17.5\r\n"));

    SequentialReader in(QString::fromLatin1(out.bytes()));
    EXPECT_EQ(in.text(), "W1ABC");
    // Exact comparison works here because -5.5 and 0.5 have exact binary forms.
    EXPECT_EQ(in.single(), -5.5f);
    EXPECT_EQ(in.single(), 0.5f);
    EXPECT_EQ(in.number(), 60000);
    EXPECT_TRUE(in.boolean());
    EXPECT_EQ(in.text(), "Bosnia, Herzegovina");
    EXPECT_EQ(in.text(), "EU");
    EXPECT_EQ(in.number(), 17.5);
    EXPECT_TRUE(in.atEnd());
}

TEST(SequentialWriter, DropsDoubleQuotesSoTheFileStaysReadable) {
    SequentialWriter out;
    // The second line shows that the item after the one with quotes still starts in the right
    // place.
    out.textLine("Joe \"The Op\" Smith").textLine("next");
    SequentialReader in(QString::fromLatin1(out.bytes()));
    EXPECT_EQ(in.text(), "Joe The Op Smith");
    EXPECT_EQ(in.text(), "next");
}

TEST(SequentialWriter, SinglesReadBackExactly) {
    // The values include one with no exact binary form (0.1), one close to the largest a float
    // holds (3.4e38) and 123456789, which a float stores as 123456792. Too few written digits
    // would read back as a neighbouring float.
    for (float v : {-5.5f, 0.1f, 97.123456f, -122.33f, 3.4e38f, 1e-7f, 123456789.f}) {
        SequentialWriter out;
        out.singleLine(v);
        SequentialReader in(QString::fromLatin1(out.bytes()));
        EXPECT_EQ(in.single(), v) << out.bytes().constData();
    }
}
