/*
 * Writes the built-in band plan to a temporary file and takes it through the code that uses it:
 * BandPlanFile with the chart layout, and RigBandPlan for the mode at a frequency. The fixture
 * writes a fresh file before each test.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "provision/DefaultBandPlan.h"
#include "rig/BandPlanFile.h"
#include "rig/PrivilegeLayout.h"

// Our own "BandPlan.txt" as the program's two readers take it.

namespace {

struct DefaultBandPlanTest : ::testing::Test {
    QTemporaryDir dir;
    // Built from dir, so dir must stay declared before it: members are initialised in the order of
    // declaration.
    QString path = dir.filePath(QString::fromLatin1(kDefaultBandPlanFile));
    void SetUp() override { ASSERT_TRUE(TextFiles::writeBytes(path, defaultBandPlan())); }
};

}  // namespace

TEST_F(DefaultBandPlanTest, ReadsWholeAndKeepsTheRulesTheReadersRelyOn) {
    // The name the plan is provided under and the name the reader's side declares are separate
    // constants and must agree.
    EXPECT_EQ(QString::fromLatin1(kDefaultBandPlanFile), kBandPlanFile);
    const BandPlanFile file = BandPlanFile::read(path);
    ASSERT_TRUE(file.status) << file.status.description().toStdString();
    EXPECT_FALSE(file.effectiveDate.isEmpty());

    // Each band opens with its whole range, and its class records follow inside it.
    QSet<QString> bandsSeen;
    // Points at the latest "O" record inside file.records, against which the class records after
    // it are checked.
    const BandPlanRecord* whole = nullptr;
    for (const BandPlanRecord& r : file.records) {
        const std::string where = (r.Band + u' ' + r.ClassCode + u' ' + r.Mode).toStdString();
        if (r.ClassCode == "O") {
            EXPECT_FALSE(bandsSeen.contains(r.Band)) << where;
            EXPECT_LT(r.LowMHz, r.HighMHz) << where;
            bandsSeen.insert(r.Band);
            whole = &r;
            continue;
        }
        // Stops the test if a class record comes before any whole band, since the pointer is used
        // below.
        ASSERT_TRUE(whole) << where;
        EXPECT_EQ(r.Band, whole->Band) << where;
        // contains alone would also accept an empty code or a run such as "NT", hence the check of
        // the size.
        EXPECT_TRUE(QString("NTPGAE").contains(r.ClassCode) && r.ClassCode.size() == 1) << where;
        EXPECT_TRUE(r.Mode == "CW" || r.Mode == "PH") << where;
        EXPECT_LE(whole->LowMHz, r.LowMHz) << where;
        EXPECT_LT(r.LowMHz, r.HighMHz) << where;
        EXPECT_LE(r.HighMHz, whole->HighMHz) << where;
    }
    EXPECT_EQ(bandsSeen, (QSet<QString>{"160", "80", "40", "20", "15", "10"}));
}

TEST_F(DefaultBandPlanTest, EveryClassHasItsChart) {
    const BandPlanFile file = BandPlanFile::read(path);
    struct Case {
        const char* classCode;
        QStringList bands;
    };
    const QStringList all = {"160", "80", "40", "20", "15", "10"};
    const QStringList entry = {"80", "40", "15", "10"};
    // The bars are compared in order as well. Classes P, T and N have none on 160 and 20.
    for (const Case& c : {Case{"E", all}, Case{"A", all}, Case{"G", all}, Case{"P", entry}, Case{"T", entry},
                          Case{"N", entry}}) {
        QStringList bars;
        for (const ChartLabel& l :
             PrivilegeLayout::lay(file.records, c.classCode, ChartArea{9600, 7200, 720, 1}))
            if (l.kind == ChartLabelKind::Bar) bars << l.caption;
        EXPECT_EQ(bars, c.bands) << c.classCode;
    }
}

TEST_F(DefaultBandPlanTest, TheRigGetsTheModeOfEachSubBand) {
    const RigBandPlan plan = RigBandPlan::load(path);
    struct Case {
        float mhz;
        const char* mode;  // starting from "AM", which stays where no row holds the frequency
    };
    // At 1.83 a row holds the frequency but names no mode, so "AM" is replaced by an empty text;
    // 10.12 lies in no row and "AM" stays. The voice frequencies give LSB at 3.8 and 7.2, and USB
    // from 14.25 up.
    for (const Case& c : {Case{1.83f, ""}, Case{3.55f, "CW"}, Case{3.8f, "LSB"}, Case{7.02f, "CW"},
                          Case{7.2f, "LSB"}, Case{10.12f, "AM"}, Case{14.025f, "CW"}, Case{14.25f, "USB"},
                          Case{21.05f, "CW"}, Case{21.3f, "USB"}, Case{28.1f, "CW"}, Case{28.4f, "USB"}}) {
        QString mode = "AM";
        plan.BandPlanMode(c.mhz, mode);
        EXPECT_EQ(mode, c.mode) << c.mhz;
    }
}
