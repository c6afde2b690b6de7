/*
 * Runs the spectrum map inside the started program and checks its strips, its spot labels and what
 * the mouse buttons do to a spot. Spots enter through the spot area as cluster lines, and the map
 * draws them from the shared spot table, where the newest holds slot 49 and earlier ones sit in
 * the slots below. A map that is not shown has to be drawn by an explicit BandMapLabelDisplay
 * call. The tuning test adds a simulated rig, which must exist before the program starts.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "MapStation.h"
#include "platform/LineWidget.h"
#include "platform/VbColor.h"
#include "spots/MapSpotLabel.h"
#include "spots/MapSpots.h"

namespace {

// The axis labels of all strips lie in one array, five to a strip: strip 4 owns labels 20 to 24,
// and strip 10 ends at label 54.
QStringList stripCaptions(SpectrumMap& map, int strip) {
    QStringList texts;
    for (int j = 0; j < SpectrumMap::kAxisLabelsPerStrip; ++j)
        texts << map.axisLabels[size_t(strip * SpectrumMap::kAxisLabelsPerStrip + j)]->text();
    return texts;
}

// Asks isHidden, the label's own state, because isVisible would be false for every label while the
// map itself is not on the screen. The captions come in slot order, so the oldest spot is first.
QStringList shownCaptions(SpectrumMap& map) {
    QStringList texts;
    for (MapSpotLabel* label : map.spotLabels)
        if (!label->isHidden()) texts << label->text();
    return texts;
}

// The middle of a control across the map, in pixels.
int centreX(const QWidget* w) {
    // Whole pixels only, so comparisons between two centres allow a difference of 1.
    return w->geometry().center().x();
}

}  // namespace

TEST(SpectrumMap, ElevenStripsWithTheirScalesFillTheWorkArea) {
    MapStation st;
    SpectrumMap& map = st.app.reach<SpectrumMap>();
    EXPECT_EQ(map.windowTitle(), " HF Spectrum Map");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(map.geometry(), QRect(QPoint(0, 0), work.size()));
    EXPECT_EQ(map.findChild<LineWidget*>("lineHF(10)"), map.stripAxes[10]);
    EXPECT_EQ(map.findChild<QLabel*>("lblHFSpots(3)"), map.stripBackdrops[3]);
    EXPECT_EQ(map.findChild<QLabel*>("lblFreqSpot(54)"), map.axisLabels[54]);
    EXPECT_EQ(map.findChild<MapSpotLabel*>("lblDXSpot(0)"), map.spotLabels[0]);
    EXPECT_EQ(stripCaptions(map, 0).join(' '), "1.800 1.850 1.900 1.950 2.000");
    // The quarter points of this band are 10.1125 and 10.1375 MHz. With three decimals they appear
    // as 10.113 and 10.137, so the two halves do not round the same way.
    EXPECT_EQ(stripCaptions(map, 3).join(' '), "10.100 10.113 10.125 10.137 10.150");
    EXPECT_EQ(stripCaptions(map, 10).join(' '), "144.000 145.000 146.000 147.000 148.000");
    for (int s = 0; s < kSpectrumStripCount; ++s) {
        const LineWidget* axis = map.stripAxes[size_t(s)];
        const QLabel* first = map.axisLabels[size_t(s * 5)];
        const QLabel* last = map.axisLabels[size_t(s * 5 + 4)];
        EXPECT_FALSE(first->isHidden()) << s;
        EXPECT_GT(first->y(), axis->from().y()) << s;
        EXPECT_NEAR(centreX(first), axis->from().x(), 1) << s;
        EXPECT_NEAR(centreX(last), axis->to().x(), 1) << s;
        if (s > 0) {
            EXPECT_GT(axis->from().y(), map.stripAxes[size_t(s - 1)]->from().y()) << s;
        }
    }
    EXPECT_TRUE(shownCaptions(map).isEmpty());
}

TEST(SpectrumMap, EachSpotStandsOnItsBandsStripAndTheMapFollowsNewSpotsWhileShown) {
    MapStation st;
    st.spot("JA1XX", "1850.0");
    st.spot("W6AA", "5300.0");  // on no strip
    SpectrumMap& map = st.app.reach<SpectrumMap>();
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    EXPECT_EQ(shownCaptions(map), QStringList({"JA1"})) << "drawn as it is activated";

    st.spot("DL1ABC", "14020.0");
    st.spot("F5XYZ", "14030.0");
    st.spot("G3AAA", "14025.0");
    EXPECT_EQ(shownCaptions(map), QStringList({"JA1", "DL1", "F5", "G3"}));
    // With spots from 14.020 to 14.030 the scale closes in on them, with 1 kHz to spare at each
    // end: 14.019 to 14.031 in steps of 3 kHz. The spot on 14.025 therefore stands over the middle
    // label, number 22.
    EXPECT_EQ(stripCaptions(map, 4).join(' '), "14.019 14.022 14.025 14.028 14.031");
    const MapSpotLabel* middle = map.spotLabels[49];
    EXPECT_NEAR(centreX(middle), centreX(map.axisLabels[22]), 1);
    EXPECT_NEAR(middle->geometry().bottom() + 1, map.stripAxes[4]->from().y(), 1) << "standing on the axis";
    EXPECT_EQ(middle->spotTooltip(), "G3AAA  14.025  02:30:10");
    EXPECT_EQ(foreColor(middle), SpotAgeColors::Fresh);
    EXPECT_EQ(map.children().last(), middle) << "the newest above the others";
    EXPECT_EQ(map.cursor().shape(), Qt::ArrowCursor);

    st.clock().advance(std::chrono::seconds(1800));
    // The colour is worked out when the map is drawn, so after the clock moves on by half an hour
    // the map is drawn again before checking.
    map.BandMapLabelDisplay();
    EXPECT_EQ(foreColor(middle), SpotAgeColors::Older);

    map.hide();
    st.spot("K1ABC", "14040.0");
    // The new spot takes slot 49 in the table, but the label of that slot keeps the text of the
    // last drawing.
    EXPECT_TRUE(map.spotLabels[49]->text() == "G3") << "a hidden map is not drawn";
}

TEST(SpectrumMap, AnyButTheRightButtonDeletesTheSpot) {
    MapStation st;
    st.spot("DL1ABC", "14020.0");
    st.spot("F5XYZ", "14030.0");
    SpectrumMap& map = st.app.reach<SpectrumMap>();
    map.BandMapLabelDisplay();
    QTest::mouseClick(map.spotLabels[49], Qt::LeftButton);
    // A deleted spot leaves its slot with frequency 0. The others do not move up, so DL1ABC is
    // still in slot 48 for the next click.
    EXPECT_EQ(st.app.spotTable.SpotFreq[49], 0.f);
    EXPECT_EQ(shownCaptions(map), QStringList({"DL1"}));
    // With one spot left the strip goes back to the whole band, 14.000 to 14.350, in steps of 87.5
    // kHz.
    EXPECT_EQ(stripCaptions(map, 4).join(' '), "14.000 14.088 14.175 14.263 14.350");
    QTest::mouseClick(map.spotLabels[48], Qt::MiddleButton);
    EXPECT_TRUE(shownCaptions(map).isEmpty());
}

TEST(MapRightClick, TunesTheRigToTheSpotWithItsFrameAndPutsTheCallInTheEntryLine) {
    // Declared before the station so that the port mapping is in the environment when the program
    // starts. Destruction runs the other way round, so the program ends before its rig does.
    SimulatedRig simulated;
    ASSERT_TRUE(simulated.rig.isRunning());
    MapStation st;
    st.pollRig();
    st.area->PacketResize(false, SpotSource::Telnet);

    // The band map: the call as typed, then one Tab.
    st.spot("dl1abc", "14030.0");
    QTest::mouseClick(st.area->spotLabels[49], Qt::RightButton);
    // The frame carries the frequency in hertz as eleven digits: 14030.0 kHz is 14030000 Hz,
    // padded to 00014030000.
    EXPECT_TRUE(simulated.received("FA00014030000;"));
    EXPECT_EQ(st.entry().callSign->text(), "DL1ABC");
    EXPECT_EQ(QApplication::focusWidget(), st.entry().reportReceived);

    // The spectrum map, opened by Ctrl+B: it closes after tuning and the call field has the focus.
    st.spot("F5XYZ", "21025.5");
    // This runs inside the key click below, while the map is open modally, so it must be set
    // before the key is sent. The map has to be gone by the end of the mouse click, before the
    // station's own hide.
    st.onSpectrumMap = [&](SpectrumMap& map) {
        ASSERT_FALSE(map.spotLabels[49]->isHidden());
        QTest::mouseClick(map.spotLabels[49], Qt::RightButton);
        EXPECT_FALSE(map.isVisible());
    };
    QTest::keyClick(st.entry().callSign, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(st.spectrumShowings, 1);
    EXPECT_EQ(st.app.loaded<SpectrumMap>(), nullptr);
    EXPECT_TRUE(simulated.received("FA00021025500;"));
    EXPECT_EQ(st.entry().callSign->text(), "F5XYZ");
    // Asks the main window for its focus widget instead of the application, so the answer does not
    // depend on which window is active just after the map closes.
    EXPECT_EQ(st.form->focusWidget(), st.entry().callSign);
}
