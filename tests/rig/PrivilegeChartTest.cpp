/*
 * Writes small band plan files into a test station's work folder, opens the privilege chart window
 * over them and reads back its labels, title, date line and colours. The plan has to be on disk
 * before the window is first reached, because the tests expect a chart, or an error message, as
 * soon as they hold it. A fresh station stands for each file tried, so the prompts and rows of one
 * case cannot leak into the next. The class buttons are then clicked on the same window to show
 * that one drawing takes the place of the last.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/TextFiles.h"
#include "platform/VbColor.h"
#include "rig/PrivilegeChart.h"
#include "support/TestApp.h"

// The privilege chart window over a small "BandPlan.txt" in the work folder.

namespace {

// The first line is the date text; the nine lines after it are records of band, class, mode, lower
// edge and upper edge in MHz. Class "O" gives the whole range of a band, which becomes the bar,
// and the other letters give the segments laid on it. The counts expected below (9 rows; 3 bars
// and 4 segments for "E") follow from this text.
const QByteArray kPlan =
    "\"July 1, 2010\"\r\n"
    "\"160\",\"O\",\"\",1.8,2.0\r\n\"160\",\"E\",\"PH\",1.8,2.0\r\n\"160\",\"G\",\"PH\",1.8,2.0\r\n"
    "\"80\",\"O\",\"\",3.5,4.0\r\n\"80\",\"E\",\"CW\",3.5,3.6\r\n\"80\",\"E\",\"PH\",3.6,4.0\r\n"
    "\"80\",\"N\",\"CW\",3.525,3.6\r\n"
    "\"20\",\"O\",\"\",14.0,14.35\r\n\"20\",\"E\",\"CW\",14.0,14.15\r\n";

// These colours hold red in the lowest byte and blue in the highest, so 0x00FFFF is red plus
// green, which is yellow and not cyan.
constexpr quint32 kGreen = 0x00FF00;
constexpr quint32 kYellow = 0x00FFFF;

// The reference is bound from t, so t must stay declared before it: members are initialised in the
// order of their declaration.
struct ChartStation {
    TestApp t;
    App& app = *t.app;

    void writePlan(const QByteArray& content) {
        ASSERT_TRUE(TextFiles::writeBytes(t.work("BandPlan.txt"), content));
    }
    // Call writePlan() first; a plan written after the window has been reached is not what these
    // tests expect to see drawn.
    PrivilegeChart& chart() { return app.reach<PrivilegeChart>(); }
};

// Collects just the labels drawn for a class, told by the prefix of their object names, and leaves
// out the fixed ones such as the title. Sorting removes the dependence on the order in which they
// were created. The sort is by text, so a "priv10" would come before "priv2"; the plans compared
// here stay below ten.
QStringList chartLabels(PrivilegeChart& chart) {
    QStringList names;
    for (QLabel* label : chart.findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (name.startsWith("blbl") || name.startsWith("bnlb") || name.startsWith("priv")) names << name;
    }
    names.sort();
    return names;
}

QLabel* labelOf(PrivilegeChart& chart, const char* name) {
    return chart.findChild<QLabel*>(name);
}

}  // namespace

TEST(PrivilegeChart, LoadsTheFileAndDrawsTheExtraClass) {
    ChartStation station;
    station.writePlan(kPlan);
    PrivilegeChart& chart = station.chart();
    EXPECT_TRUE(station.t.prompter.shown.empty());
    EXPECT_EQ(chart.effectiveDate->text(), "Frequencies Effective: July 1, 2010");
    EXPECT_EQ(chart.chartTitle->text(), "Extra Frequency Privileges");
    // The date line is not a row: ten lines in the file make nine records.
    EXPECT_EQ(chart.bandPlanRows().size(), 9u);
    EXPECT_EQ(backColor(chart.cwLegend), VbColors::Blue);
    EXPECT_EQ(backColor(chart.phoneLegend), kGreen);
    EXPECT_EQ(chartLabels(chart), (QStringList{"blbl1", "blbl2", "blbl3", "bnlb1", "bnlb2", "bnlb3", "priv1",
                                               "priv2", "priv3", "priv4"}));

    struct Case {
        const char* name;
        const char* caption;
        const char* toolTip;
        quint32 back, fore;
    };
    // One bar, one band tag and a segment of each colour. priv2 is the first 80 m segment because
    // 160 m has a single Extra segment, priv1.
    for (const Case& c : {
             Case{"blbl1", "160", "160  1.800 - 2.000", VbColors::Black, VbColors::Black},
             Case{"bnlb2", "80", "80  3.500 - 4.000", kYellow, VbColors::Black},
             Case{"priv2", "3.500 - 3.600", "CW  3.500 - 3.600", VbColors::Blue, VbColors::White},
             Case{"priv3", "3.600 - 4.000", "PH  3.600 - 4.000", kGreen, VbColors::Black},
         }) {
        QLabel* label = labelOf(chart, c.name);
        // A missing label ends the test here, before the lines below would use a null pointer.
        ASSERT_TRUE(label) << c.name;
        EXPECT_EQ(label->text(), c.caption) << c.name;
        EXPECT_EQ(label->toolTip(), c.toolTip) << c.name;
        EXPECT_EQ(backColor(label), c.back) << c.name;
        EXPECT_EQ(foreColor(label), c.fore) << c.name;
        // Asks whether the label would show once the chart does, so the result does not depend on
        // the window being on the screen.
        EXPECT_TRUE(label->isVisibleTo(&chart)) << c.name;
    }
    // The segment lies on its bar, from its left edge over a fifth of its width.
    const QRect bar = labelOf(chart, "blbl2")->geometry();
    const QRect cw = labelOf(chart, "priv2")->geometry();
    EXPECT_EQ(cw.left(), bar.left());
    EXPECT_EQ(cw.top(), bar.top());
    // 3.500 - 3.600 covers 0.1 of the 0.5 MHz of the bar, a fifth; one pixel is allowed for
    // rounding to whole pixels.
    EXPECT_NEAR(cw.width(), bar.width() / 5.0, 1);
}

TEST(PrivilegeChart, TheFilesFirstLineIsShownAsPlainText) {
    ChartStation station;
    station.writePlan("\"<img src='/etc/logo.png'><b>July 1</b>, 2010\"\r\n\"20\",\"O\",\"\",14.0,14.35\r\n");
    PrivilegeChart& chart = station.chart();
    EXPECT_EQ(chart.effectiveDate->text(),
              "Frequencies Effective: <img src='/etc/logo.png'><b>July 1</b>, 2010");
    // text() returns the same string whichever way a label draws it, so the comparison above
    // cannot prove the point. A QLabel left on automatic format would take this line for rich text
    // and render its tags.
    EXPECT_EQ(chart.effectiveDate->textFormat(), Qt::PlainText);
}

// Clicks the buttons in turn on one window. The old labels have to be gone when click() returns,
// since findChildren() would still find any that merely wait for deletion. Classes without records
// in the plan leave an empty chart, and Extra at the end shows that a full one can be built again
// after that.
TEST(PrivilegeChart, EachClassButtonReplacesTheChart) {
    ChartStation station;
    station.writePlan(kPlan);
    PrivilegeChart& chart = station.chart();
    struct Case {
        QPushButton* PrivilegeChart::*button;
        const char* caption;
        const char* title;
        QStringList labels;
    };
    const Case cases[] = {
        {&PrivilegeChart::generalButton,
         "General",
         "General Frequency Privileges",
         {"blbl1", "bnlb1", "priv1"}},
        {&PrivilegeChart::noviceButton, "Novice", "Novice Frequency Privileges", {"blbl1", "bnlb1", "priv1"}},
        {&PrivilegeChart::technicianButton, "Technician", "Technician Frequency Privileges", {}},
        {&PrivilegeChart::technicianPlusButton, "Tech +", "Technician Plus Frequency Privileges", {}},
        {&PrivilegeChart::advancedButton, "Advanced", "Advanced Frequency Privileges", {}},
        {&PrivilegeChart::extraButton,
         "Extra",
         "Extra Frequency Privileges",
         {"blbl1", "blbl2", "blbl3", "bnlb1", "bnlb2", "bnlb3", "priv1", "priv2", "priv3", "priv4"}},
    };
    for (const Case& c : cases) {
        QPushButton* button = chart.*c.button;
        EXPECT_EQ(button->text(), c.caption);
        button->click();
        EXPECT_EQ(chart.chartTitle->text(), c.title);
        EXPECT_EQ(chartLabels(chart), c.labels) << c.title;
    }
    EXPECT_EQ(labelOf(chart, "bnlb3")->text(), "20");
}

TEST(PrivilegeChart, AFileThatCannotBeReadIsSaidAndNothingIsDrawn) {
    // One whole-range record and 200 Extra ones make 201, one more than the 200 rows the last case
    // expects to be kept.
    QByteArray tooMany = "\"2012\"\r\n\"20\",\"O\",\"\",14.0,14.35\r\n";
    for (int i = 0; i < 200; ++i) tooMany += "\"20\",\"E\",\"CW\",14.0,14.1\r\n";
    struct Case {
        const char* what;
        // No value means that no file is written at all, which is a different case from a file of
        // no bytes.
        std::optional<QByteArray> content;
        const char* dateShown;
        size_t rows;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "Frequencies Effective", 0},
        {"an empty file", QByteArray(), "Frequencies Effective", 0},
        {"a record cut short", "\"2012\"\r\n\"80\",\"O\",\"\",3.5,4.0\r\n\"80\",\"E\",\"CW\"\r\n",
         "Frequencies Effective: 2012", 1},
        {"more than 200 records", tooMany, "Frequencies Effective: 2012", 200},
    };
    // What was read before the failure stays: the date line is shown, and the record cut short
    // leaves the one whole row before it. The chart itself is not drawn, and exactly one message
    // appears.
    for (const Case& c : cases) {
        ChartStation station;
        if (c.content) station.writePlan(*c.content);
        PrivilegeChart& chart = station.chart();
        EXPECT_EQ(station.t.prompter.titles(), QStringList{"Band Data Not Available."}) << c.what;
        EXPECT_EQ(station.t.prompter.texts(), QStringList{"Band data not available."}) << c.what;
        EXPECT_EQ(chart.chartTitle->text(), "Privelages") << c.what;
        EXPECT_EQ(chart.effectiveDate->text(), c.dateShown) << c.what;
        EXPECT_TRUE(chartLabels(chart).isEmpty()) << c.what;
        EXPECT_EQ(chart.bandPlanRows().size(), c.rows) << c.what;
    }
    // The records read before the failure are charted on request.
    ChartStation station;
    station.writePlan(tooMany);
    PrivilegeChart& chart = station.chart();
    chart.extraButton->click();
    EXPECT_EQ(labelOf(chart, "blbl1")->text(), "20");
}

TEST(PrivilegeChart, DoneEndsTheModalShowingAndTheWindowIsUnloaded) {
    ChartStation station;
    station.writePlan(kPlan);
    // Runs while the dialog is being shown modally and presses the button a user would press. It
    // must be set before showModalOnce(), which would otherwise have nobody to end it. The ASSERT
    // leaves this function and not the test.
    station.app.modalDriver = [](QDialog& d) {
        auto* chart = qobject_cast<PrivilegeChart*>(&d);
        ASSERT_TRUE(chart);
        chart->doneButton->click();
        EXPECT_FALSE(chart->isVisible());
    };
    station.app.showModalOnce<PrivilegeChart>();
    // loaded() returns a pointer and so can report that the window is gone, which the reference
    // from reach() could not.
    EXPECT_EQ(station.app.loaded<PrivilegeChart>(), nullptr);
}
