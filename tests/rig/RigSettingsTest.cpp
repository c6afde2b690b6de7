/*
 * Checks how a RigSettings value travels to and from its file through saveRigSettings and
 * loadRigSettings. Some tests save a value and look at the bytes, others write raw bytes and load
 * them, and the load's item count tells how far the reader got. The expectations cover full,
 * short, damaged and absent files, and the values the reader adjusts on the way in.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "rig/RigSettings.h"

namespace {

struct RigSettingsFile : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath(kRigSettingsFile); }
    // A failed ASSERT_TRUE leaves only this helper, so the calling test carries on and fails again
    // at its own checks.
    void write(const char* content) { ASSERT_TRUE(TextFiles::writeBytes(path(), content)); }
    QByteArray content() const {
        QByteArray bytes;
        TextFiles::readBytes(path(), bytes);
        return bytes;
    }
};

RigSettings kenwoodSettings() {
    RigSettings s;
    // The trailing space pads the rate to five characters, the width of "56000".
    s.RigBaud = "4800 ";
    s.RigParity = "N";
    s.RigDataBits = "8";
    s.RigStopBits = "2";
    s.readModeCommand = "MD;";
    s.readFrequencyCommand = "FA;";
    s.RigSettingsText = "4800,N,8,2";
    s.RigCommPort = 3;
    s.RigPower = "R";
    s.RigPollRate = "F";
    s.RigType = "Kenwood";
    s.convertToHex = false;
    s.useFrequency = false;
    s.modeBy = ModeBy::Frequency;
    return s;
}

}  // namespace

TEST_F(RigSettingsFile, WritesFourteenLines) {
    ASSERT_TRUE(saveRigSettings(path(), kenwoodSettings()));
    // Text items are quoted, while the port and the flags are bare numbers. ModeBy::Frequency is
    // stored as 2, the last line.
    EXPECT_EQ(content(),
              "\"4800 \"\r\n\"N\"\r\n\"8\"\r\n\"2\"\r\n\"MD;\"\r\n\"FA;\"\r\n\"4800,N,8,2\"\r\n3\r\n\"R\"\r\n"
              "\"F\"\r\n\"Kenwood\"\r\n0\r\n0\r\n2\r\n");
    RigSettings back;
    const RigSettingsLoad load = loadRigSettings(path(), back);
    EXPECT_TRUE(load.complete());
    EXPECT_EQ(back.RigBaud, "4800 ");
    EXPECT_EQ(back.RigCommPort, 3);
    EXPECT_EQ(back.RigType, "Kenwood");
    EXPECT_FALSE(back.useFrequency);
    EXPECT_EQ(back.modeBy, ModeBy::Frequency);
}

TEST_F(RigSettingsFile, ACommandCannotBreakTheFile) {
    RigSettings s = kenwoodSettings();
    // A quote or line break kept in a command would end its item early and shift all that follow,
    // so RigType and modeBy are checked too.
    s.readFrequencyCommand = "FA\";\r\nIF;";
    s.readModeCommand = "MD\n;";
    ASSERT_TRUE(saveRigSettings(path(), s));
    EXPECT_EQ(content().count("\r\n"), 14);
    RigSettings back;
    EXPECT_TRUE(loadRigSettings(path(), back).complete());
    EXPECT_EQ(back.readFrequencyCommand, "FA;IF;");
    EXPECT_EQ(back.readModeCommand, "MD;");
    EXPECT_EQ(back.RigType, "Kenwood");
    EXPECT_EQ(back.modeBy, ModeBy::Frequency);
}

TEST_F(RigSettingsFile, ValuesAreCutAndPaddedAsRead) {
    // All fourteen items stand on one line, so commas separate as well as line ends do. "9600" is
    // padded to "9600 ", "None" is cut to "N" and "8bits" to "8".
    write("\"9600\",\"None\",\"8bits\",\"1\",\"\",\"\",\"9600,N,8,1\",1,\"N\",\"M\",\"Other\",1,1,1\r\n");
    RigSettings s;
    EXPECT_TRUE(loadRigSettings(path(), s).complete());
    EXPECT_EQ(s.RigBaud, "9600 ");
    EXPECT_EQ(s.RigParity, "N");
    EXPECT_EQ(s.RigDataBits, "8");
    EXPECT_TRUE(s.convertToHex);
    EXPECT_EQ(s.RigType, "Other");
}

TEST_F(RigSettingsFile, AShortOrDamagedFileKeepsWhatWasRead) {
    struct Case {
        const char* content;
        int itemsRead;
    };
    // The second case holds eight items, but 300 is refused as a port number, so the count stops
    // at 7.
    for (const Case& c : {
             Case{"\"1200 \"\r\n\"E\"\r\n", 2},
             Case{"\"1200 \"\r\n\"E\"\r\n\"7\"\r\n\"1\"\r\n\"\"\r\n\"IF;\"\r\n\"x\"\r\n300\r\n", 7},
             Case{"", 0},
         }) {
        write(c.content);
        RigSettings s;
        const RigSettingsLoad load = loadRigSettings(path(), s);
        EXPECT_EQ(load.itemsRead, c.itemsRead) << c.content;
        EXPECT_FALSE(load.complete());
        EXPECT_FALSE(load.status.isOk());
        EXPECT_EQ(s.RigType, "None") << "what was not read keeps its value";
    }
    write("\"1200 \"\r\n\"E\"\r\n");
    RigSettings s;
    loadRigSettings(path(), s);
    EXPECT_EQ(s.RigBaud, "1200 ");
    EXPECT_EQ(s.RigParity, "E");
    EXPECT_EQ(s.RigDataBits, "8");
}

TEST_F(RigSettingsFile, AMissingFileLeavesTheDesignValues) {
    RigSettings s;
    const RigSettingsLoad load = loadRigSettings(path(), s);
    EXPECT_EQ(load.itemsRead, 0);
    EXPECT_EQ(s.RigBaud, "56000");
    EXPECT_EQ(s.RigPollRate, "M");
    EXPECT_TRUE(s.useFrequency);
    EXPECT_EQ(s.modeBy, ModeBy::Rig);
}

TEST_F(RigSettingsFile, AnUnknownModeByLeavesTheChoice) {
    write("\"4800 \",\"N\",\"8\",\"2\",\"\",\"\",\"\",1,\"N\",\"M\",\"Kenwood\",0,1,7\r\n");
    RigSettings s;
    // DontUse differs from the default, Rig, so falling back to the default would show. The 7 is
    // passed over without making the load incomplete.
    s.modeBy = ModeBy::DontUse;
    EXPECT_TRUE(loadRigSettings(path(), s).complete());
    EXPECT_EQ(s.modeBy, ModeBy::DontUse);
}

TEST(RigSettings, SerialSettingsTextDropsThePadding) {
    RigSettings s = kenwoodSettings();
    EXPECT_EQ(s.serialSettingsText(), "4800,N,8,2");
    // RigSettingsText still says "4800,N,8,2" here, so the expected text can only come from the
    // separate fields.
    s.RigBaud = "56000";
    s.RigParity = "E";
    s.RigDataBits = "7";
    s.RigStopBits = "1";
    EXPECT_EQ(s.serialSettingsText(), "56000,E,7,1");
}
