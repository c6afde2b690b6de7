/*
 * Checks that station preferences survive being saved to a text file and read back, and what the
 * caller is left holding when a read fails. The tests either save through writeStationPreferences
 * or put hand-made bytes in place with TextFiles, then read the file into a StationPreferences and
 * compare fields. The read fills the structure item by item in file order, so several expectations
 * depend on where an item stands in the file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"

namespace {

// The comma and space in the log path make sure that text holding a likely separator still comes
// back as one item.
StationPreferences sample() {
    StationPreferences p;
    p.StationCall = "W1AW";
    p.StationSPC = "CT";
    p.UtcOffsetHours = -5.5f;
    p.StationMode = "CW";
    p.CurrentBand = "20";
    p.OperatingSeconds = 3690;
    p.StationCountry = "USA";
    p.StationContinent = "NA";
    // This has no exact binary form, so the exact comparison in same() holds only if the file
    // carries enough digits to rebuild the identical float.
    p.OwnLongitude = 72.7167f;
    p.OwnLatitude = 41.7147f;
    p.FormSizePercent = 95;
    p.LogFilePath = "/srv/share/Contest, 2026/TarnelLog.MDB";
    p.TransmitterNumber = "2";
    p.RefreshInterval = 30000;
    p.NavMode = VoiceNavigation::AllDataFields;
    p.RigType = "None";
    p.TaskbarOption = true;
    return p;
}

// Floats are compared exactly, with no tolerance. A field added to the structure goes unchecked
// until it is set in sample() and compared here.
bool same(const StationPreferences& a, const StationPreferences& b) {
    return a.StationCall == b.StationCall && a.StationSPC == b.StationSPC &&
           a.UtcOffsetHours == b.UtcOffsetHours && a.StationMode == b.StationMode &&
           a.CurrentBand == b.CurrentBand && a.OperatingSeconds == b.OperatingSeconds &&
           a.StationCountry == b.StationCountry && a.StationContinent == b.StationContinent &&
           a.OwnLongitude == b.OwnLongitude && a.OwnLatitude == b.OwnLatitude &&
           a.FormSizePercent == b.FormSizePercent && a.LogFilePath == b.LogFilePath &&
           a.TransmitterNumber == b.TransmitterNumber && a.RefreshInterval == b.RefreshInterval &&
           a.NavMode == b.NavMode && a.RigType == b.RigType && a.TaskbarOption == b.TaskbarOption;
}

}  // namespace

TEST(StationPreferences, SaveThenReadRestoresEveryValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelPrf.txt");
    ASSERT_TRUE(writeStationPreferences(path, sample()));
    StationPreferences back;
    ASSERT_TRUE(readStationPreferences(path, back));
    EXPECT_TRUE(same(back, sample()));

    QByteArray bytes;
    TextFiles::readBytes(path, bytes);
    // One line ending for each of the seventeen fields, the last one included.
    EXPECT_EQ(bytes.count("\r\n"), 17);
    // Text is quoted and numbers are bare, in the order sample() assigns them.
    EXPECT_TRUE(bytes.startsWith("\"W1AW\"\r\n\"CT\"\r\n-5.5\r\n\"CW\"\r\n\"20\"\r\n3690\r\n"));
}

TEST(StationPreferences, AFailedReadKeepsWhatWasReadBeforeIt) {
    struct Case {
        const char* name;
        const char* file;
        const char* lastGoodCall;  // StationCall after the read
        float offset;              // UtcOffsetHours after the read
    };
    // In the first case 300 is the eleventh item: the ten before it are stored, so the offset
    // becomes 5, while the form size stays at 77. In the other two the read stops before an offset
    // is stored, so the preset 99 remains.
    const std::vector<Case> cases = {
        {"out-of-range form size",
         "\"K1\"\r\n\"MA\"\r\n5\r\n\"CW\"\r\n\"20\"\r\n0\r\n\"USA\"\r\n\"NA\"\r\n71\r\n42\r\n300\r\n", "K1",
         5},
        {"text where the offset belongs", "\"K1\"\r\n\"MA\"\r\n\"five\"\r\n", "K1", 99},
        {"fewer than seventeen items", "\"K1\"\r\n", "K1", 99},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("TarnelPrf.txt");
        TextFiles::writeBytes(path, c.file);
        StationPreferences p;
        // Preset to values the files don't contain, so an untouched field can be told from one
        // that was read.
        p.UtcOffsetHours = 99;
        p.FormSizePercent = 77;
        EXPECT_FALSE(readStationPreferences(path, p)) << c.name;
        EXPECT_EQ(p.StationCall, QString(c.lastGoodCall)) << c.name;
        EXPECT_EQ(p.UtcOffsetHours, c.offset) << c.name;
        EXPECT_EQ(p.FormSizePercent, 77) << c.name << ": the failing item keeps its previous value";
    }
    StationPreferences p;
    EXPECT_FALSE(readStationPreferences("/nonexistent/TarnelPrf.txt", p));
}

TEST(StationPreferences, QuotesInTextCannotBreakTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelPrf.txt");
    StationPreferences p = sample();
    p.StationCountry = "Bosnia \"and\" Herzegovina";
    ASSERT_TRUE(writeStationPreferences(path, p));
    StationPreferences back;
    ASSERT_TRUE(readStationPreferences(path, back));
    // Inner quotes are dropped rather than escaped, so this text does not come back unchanged.
    EXPECT_EQ(back.StationCountry, "Bosnia and Herzegovina");
    // This is the last item in the file, so it would suffer if the quotes had shifted the items
    // after the country.
    EXPECT_TRUE(back.TaskbarOption);
}

TEST(StationPreferences, TheTaskbarOptionIsStoredAsOneOrZeroAndAnyOtherByteReadsAsOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelPrf.txt");
    for (const bool on : {false, true}) {
        StationPreferences p = sample();
        p.TaskbarOption = on;
        ASSERT_TRUE(writeStationPreferences(path, p));
        QByteArray bytes;
        TextFiles::readBytes(path, bytes);
        EXPECT_TRUE(bytes.endsWith(on ? "\"None\"\r\n1\r\n" : "\"None\"\r\n0\r\n")) << bytes.toStdString();
    }

    struct Case {
        const char* stored;
        bool read;  // whether the file reads
        bool on;
    };
    // Whole numbers from 0 to 255 read, and any but 0 means on. 0.4 also reads but ends up as 0,
    // hence off. 300 and -1 fall outside the range, so the read fails and the preset true stays.
    for (Case c :
         {Case{"0", true, false}, Case{"1", true, true}, Case{"2", true, true}, Case{"255", true, true},
          Case{"0.4", true, false}, Case{"300", false, true}, Case{"-1", false, true}}) {
        // The sample has the option on, so the file is sure to end with the three bytes cut off
        // below.
        ASSERT_TRUE(writeStationPreferences(path, sample()));
        QByteArray bytes;
        TextFiles::readBytes(path, bytes);
        bytes.chop(3);  // "1\r\n"
        TextFiles::writeBytes(path, bytes + c.stored + "\r\n");
        StationPreferences back;
        back.TaskbarOption = true;  // a failed read keeps the previous value
        EXPECT_EQ(bool(readStationPreferences(path, back)), c.read) << c.stored;
        EXPECT_EQ(back.TaskbarOption, c.on) << c.stored;
    }
}
