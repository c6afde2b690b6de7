/*
 * Exercises the band plan at two levels, each time from a file written into a temporary folder.
 * BandPlanFile::read is checked for the date, the records and the status it gives for whole and
 * damaged files. RigBandPlan::load is checked for keeping class "E" rows alone, and BandPlanMode
 * for turning a frequency into a mode by means of those rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "rig/BandPlanFile.h"

namespace {

struct BandPlanFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath(kBandPlanFile); }
    // ASSERT_TRUE returns from this helper only; the calling test is marked as failed but runs on.
    void write(const QByteArray& content) { ASSERT_TRUE(TextFiles::writeBytes(path(), content)); }
};

// Thirteen records follow the date line, eight of them of class "E". The tests depend on both
// numbers and on the order: index 4 is the 80 m "PH" row from 3.6 to 4.0.
const QByteArray kPlan =
    "\"July 1, 2010\"\r\n"
    "\"160\",\"O\",\"\",1.8,2.0\r\n\"160\",\"E\",\"CW\",1.8,2.0\r\n"
    "\"80\",\"O\",\"\",3.5,4.0\r\n\"80\",\"E\",\"CW\",3.5,3.6\r\n\"80\",\"E\",\"PH\",3.6,4.0\r\n"
    "\"80\",\"G\",\"PH\",3.8,4.0\r\n"
    "\"40\",\"O\",\"\",7.0,7.3\r\n\"40\",\"E\",\"CW\",7.0,7.125\r\n\"40\",\"E\",\"PH\",7.125,7.3\r\n"
    "\"20\",\"O\",\"\",14.0,14.35\r\n\"20\",\"E\",\"CW\",14.0,14.15\r\n\"20\",\"E\",\"PH\",14.15,14.35\r\n"
    "\"2\",\"E\",\"RTTY\",144.1,148.0\r\n";

// Record i starts at 14.0 + i * 0.001 MHz and is half a step wide, so neighbours do not overlap:
// record 1 runs from 14.001 to 14.0015.
QByteArray manyRecords(int count, const char* classCode) {
    QByteArray content = "\"2012\"\r\n";
    for (int i = 0; i < count; ++i)
        content += "\"20\",\"" + QByteArray(classCode) + "\",\"CW\"," + QByteArray::number(14.0 + i * 0.001) +
                   "," + QByteArray::number(14.0005 + i * 0.001) + "\r\n";
    return content;
}

}  // namespace

TEST_F(BandPlanFixture, ReadsTheDateAndEveryRecord) {
    write(kPlan);
    const BandPlanFile file = BandPlanFile::read(path());
    EXPECT_TRUE(file.status.isOk());
    EXPECT_EQ(file.effectiveDate, "July 1, 2010");
    ASSERT_EQ(file.records.size(), 13u);
    EXPECT_EQ(file.records[4].Band, "80");
    EXPECT_EQ(file.records[4].ClassCode, "E");
    EXPECT_EQ(file.records[4].Mode, "PH");
    EXPECT_FLOAT_EQ(file.records[4].LowMHz, 3.6f);
    EXPECT_FLOAT_EQ(file.records[4].HighMHz, 4.0f);
}

TEST_F(BandPlanFixture, FailuresKeepWhatWasRead) {
    // `records` is the number of complete records before the fault; they stay available although
    // the status reports failure.
    struct Case {
        const char* name;
        QByteArray content;
        bool dateRead;
        size_t records;
    };
    for (const Case& c : {
             Case{"an empty file", "", false, 0},
             Case{"a record cut short", "\"d\"\r\n\"80\",\"O\",\"\",3.5,4.0\r\n\"80\",\"E\",\"CW\"\r\n", true,
                  1},
             Case{"an edge that is no number", "\"d\"\r\n\"80\",\"O\",\"\",3.5,\"x\"\r\n", true, 0},
             Case{"more than 200 records", manyRecords(201, "E"), true, 200},
         }) {
        write(c.content);
        const BandPlanFile file = BandPlanFile::read(path());
        // With 201 records the first 200 are kept and the status fails, so the caller can tell
        // that the list was cut off.
        EXPECT_FALSE(file.status.isOk()) << c.name;
        EXPECT_EQ(file.dateRead, c.dateRead) << c.name;
        EXPECT_EQ(file.records.size(), c.records) << c.name;
    }
    EXPECT_FALSE(BandPlanFile::read(path() + ".missing").status.isOk());
}

TEST_F(BandPlanFixture, TwoHundredRecordsAndADateAloneAreWhole) {
    write(manyRecords(200, "E"));
    EXPECT_TRUE(BandPlanFile::read(path()).status.isOk());
    // A date with no records after it is a valid file, unlike the empty file, which lacks the
    // date.
    write("\"2012\"\r\n");
    const BandPlanFile dateOnly = BandPlanFile::read(path());
    EXPECT_TRUE(dateOnly.status.isOk());
    EXPECT_TRUE(dateOnly.records.empty());
}

TEST_F(BandPlanFixture, TheRigKeepsTheExtraClassRows) {
    write(kPlan);
    const RigBandPlan plan = RigBandPlan::load(path());
    EXPECT_EQ(plan.rows().size(), 8u);
    for (const BandPlanRecord& r : plan.rows()) EXPECT_EQ(r.ClassCode, "E");

    // The first 200 class "E" rows count, wherever they stand among other classes.
    write(manyRecords(150, "G") + manyRecords(250, "E").mid(8));
    // The file holds 400 records under one date, because mid(8) cuts the eight-byte date line off
    // the second block. If the limit counted all classes, the 150 "G" records would leave room for
    // only 50 "E" rows.
    EXPECT_EQ(RigBandPlan::load(path()).rows().size(), 200u);
    // A missing or damaged file leaves what could be read.
    EXPECT_TRUE(RigBandPlan::load(path() + ".missing").rows().empty());
    // The second record ends before its upper edge, so only the first becomes a row.
    write("\"d\"\r\n\"80\",\"E\",\"CW\",3.5,3.6\r\n\"80\",\"E\",\"PH\",3.6\r\n");
    EXPECT_EQ(RigBandPlan::load(path()).rows().size(), 1u);
}

TEST_F(BandPlanFixture, ModeOfAFrequency) {
    write(kPlan);
    const RigBandPlan plan = RigBandPlan::load(path());
    struct Case {
        float mhz;
        const char* mode;  // what `mode` holds afterwards, starting from "AM"
    };
    // "PH" rows give a sideband: 7.2 lies between 7.125 and 7.3 and becomes LSB, 14.2 becomes USB.
    // 1.83 lies inside the 160 m "CW" row and still clears the mode, whereas a frequency strictly
    // inside no row leaves the caller's value as it was.
    for (const Case& c : {
             Case{7.2f, "LSB"},
             Case{3.8f, "LSB"},
             Case{14.2f, "USB"},
             Case{14.025f, "CW"},
             Case{1.83f, ""},     // no mode on 160 m
             Case{14.15f, "AM"},  // on an edge: neither row
             Case{10.12f, "AM"},  // in no row
             Case{146.0f, "RTTY"},
         }) {
        QString mode = "AM";
        plan.BandPlanMode(c.mhz, mode);
        EXPECT_EQ(mode, c.mode) << c.mhz;
    }
}
