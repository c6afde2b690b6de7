/*
 * Drives the band map inside a whole station, from the arrival of a spot to the labels, scale
 * captions, entry line and windows that change with it. A newly filed spot takes slot 49 and
 * pushes the earlier ones down, so a test finds a label by counting back from the last spot filed.
 * Ages come from a fake clock, and moving it changes nothing on the map until a refresh or another
 * event redraws it. The last test takes the full path instead, with spot lines coming from a fake
 * cluster over Telnet.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTreeWidget>

#include "ClusterLines.h"
#include "MapStation.h"
#include "platform/ClickLabel.h"
#include "platform/LineWidget.h"
#include "platform/VbColor.h"
#include "spots/MapSpotLabel.h"
#include "spots/MapSpots.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"

using namespace std::chrono_literals;

namespace {

// The band map shown under the log.
struct BandMapStation : MapStation {
    // False selects the band map; true would bring up the spot list in its place and hide the
    // labels.
    BandMapStation() { area->PacketResize(false, SpotSource::Telnet); }

    MapSpotLabel* label(int slot) { return area->spotLabels[size_t(slot)]; }
    QStringList scale() {
        QStringList texts;
        for (QLabel* l : area->scaleLabels) texts << l->text();
        return texts;
    }
    // Captions come in slot order, so the oldest spot is first. The test uses isHidden because
    // isVisible would also depend on whether the parent windows are shown.
    QStringList shownCaptions() {
        QStringList texts;
        for (MapSpotLabel* l : area->spotLabels)
            if (!l->isHidden()) texts << l->text();
        return texts;
    }
};

// The operator's double-click: a click, then the second press (a double-click) and its release.
void doubleClick(QWidget* widget, QPoint at = {}) {
    // A null point makes QTest aim at the centre of the widget, so callers pass a position only
    // when they need a particular row.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

}  // namespace

TEST(BandMap, SpotsStandOverTheirFrequencyOnAScaleNarrowedToThem) {
    BandMapStation st;
    st.spot("DL1ABC", "14020.0");
    st.spot("F5XYZ", "14030.0");
    st.spot("G3AAA", "14025.0");
    st.spot("JA1XX", "14000.0");  // the band's edge
    st.spot("W6AA", "7010.0");    // another band
    // The outermost spots, 14.020 and 14.030, are widened by 0.001 MHz on each side to 14.019 and
    // 14.031, which puts the five captions 0.003 apart. The spot on the band's edge and the one on
    // 40 m neither stretch the scale nor get a label.
    EXPECT_EQ(st.scale().join(' '), "14.019 14.022 14.025 14.028 14.031");
    EXPECT_EQ(st.shownCaptions(), QStringList({"DL1", "F5", "G3"}));

    const ControlGeometry& axis = st.place(st.area->axisLine);
    // Spot labels end this far above the axis and the scale captions start equally far below it;
    // the distance grows with the height of the form.
    const double gap = 0.004 * st.form->layout().form().Height;
    // Two more spots were filed after G3AAA, which moved it from slot 49 to 47.
    MapSpotLabel* middle = st.label(47);
    EXPECT_NEAR(st.centreX(middle), st.centreX(st.area->scaleLabels[2]), 0.5);
    EXPECT_NEAR(st.place(middle).Top + st.place(middle).Height, axis.Y1 - gap, 1e-6);
    // 14.020 lies 0.001 into a scale 0.012 MHz wide, hence one twelfth of the axis; 14.030 lies
    // 0.011 into it.
    EXPECT_NEAR(st.centreX(st.label(45)), axis.X1 + (axis.X2 - axis.X1) / 12, 0.5);
    EXPECT_NEAR(st.centreX(st.label(46)), axis.X1 + (axis.X2 - axis.X1) * 11 / 12, 0.5);
    EXPECT_NEAR(st.place(st.area->scaleLabels[0]).Top, axis.Y1 + gap, 1e-6);

    // The fake clock reads 21:30:10 local, five hours behind UTC.
    EXPECT_EQ(middle->spotTooltip(), "G3AAA  14.025  02:30:10");
    EXPECT_EQ(middle->textFormat(), Qt::PlainText);
}

TEST(BandMap, LabelColoursFollowTheAgeOfEachSpot) {
    BandMapStation st;
    st.spot("DL1ABC", "14020.0");
    st.clock().advance(100s);
    st.spot("F5XYZ", "14030.0");
    struct Case {
        int newerAge;  // seconds since the newer spot; the older is 100 s older
        std::optional<quint32> newer, older;
    };
    using namespace SpotAgeColors;
    int age = 0;
    // The rows sit on both sides of each limit for both spots. At 500, for example, the newer spot
    // is still fresh while the older one has just reached 600 s and changes colour.
    for (const Case& c :
         {Case{0, Fresh, Fresh}, Case{499, Fresh, Fresh}, Case{500, Fresh, Recent}, Case{600, Recent, Recent},
          Case{1700, Recent, Older}, Case{1800, Older, Older}, Case{3499, Older, Older},
          Case{3500, Older, std::nullopt}, Case{3600, std::nullopt, std::nullopt}}) {
        // The clock only moves by steps, so each row advances it by the difference from the row
        // before.
        st.clock().advance(std::chrono::seconds(c.newerAge - age));
        age = c.newerAge;
        st.area->RefreshBandMap();
        for (auto [slot, color] : {std::pair{49, c.newer}, std::pair{48, c.older}}) {
            MapSpotLabel* label = st.label(slot);
            EXPECT_EQ(!label->isHidden(), color.has_value()) << c.newerAge << " slot " << slot;
            // No colour means the spot is an hour old or more, and its label must then be hidden.
            if (color) {
                EXPECT_EQ(foreColor(label), *color) << c.newerAge << " slot " << slot;
            }
        }
    }
}

TEST(BandMap, AnHourOldSpotEndsTheMapButOneOffTheBandDoesNot) {
    BandMapStation st;
    const QDateTime start = st.clock().now();
    st.spot("DL1ABC", "14020.0");
    // W6AA gets a reception time an hour before the start, yet it is filed between the two 20 m
    // spots. The walk from the newest spot must pass over it, since it is off the band, and still
    // reach DL1ABC.
    st.clock().set(start.addSecs(-3600));  // the clock was set back meanwhile
    st.spot("W6AA", "7010.0");
    st.clock().set(start);
    st.spot("F5XYZ", "14030.0");
    EXPECT_EQ(st.shownCaptions(), QStringList({"DL1", "F5"}));

    // F5XYZ, the newest, is now exactly 3600 s old and ends the walk at its first step, so no
    // label is left. The scale is still narrowed by both spots.
    st.clock().set(start.addSecs(3600));
    st.area->RefreshBandMap();
    EXPECT_TRUE(st.shownCaptions().isEmpty());
    EXPECT_EQ(st.scale().join(' '), "14.019 14.022 14.025 14.028 14.031") << "every age counts for the scale";
}

TEST(BandMap, TheScaleFollowsTheBandWhileTheSpotAreaIsShown) {
    BandMapStation st;
    st.spot("DL1ABC", "14020.0");
    st.spot("F5XYZ", "7010.0");
    st.form->bandSelector().selectBand(2);  // 40
    // A single spot on the band does not narrow the scale, so 40 m is shown whole in steps of
    // 0.075.
    EXPECT_EQ(st.scale().join(' '), "7.000 7.075 7.150 7.225 7.300");
    EXPECT_EQ(st.shownCaptions(), QStringList({"F5"}));

    // With the spot list in front, a change of band must still rewrite the captions, while the
    // labels stay hidden.
    st.area->PacketResize(true, SpotSource::Telnet);
    st.form->bandSelector().selectBand(5);  // 10
    EXPECT_EQ(st.scale().join(' '), "28.000 28.425 28.850 29.275 29.700");
    EXPECT_TRUE(st.label(49)->isHidden());
}

TEST(BandMap, ALeftClickDeletesTheSpotAndARightClickFillsTheCallAndMovesOn) {
    BandMapStation st;
    st.spot("DL1ABC", "14020.0");
    st.spot("F5XYZ", "14030.0");
    st.spot("G3AAA", "14025.0");
    QTest::mouseClick(st.label(48), Qt::LeftButton);
    // A deleted spot keeps its slot and only has its frequency set to zero, so the other spots can
    // still be found under their old slot numbers.
    EXPECT_EQ(st.app.spotTable.SpotFreq[48], 0.f);
    EXPECT_EQ(st.shownCaptions(), QStringList({"DL1", "G3"}));
    // DL1ABC and G3AAA are left, giving 14.019 to 14.026 in steps of 0.00175.
    EXPECT_EQ(st.scale().join(' '), "14.019 14.021 14.023 14.024 14.026") << "narrowed to what is left";
    // The middle button deletes as well. Only one spot remains after it, which brings back the
    // whole band.
    QTest::mouseClick(st.label(47), Qt::MiddleButton);
    EXPECT_EQ(st.shownCaptions(), QStringList({"G3"}));
    EXPECT_EQ(st.scale().join(' '), "14.000 14.088 14.175 14.262 14.350");

    // No rig is polled: nothing is tuned, but the call goes into the entry line as typed.
    st.spot("dl2xyz", "14030.0");
    QTest::mouseClick(st.label(49), Qt::RightButton);
    EXPECT_EQ(st.entry().callSign->text(), "DL2XYZ");
    EXPECT_EQ(QApplication::focusWidget(), st.entry().reportReceived) << "one Tab from the call";
    EXPECT_EQ(st.entry().reportReceived->text(), "599") << "the call field was left as by the operator";
    // Unlike the other two buttons, the right one leaves the spot in the table.
    EXPECT_NE(st.app.spotTable.SpotFreq[49], 0.f);
}

TEST(BandMap, ThePointerOverASpotShowsItInTheSecondStatusLineAsPlainText) {
    BandMapStation st;
    // The call holds markup characters on purpose: shown as rich text, the tags would vanish and
    // the call would come out as bold K1/AB.
    const QString call = QStringLiteral("<b>K1/AB</b>");
    st.spot(call, "14020.0");
    MapSpotLabel* label = st.label(49);
    ASSERT_FALSE(label->isHidden());
    const QPointF middle = QRectF(label->rect()).center();
    QMouseEvent move(QEvent::MouseMove, middle, label->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    const QString plain = call + QStringLiteral("  14.020  02:30:10");
    EXPECT_EQ(st.entry().secondStatusLine->text(), plain);
    EXPECT_EQ(st.entry().secondStatusLine->textFormat(), Qt::PlainText);
    // The tooltip is read back as HTML, so the comparison holds only if the call was escaped when
    // the tooltip was made.
    QTextDocument shown;
    shown.setHtml(label->toolTip());
    EXPECT_EQ(shown.toPlainText(), plain);
}

TEST(BandMap, TheBackgroundOpensTheSpottingWindowAndADoubleClickTheSpectrumMap) {
    BandMapStation st;
    QTest::mouseClick(st.area->bandMap, Qt::LeftButton);
    SpottingWindow* spotting = st.app.loaded<SpottingWindow>();
    ASSERT_NE(spotting, nullptr);
    EXPECT_TRUE(spotting->isVisible());
    EXPECT_EQ(st.spectrumShowings, 0);
    spotting->hide();

    int clicks = 0;
    QObject::connect(st.area->bandMap, &ClickLabel::clicked, [&clicks] { ++clicks; });
    doubleClick(st.area->bandMap);
    EXPECT_TRUE(spotting->isVisible());
    // The click that opens a double-click already counts as one, so a second count here would mean
    // the last release was taken for a click too.
    EXPECT_EQ(clicks, 1) << "the release after the double-click is no click of its own";
    EXPECT_EQ(st.spectrumShowings, 1);
    EXPECT_EQ(st.app.loaded<SpectrumMap>(), nullptr) << "unloaded when its showing ends";

    st.area->PacketResize(true, SpotSource::Telnet);
    st.spot("DL1ABC", "14020.0");
    QTreeWidget* list = st.area->spotList;
    // The position is relative to the list's viewport, which is the widget that receives the mouse
    // events of the rows.
    doubleClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(st.spectrumShowings, 2);
    EXPECT_EQ(st.entry().callSign->text(), "DL1ABC") << "the row's click came first";
}

TEST(BandMap, SpotsFromTheClusterReachBothMapsOnceDoneShowsTheBandMap) {
    FakeCluster cluster;
    MapStation st;
    SpottingWindow& spotting = st.app.reach<SpottingWindow>();
    spotting.show();
    spotting.sourceList->setCurrentRow(2);  // Telnet
    spotting.telnetHost->setText("127.0.0.1");
    spotting.telnetPort->setText(QString::number(cluster.port()));
    spotting.bandMapOption->click();
    spotting.doneButton->click();
    ASSERT_TRUE(cluster.waitForClient());
    ASSERT_TRUE(st.area->bandMap->isVisible());

    cluster.send((clusterLine("K1ABC", "14025.0", "DL1ABC") + "\r\n" +
                  clusterLine("W3LPL", "7005.5", "F5XYZ") + "\r\n")
                     .toLatin1());
    // The second line is filed last, so once F5XYZ stands in slot 49, DL1ABC must already be in
    // slot 48.
    ASSERT_TRUE(waitUntil([&] { return st.app.spotTable.SpotCall[49] == "F5XYZ"; }));
    EXPECT_TRUE(st.area->spotLabels[48]->isVisible());
    EXPECT_EQ(st.area->spotLabels[48]->text(), "DL1");
    EXPECT_FALSE(st.area->spotLabels[49]->isVisible()) << "40 m is not the current band";

    // The map is unloaded when its showing ends, so its labels have to be checked from this
    // callback, which is set before the menu action is triggered.
    st.onSpectrumMap = [](SpectrumMap& map) {
        EXPECT_EQ(map.spotLabels[48]->text(), "DL1");
        EXPECT_EQ(map.spotLabels[49]->text(), "F5");
        EXPECT_TRUE(map.spotLabels[48]->isVisible());
        EXPECT_TRUE(map.spotLabels[49]->isVisible());
    };
    st.form->menus().spectrumMapAction->trigger();
    EXPECT_EQ(st.spectrumShowings, 1);
}
