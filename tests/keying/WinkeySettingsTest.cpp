/*
 * Checks reading and writing of the keyer's settings file, which holds one item to a line: port,
 * speed, weight, lead-in, tail, ratio, pin setting and mode. The five box texts stand in quotes,
 * the other items are bare numbers. Each test puts a file into its own temporary folder and
 * compares the structure filled from it, including what remains after a failed read.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "keying/WinkeySettings.h"
#include "platform/TextFiles.h"

namespace {

class WinkeySettingsTest : public ::testing::Test {
protected:
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. Every
    // call writes to the same path, so a later content takes the place of an earlier one.
    QString fileWith(const char* content) {
        const QString path = dir.filePath(QString::fromLatin1(kWinkeySettingsFile));
        EXPECT_TRUE(TextFiles::writeBytes(path, QByteArray(content)));
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WinkeySettingsTest, ReadsTheEightItemsInOrder) {
    WinkeySettings s;
    ASSERT_TRUE(
        readWinkeySettings(fileWith("7\r\n\"25\"\r\n\"45\"\r\n\"2\"\r\n\"3\"\r\n\"60\"\r\n5\r\n16\r\n"), s));
    EXPECT_EQ(s.WkComPort, 7);
    EXPECT_EQ(s.speed, QStringLiteral("25"));
    EXPECT_EQ(s.weight, QStringLiteral("45"));
    EXPECT_EQ(s.leadIn, QStringLiteral("2"));
    EXPECT_EQ(s.tail, QStringLiteral("3"));
    EXPECT_EQ(s.ratio, QStringLiteral("60"));
    EXPECT_EQ(s.WkPinConfig, 5);
    EXPECT_EQ(s.WkModeByte, 16);
}

TEST_F(WinkeySettingsTest, ASixItemFileKeepsTonePinsAndIambicB) {
    WinkeySettings s;
    // Six items are a complete file: the read succeeds, and pins 6 and mode 0 are the values the
    // structure had before. Bare line feeds are accepted as well as CR LF.
    ASSERT_TRUE(readWinkeySettings(fileWith("4\n\"18\"\n\"50\"\n\"0\"\n\"0\"\n\"50\"\n"), s));
    EXPECT_EQ(s.WkComPort, 4);
    EXPECT_EQ(s.WkPinConfig, 6);
    EXPECT_EQ(s.WkModeByte, 0);
}

TEST_F(WinkeySettingsTest, AFailingItemKeepsWhatWasReadBeforeIt) {
    struct Case {
        const char* content;
        int port;
        const char* speed;
    };
    // The structure is filled item by item with no roll-back. "300" fails at the port, so port 0
    // and an empty speed remain; the second file ends after two items, so 3 and "22" stay although
    // the read reports failure.
    for (auto [content, port, speed] :
         {Case{"300\n\"18\"\n", 0, ""}, Case{"3\n\"22\"\n", 3, "22"}, Case{"\"x\"\n", 0, ""}}) {
        WinkeySettings s;
        EXPECT_FALSE(readWinkeySettings(fileWith(content), s)) << content;
        EXPECT_EQ(s.WkComPort, port) << content;
        EXPECT_EQ(s.speed.toStdString(), speed) << content;
    }
    WinkeySettings missing;
    EXPECT_FALSE(readWinkeySettings(dir.filePath(QStringLiteral("none.txt")), missing));
}

TEST_F(WinkeySettingsTest, WritesWhatItReads) {
    const WinkeySettings written{9,
                                 QStringLiteral("30"),
                                 QStringLiteral("55"),
                                 QStringLiteral("1"),
                                 QStringLiteral("4"),
                                 QStringLiteral("33"),
                                 8,
                                 48};
    const QString path = dir.filePath(QString::fromLatin1(kWinkeySettingsFile));
    ASSERT_TRUE(writeWinkeySettings(path, written));
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    // Compares the exact bytes, since reading back alone would not notice a change of quoting or
    // line ends.
    EXPECT_EQ(bytes, QByteArray("9\r\n\"30\"\r\n\"55\"\r\n\"1\"\r\n\"4\"\r\n\"33\"\r\n8\r\n48\r\n"));
    WinkeySettings read;
    ASSERT_TRUE(readWinkeySettings(path, read));
    EXPECT_EQ(read.WkComPort, 9);
    EXPECT_EQ(read.ratio, QStringLiteral("33"));
    EXPECT_EQ(read.WkModeByte, 48);
}
