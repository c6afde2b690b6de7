/*
 * Writes small settings files, reads them back through the CW and voice keyer readers and compares
 * the items one by one. The items have no names in the file; their place alone tells what they
 * are, so a reader stops at an item it cannot take and leaves the later ones unset. Each test
 * starts from a whole file and cuts it short or replaces one line to show where the reading stops.
 * Unset items are empty optionals, which is how a short file differs from one with empty texts.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "keying/CwSettings.h"
#include "keying/VoiceKeyerSettings.h"
#include "platform/TextFiles.h"

namespace {

// The lines of a settings file, written with CR LF.
QString fileOf(const QTemporaryDir& dir, const QStringList& lines) {
    // One fixed name is enough, since a test that needs several files uses a new directory or
    // another name for the copy. Writing again replaces the file.
    const QString path = dir.filePath("settings.txt");
    // An empty list gives a file of no bytes, not one blank line. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(TextFiles::writeBytes(
        path, lines.isEmpty() ? QByteArray() : (lines.join("\r\n") + "\r\n").toLatin1()));
    return path;
}

// "CW.txt" as the keyer window writes it: F1 to F9, port, speed, F10, F11, word space, keyer, printer port,
// echo, repeat pause.
const QStringList kCwFile = {"\"CQ TEST\"", "\"\"",  "\"\"", "\"\"",      "\"\"",   "\"\"",
                             "\"\"",        "\"\"",  "\"\"", "\"1\"",     "\"28\"", "\"TU\"",
                             "\"AGN\"",     "\"0\"", "5",    "\"&H378\"", "1",      "\"2.5\""};

// The list is taken by value, so the shared constant stays whole for the next case. The index
// counts from 0: 8 is F9, 14 the keyer and 17 the repeat pause.
QStringList withLine(QStringList lines, int index, const char* value) {
    lines[index] = value;
    return lines;
}

}  // namespace

TEST(CwSettings, ItemsAreReadInOrderUntilTheFirstOneMissingOrOfTheWrongKind) {
    struct Case {
        const char* what;
        QStringList lines;
        int messagesRead;  // of F1 to F9
        bool keyerRead;
        std::optional<int> intervalMs;
    };
    // In the third case the file still holds a valid pause after the bad keyer, yet no interval is
    // read, because the reading has ended by then.
    for (const Case& c : {
             Case{"whole", kCwFile, 9, true, 2500},
             Case{"ends after F3", kCwFile.mid(0, 3), 3, false, std::nullopt},
             Case{"a keyer that is no number", withLine(kCwFile, 14, "\"x\""), 9, false, std::nullopt},
             Case{"a pause that is no number", withLine(kCwFile, 17, "\"soon\""), 9, true, std::nullopt},
         }) {
        QTemporaryDir dir;
        const std::optional<CwSettings> s = readCwSettings(fileOf(dir, c.lines));
        ASSERT_TRUE(s) << c.what;
        int read = 0;
        // An empty message counts as read, since it has a value; only items never reached have
        // none.
        for (const auto& message : s->messages) read += message.has_value();
        EXPECT_EQ(read, c.messagesRead) << c.what;
        EXPECT_EQ(s->keyer.has_value(), c.keyerRead) << c.what;
        EXPECT_EQ(s->repeatIntervalMs, c.intervalMs) << c.what;
    }
}

TEST(CwSettings, AWholeFileGivesEveryValueAndAnEmptyF9MessageItsDefault) {
    QTemporaryDir dir;
    const std::optional<CwSettings> s = readCwSettings(fileOf(dir, kCwFile));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->messages[0], "CQ TEST");
    EXPECT_EQ(s->messages[1], "");
    // Only F9 has a default for an empty text. F2, just as empty in the file, stays empty.
    EXPECT_EQ(s->messages[8], "VVV DE ");
    EXPECT_EQ(s->portNumber, "1");
    EXPECT_EQ(s->speed, "28");
    EXPECT_EQ(s->f10Message, "TU");
    EXPECT_EQ(s->f11Message, "AGN");
    EXPECT_EQ(s->wordSpace, "0");
    // The file holds 5 for this keyer, without quotes, as a number.
    EXPECT_EQ(s->keyer, Keyer::WinKey);
    EXPECT_EQ(s->printerPortAddress, "&H378");
    EXPECT_EQ(s->echoOnMainWindow, true);
    EXPECT_EQ(s->repeatPause, "2.5");
}

TEST(CwSettings, AKeyerNumberThatNamesNoKeyerReadsAsNone) {
    struct Case {
        const char* stored;
        Keyer keyer;
    };
    // 4 lies between two valid numbers and still gives None, so checking for a range would not do.
    // Unlike text in this place, an unknown number counts as read.
    for (Case c : {Case{"3", Keyer::PrinterPort}, Case{"5", Keyer::WinKey}, Case{"4", Keyer::None},
                   Case{"9", Keyer::None}, Case{"255", Keyer::None}}) {
        QTemporaryDir dir;
        const std::optional<CwSettings> s = readCwSettings(fileOf(dir, withLine(kCwFile, 14, c.stored)));
        ASSERT_TRUE(s) << c.stored;
        EXPECT_EQ(s->keyer, c.keyer) << c.stored;
    }
}

TEST(CwSettings, WritingGivesBackTheFileThatWasRead) {
    QTemporaryDir dir;
    // F9 gets its default text here because an empty one would be filled in on reading, and the
    // written file would then differ from the first.
    const QString path = fileOf(dir, withLine(kCwFile, 8, "\"VVV DE \""));
    const std::optional<CwSettings> s = readCwSettings(path);
    ASSERT_TRUE(s);
    const QString copy = dir.filePath("copy.txt");
    ASSERT_TRUE(writeCwSettings(copy, *s));
    QByteArray original, written;
    ASSERT_TRUE(TextFiles::readBytes(path, original));
    ASSERT_TRUE(TextFiles::readBytes(copy, written));
    // Comparing bytes also covers the line ends and which items stand in quotes, which a
    // comparison of the values read would miss.
    EXPECT_EQ(written, original);

    // A double quote cannot be kept inside an item: it is dropped rather than ending the item early.
    CwSettings quoted = *s;
    quoted.messages[0] = QStringLiteral("CQ \"TEST\"");
    ASSERT_TRUE(writeCwSettings(copy, quoted));
    EXPECT_EQ(readCwSettings(copy)->messages[0], "CQ TEST");
}

TEST(CwSettings, AMissingFileGivesNothing) {
    QTemporaryDir dir;
    // No file gives no settings at all, whereas a file that ends early gives settings with unset
    // items.
    EXPECT_FALSE(readCwSettings(dir.filePath("CW.txt")));
}

namespace {

// "wave2.txt": the wave files of F1 to F9, port, push-to-talk line, repeat pause, printer port.
const QStringList kVoiceFile = {"\"cq.wav\"", "\"\"",       "\"\"",  "\"\"", "\"\"",  "\"\"",     "\"\"",
                                "\"\"",       "\"tu.wav\"", "\"2\"", "1",    "\"3\"", "\"&H278\""};

}  // namespace

TEST(VoiceKeyerSettings, ItemsAreReadInOrderAndAPauseThatIsNoNumberEndsTheReading) {
    struct Case {
        const char* what;
        QStringList lines;
        std::optional<PushToTalkLine> line;
        std::optional<QString> pause;
        std::optional<int> intervalMs;
        std::optional<QString> printerPort;
    };
    // A line number that names no line leaves just that item unset, and the pause after it is
    // still read. A pause that is no number keeps its text but gives no interval, and the printer
    // port after it is not reached.
    for (const Case& c : {
             Case{"whole", kVoiceFile, PushToTalkLine::Dtr, "3", 3000, "&H278"},
             Case{"a line of another number", withLine(kVoiceFile, 10, "7"), std::nullopt, "3", 3000,
                  "&H278"},
             Case{"a pause that is no number", withLine(kVoiceFile, 11, "\"x\""), PushToTalkLine::Dtr, "x",
                  std::nullopt, std::nullopt},
             Case{"ends before the line", kVoiceFile.mid(0, 10), std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt},
         }) {
        QTemporaryDir dir;
        const std::optional<VoiceKeyerSettings> s = readVoiceKeyerSettings(fileOf(dir, c.lines));
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->messages[0], "cq.wav") << c.what;
        EXPECT_EQ(s->messages[8], "tu.wav") << c.what;
        EXPECT_EQ(s->portNumber, "2") << c.what;
        // The 1 in the whole file stands for DTR.
        EXPECT_EQ(s->pushToTalkLine, c.line) << c.what;
        EXPECT_EQ(s->repeatPause, c.pause) << c.what;
        EXPECT_EQ(s->repeatIntervalMs, c.intervalMs) << c.what;
        EXPECT_EQ(s->printerPortAddress, c.printerPort) << c.what;
    }
    QTemporaryDir dir;
    EXPECT_FALSE(readVoiceKeyerSettings(dir.filePath("wave2.txt"))) << "a missing file";
}
