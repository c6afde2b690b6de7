/*
 * Checks the arithmetic of the privilege chart on plain data: band plan records, a class letter
 * and the measures of the window go in, and a list of named labels with position, text and font
 * comes out. The list holds the bars first, then the band tags, then the segments, and several
 * checks index it on that order. Positions are in twips, and the expected numbers can be worked
 * out from the shares of width and height noted beside them. The last tests cover the limits,
 * damaged records and the format of the band edges.
 */
#include <gtest/gtest.h>

#include "rig/PrivilegeLayout.h"

// The privilege chart worked out without its window: which labels, where, with what text.

namespace {

// A small plan: 40 m has no Extra segment, 80 m two, and General's 80 m segment is written "cw".
const std::vector<BandPlanRecord> kPlan = {
    {"160", "O", "", 1.8f, 2.0f},     {"160", "E", "PH", 1.8f, 2.0f},      {"80", "O", "", 3.5f, 4.0f},
    {"80", "E", "CW", 3.5f, 3.6f},    {"80", "E", "PH", 3.6f, 4.0f},       {"80", "G", "cw", 3.525f, 3.6f},
    {"40", "O", "", 7.0f, 7.3f},      {"40", "G", "RTTY", 7.025f, 7.125f}, {"20", "O", "", 14.0f, 14.35f},
    {"20", "E", "CW", 14.0f, 14.15f},
};

// A window of 9600 x 7200 twips with its line at 720, on a screen of the design width.
const ChartArea kArea{9600, 7200, 720, 1};

// The height is missing because expectLabels() checks the same one for all kinds: 4 % of the
// window's height, 288 twips for kArea.
struct Expected {
    const char* name;
    double left, top, width;
    const char* caption;
    const char* toolTip;
};

// Compares in order, so a label in the wrong place fails as much as one with wrong text. The size
// is asserted first because the loop indexes both lists; that ASSERT returns from this helper
// while the calling test goes on. Half a twip of tolerance absorbs the single-precision band
// edges.
void expectLabels(const std::vector<ChartLabel>& labels, const std::vector<Expected>& expected,
                  const char* what) {
    ASSERT_EQ(labels.size(), expected.size()) << what;
    for (size_t i = 0; i < labels.size(); ++i) {
        const ChartLabel& l = labels[i];
        const Expected& e = expected[i];
        EXPECT_EQ(l.name, e.name) << what;
        EXPECT_NEAR(l.left, e.left, 0.5) << what << " " << e.name;
        EXPECT_NEAR(l.top, e.top, 0.5) << what << " " << e.name;
        EXPECT_NEAR(l.width, e.width, 0.5) << what << " " << e.name;
        EXPECT_NEAR(l.height, 0.04 * 7200, 0.5) << what << " " << e.name;
        EXPECT_EQ(l.caption, e.caption) << what << " " << e.name;
        EXPECT_EQ(l.toolTip, e.toolTip) << what << " " << e.name;
    }
}

}  // namespace

TEST(PrivilegeLayout, BarsTagsAndSegmentsOfAClass) {
    // Three Extra bands: the bars stand a spacing of 0.8 x (7200 - 720) / 3 = 1728 apart below the line,
    // from 10 % to 95 % of the width; the tags at 4 % are 5 % wide.
    expectLabels(PrivilegeLayout::lay(kPlan, "E", kArea),
                 {
                     {"blbl1", 960, 2448, 8160, "160", "160  1.800 - 2.000"},
                     {"blbl2", 960, 4176, 8160, "80", "80  3.500 - 4.000"},
                     {"blbl3", 960, 5904, 8160, "20", "20  14.000 - 14.350"},
                     {"bnlb1", 384, 2448, 480, "160", "160  1.800 - 2.000"},
                     {"bnlb2", 384, 4176, 480, "80", "80  3.500 - 4.000"},
                     {"bnlb3", 384, 5904, 480, "20", "20  14.000 - 14.350"},
                     {"priv1", 960, 2448, 8160, "1.800 - 2.000", "PH  1.800 - 2.000"},
                     {"priv2", 960, 4176, 1632, "3.500 - 3.600", "CW  3.500 - 3.600"},
                     {"priv3", 2592, 4176, 6528, "3.600 - 4.000", "PH  3.600 - 4.000"},
                     {"priv4", 960, 5904, 3497.14, "14.000 - 14.150", "CW  14.000 - 14.150"},
                 },
                 "Extra");
    // Two General bands close up; any mode but "CW" is phone.
    expectLabels(PrivilegeLayout::lay(kPlan, "G", kArea),
                 {
                     {"blbl1", 960, 3312, 8160, "80", "80  3.500 - 4.000"},
                     {"blbl2", 960, 5904, 8160, "40", "40  7.000 - 7.300"},
                     {"bnlb1", 384, 3312, 480, "80", "80  3.500 - 4.000"},
                     {"bnlb2", 384, 5904, 480, "40", "40  7.000 - 7.300"},
                     {"priv1", 1368, 3312, 1224, "3.525 - 3.600", "PH  3.525 - 3.600"},
                     {"priv2", 1640, 5904, 2720, "7.025 - 7.125", "PH  7.025 - 7.125"},
                 },
                 "General");
    expectLabels(PrivilegeLayout::lay(kPlan, "N", kArea), {}, "a class without records");
    expectLabels(PrivilegeLayout::lay({}, "E", kArea), {}, "no records");
}

TEST(PrivilegeLayout, ColoursAndFontsFollowTheKindAndTheScreen) {
    const ChartArea wide{9600, 7200, 720, 1.5};  // a screen 28800 twips wide
    // The factor of 1.5 shows in the fonts: 12 is 1.5 x 8 and 10.5 is 1.5 x 7. Both are exact in
    // binary, so they can be compared without a tolerance.
    for (const ChartLabel& l : PrivilegeLayout::lay(kPlan, "E", wide)) {
        switch (l.kind) {
            case ChartLabelKind::Bar:
                EXPECT_TRUE(l.name.startsWith("blbl"));
                EXPECT_EQ(l.fontSize, 0);
                break;
            case ChartLabelKind::Tag:
                EXPECT_TRUE(l.name.startsWith("bnlb"));
                EXPECT_EQ(l.fontName, "ARIAL");
                EXPECT_EQ(l.fontSize, 12);
                EXPECT_TRUE(l.bold);
                break;
            case ChartLabelKind::Segment:
                EXPECT_TRUE(l.name.startsWith("priv"));
                EXPECT_EQ(l.fontName, "ARIAL NARROW");
                EXPECT_EQ(l.fontSize, 10.5);
                // The flag and the prefix of the tool tip must agree, since both tell the mode of
                // the same segment.
                EXPECT_EQ(l.cw, l.toolTip.startsWith("CW  ")) << l.name.toStdString();
                break;
        }
    }
}

TEST(PrivilegeLayout, TheSpacingDependsOnTheNumberOfBars) {
    std::vector<BandPlanRecord> ten;
    // Band b runs from 1 + b to 2 + b MHz and its Extra segment covers the lower half, so each
    // band yields one bar, one tag and one segment: 30 labels for ten bands.
    for (int b = 0; b < 10; ++b) {
        const QString band = QString::number(b);
        ten.push_back({band, "O", "", 1.0f + float(b), 2.0f + float(b)});
        ten.push_back({band, "E", "CW", 1.0f + float(b), 1.5f + float(b)});
    }
    // The line at a tenth of the height: bars at 0.172, 0.244 ... 0.82 of it.
    const ChartArea area{9600, 10000, 1000, 1};
    const std::vector<ChartLabel> labels = PrivilegeLayout::lay(ten, "E", area);
    ASSERT_EQ(labels.size(), 30u);
    // The first ten labels are the bars. The spacing is 0.8 x (10000 - 1000) / 10 = 720, so they
    // run from 1000 + 720 = 1720 to 1720 + 9 x 720 = 8200.
    for (int b = 0; b < 10; ++b) EXPECT_NEAR(labels[size_t(b)].top, 1720 + 720 * b, 0.01) << b;
}

TEST(PrivilegeLayout, LimitsAndDamagedRecordsEndTheDrawingQuietly) {
    struct Case {
        const char* what;
        std::vector<BandPlanRecord> rows;
        size_t bars, segments;
    };
    std::vector<BandPlanRecord> many;
    // 21 bands, one more than the 20 bars that are laid; the band left over loses its segment as
    // well.
    for (int b = 0; b < 21; ++b) {
        many.push_back({QString::number(b), "O", "", 1.0f + float(b), 2.0f + float(b)});
        many.push_back({QString::number(b), "E", "CW", 1.0f + float(b), 1.5f + float(b)});
    }
    const Case cases[] = {
        {"more bands than bars", many, 20, 20},
        {"a band whose range is empty",
         {{"20", "O", "", 14.0f, 14.35f},
          {"20", "E", "CW", 14.0f, 14.15f},
          {"6", "O", "", 50.0f, 50.0f},
          {"6", "E", "CW", 50.0f, 50.0f},
          {"2", "O", "", 144.0f, 148.0f},
          {"2", "E", "CW", 144.0f, 144.1f}},
         3,
         1},
        {"a class record away from its band's whole range",
         {{"20", "O", "", 14.0f, 14.35f}, {"40", "O", "", 7.0f, 7.3f}, {"20", "E", "CW", 14.0f, 14.15f}},
         0,
         0},
    };
    // In the empty-range case the bars are complete before the segments begin, so all three are
    // there. The 6 m segment would divide by a range of 0 and ends the drawing, which is why the
    // sound 2 m segment after it is missing too. In the last case the 20 m class record follows
    // the whole range of 40 m, not its own, and nothing is laid.
    for (const Case& c : cases) {
        size_t bars = 0, segments = 0;
        for (const ChartLabel& l : PrivilegeLayout::lay(c.rows, "E", kArea)) {
            // A comparison adds 1 when it holds and 0 when it does not.
            bars += l.kind == ChartLabelKind::Bar;
            segments += l.kind == ChartLabelKind::Segment;
        }
        EXPECT_EQ(bars, c.bars) << c.what;
        EXPECT_EQ(segments, c.segments) << c.what;
    }
}

TEST(PrivilegeLayout, EdgesShowThreeDecimalsAndGroupedThousands) {
    struct Case {
        float mhz;
        const char* text;
    };
    // Below 1 MHz no zero stands before the point. 1234567 is still exact in a float, whose whole
    // numbers are exact up to 16777216, so its digits can be compared as text.
    for (const Case& c : {Case{1.8f, "1.800"}, Case{1240.0f, "1,240.000"}, Case{29.7f, "29.700"},
                          Case{0.5f, ".500"}, Case{1234567.0f, "1,234,567.000"}})
        EXPECT_EQ(chartMhzText(c.mhz), c.text) << c.mhz;
}
