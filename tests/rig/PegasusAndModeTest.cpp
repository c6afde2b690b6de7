/*
 * Tests two sources of a rig reading. PegasusFiles exchanges frequency and mode with another
 * program through PEGASUS.OUT, which is read, and PEGASUS.IN, which is written, in a folder that a
 * user setting can move. ModeFromFreq derives the mode from the polled frequency alone. In both
 * cases a reading that cannot be improved keeps its earlier values.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "platform/UserSettings.h"
#include "rig/ModeFromFreq.h"
#include "rig/PegasusFiles.h"

namespace {

struct PegasusFolder : ::testing::Test {
    QTemporaryDir dir;
    QString out() const { return QDir(dir.path()).filePath("PEGASUS.OUT"); }
    QString in() const { return QDir(dir.path()).filePath("PEGASUS.IN"); }
};

}  // namespace

TEST_F(PegasusFolder, ReadsFrequencyAndMode) {
    struct Case {
        const char* content;
        float frequency;
        const char* mode;
    };
    for (const Case& c : {
             Case{"14.025\r\nUSB\r\n", 14.025f, "PH"},
             Case{"7.0015,\"CW\"\r\n", 7.0015f, "CW"},
             Case{"21.2,\"\"\r\n", 21.2f, ""},
             Case{"14.025\r\n", 7.1f, "AM"},  // the other program is still writing
             Case{"", 7.1f, "AM"},
             Case{"fourteen\r\nCW\r\n", 7.1f, "AM"},
             // A frequency that is not a positive number is a damaged file.
             Case{"-14.025\r\nCW\r\n", 7.1f, "AM"},
             Case{"0\r\nCW\r\n", 7.1f, "AM"},
         }) {
        ASSERT_TRUE(TextFiles::writeBytes(out(), c.content));
        RigReading r;
        // Preset values that differ from the file's, so the failing rows can show that neither
        // field was touched, even when only one of them was bad.
        r.PolledFrequency = 7.1f;
        r.PolledMode = "AM";
        PegasusFiles::ReadPegasus(dir.path(), r);
        EXPECT_FLOAT_EQ(r.PolledFrequency, c.frequency) << c.content;
        EXPECT_EQ(r.PolledMode, c.mode) << c.content;
    }
    RigReading r;
    PegasusFiles::ReadPegasus(dir.path() + "/missing", r);
    EXPECT_EQ(r.PolledFrequency, 0);
}

TEST_F(PegasusFolder, WritesTheFrequencyWithAPointWhateverTheLocale) {
    const QLocale saved;
    // Under this locale a localised conversion would write 14,025.
    QLocale::setDefault(QLocale(QLocale::German));
    ASSERT_TRUE(PegasusFiles::WritePegasus(dir.path(), 14.025f, "CW"));
    QLocale::setDefault(saved);
    QByteArray bytes;
    TextFiles::readBytes(in(), bytes);
    EXPECT_EQ(bytes, "14.025\r\nCW\r\n");
    EXPECT_FALSE(PegasusFiles::WritePegasus(dir.path() + "/missing", 14.025f, "CW"));
    // A failed write must not create the folder as a side effect.
    EXPECT_FALSE(QDir(dir.path() + "/missing").exists());
}

TEST(PegasusFiles, TheFolderIsAUserSetting) {
    EXPECT_EQ(PegasusFiles::folder("/home/op"), "/home/op/Pegasus");
    ASSERT_TRUE(UserSettings::save("Pegasus/Folder", "/srv/pegasus"));
    EXPECT_EQ(PegasusFiles::folder("/home/op"), "/srv/pegasus");
    // The saved setting outlasts the test, so it is removed to bring the default folder back for
    // later runs.
    QSettings("Ravlin_Software").remove("Settings/Pegasus/Folder");
}

TEST(ModeFromFreq, FixedSegments) {
    struct Case {
        float mhz;
        const char* mode;  // starting from the rig's "AM"
    };
    // "AM" coming back means that no segment applied: 14.15 lies between CW at 14.1 and PH at 14.2
    // and changes nothing, and neither do 1.83 or a frequency of 0.
    for (const Case& c :
         {Case{14.1f, "CW"}, Case{14.2f, "PH"}, Case{14.15f, "AM"}, Case{1.83f, "AM"}, Case{10.12f, "CW"},
          Case{3.55f, "CW"}, Case{7.2f, "PH"}, Case{29.0f, "PH"}, Case{145.0f, "PH"}, Case{0.0f, "AM"}}) {
        RigReading r;
        r.PolledFrequency = c.mhz;
        r.PolledMode = "AM";
        ModeFromFreq(r);
        EXPECT_EQ(r.PolledMode, c.mode) << c.mhz;
    }
}
