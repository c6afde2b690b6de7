/*
 * Checks where the spot area goes in the main window and how the controls above it shrink to make
 * room and grow back. The first tests feed plain measurements, in twips, to the layout functions:
 * lowestControlBottom finds where the log ends, roomFactor says how far to shrink, and
 * spotAreaPlace turns the remaining strip into positions. The last two drive PacketResize in the
 * started program and compare the stored control geometry before and after. Going from no source
 * to a source shrinks the controls, going back to None restores them, and a change between sources
 * only switches the view.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <cmath>

#include "MapStation.h"
#include "logging/ContactList.h"
#include "logging/ScorePanel.h"
#include "platform/ClickLabel.h"
#include "platform/LineWidget.h"
#include "spots/MapSpotLabel.h"
#include "spots/SpotAreaLayout.h"

namespace {

// The design window: 9600 x 7200 twips, 6900 of them inside, labels 600 x 255 over the axis.
SpotAreaRoom designRoom(double lowestBottom) {
    // The list measures are left at their defaults here, so the height follows from the strip and
    // the needs of the band map alone. topLimit is the highest point the area may rise to.
    SpotAreaRoom room;
    room.lowestBottom = lowestBottom;
    room.innerHeight = 6900;
    room.outerWidth = 9600;
    room.outerHeight = 7200;
    room.topLimit = 1890;
    room.spotLabelWidth = 600;
    room.spotLabelHeight = 255;
    room.scaleLabelHeight = 255;
    return room;
}

}  // namespace

TEST(SpotAreaLayout, TheLowestControlOfTheScaledKindsEndsTheLog) {
    struct Placed {
        ControlKind kind;
        double top, height;
    };
    FormGeometry form;
    for (const Placed& p : {Placed{ControlKind::Label, 100, 200}, Placed{ControlKind::ListView, 2000, 3700},
                            Placed{ControlKind::CheckBox, 7000, 300}, Placed{ControlKind::Button, 5700, 330},
                            Placed{ControlKind::ListBox, 5500, 780}, Placed{ControlKind::Image, 6500, 600}}) {
        ControlGeometry& c = form.controls.emplace_back();
        c.kind = p.kind;
        c.Top = p.top;
        c.Height = p.height;
    }
    ControlGeometry& line = form.controls.emplace_back();
    line.kind = ControlKind::Line;
    line.Y1 = line.Y2 = 7100;
    // The list box decides with 5500 + 780 = 6280. The check box (7300), the image (7100) and the
    // line (7100) reach lower but do not count, and the button ends at 6030.
    EXPECT_DOUBLE_EQ(lowestControlBottom(form), 6280);
}

TEST(SpotAreaLayout, TheAreaFillsTheStripUnderTheLogWithTheAxisAcrossItsMiddle) {
    // The strip is 6900 - 6210 = 690 high. The left edge is 1% of the outer width and the width
    // 97% of it. The axis is drawn in by half a label, 300, at both ends, so that a label centred
    // on an end stays inside the area: 96 + 300 = 396 and 9408 - 300 = 9108. The scale starts 0.4%
    // of the outer height, 28.8, below the axis.
    const SpotAreaPlace p = spotAreaPlace(designRoom(6210));
    EXPECT_DOUBLE_EQ(p.top, 6210);
    EXPECT_DOUBLE_EQ(p.height, 690);
    EXPECT_DOUBLE_EQ(p.left, 96);
    EXPECT_DOUBLE_EQ(p.width, 9312);
    EXPECT_DOUBLE_EQ(p.axisX1, 396);
    EXPECT_DOUBLE_EQ(p.axisX2, 9108);
    EXPECT_DOUBLE_EQ(p.axisY, 6555);
    EXPECT_NEAR(p.scaleTop, 6555 + 28.8, 1e-9);
}

TEST(SpotAreaLayout, LittleRoomNeverGivesANegativeHeightNorCoversTheEntryLine) {
    struct Case {
        const char* name;
        double lowestBottom, innerHeight, topLimit;
        double top, height;
    };
    // The band map needs 2 x (255 + 28.8) = 567.6 twips.
    for (const Case& c : {
             // The strip of 690 is more than the 567.6 needed, so it is used whole. When it is
             // less, the area is set up from the bottom, 6500 - 567.6 = 5932.4, even over other
             // controls. In the fourth case that would give 1532.4, above the limit, so the top
             // stays at 1890 and 210 is left. In the last the limit lies below the window's bottom
             // and the height stops at 0.
             Case{"room enough", 6210, 6900, 1890, 6210, 690},
             Case{"a tall menu bar: the area rises over the lowest controls", 6210, 6500, 1890, 5932.4,
                  567.6},
             Case{"the controls reach below the window", 7000, 6500, 1890, 5932.4, 567.6},
             Case{"a window too small for both: the entry line stays in view", 2000, 2100, 1890, 1890, 210},
             Case{"no room below the entry line at all", 2000, 1500, 1890, 1890, 0},
         }) {
        SpotAreaRoom room = designRoom(c.lowestBottom);
        room.innerHeight = c.innerHeight;
        room.topLimit = c.topLimit;
        const SpotAreaPlace p = spotAreaPlace(room);
        EXPECT_NEAR(p.top, c.top, 1e-9) << c.name;
        EXPECT_NEAR(p.height, c.height, 1e-9) << c.name;
        EXPECT_GE(p.height, 0) << c.name;
    }
}

namespace {

// The window of a 1280 x 960 screen, in whole pixels of 15 twips: 930 of its 960 inside, the spot
// list's frame of 1, header of 29, scroll bar of 14 and rows of 25, its columns 1200 wide beside a list
// of 1242; the band map's labels 34 high.
SpotAreaRoom screenRoom(double lowestBottom, double innerHeight) {
    SpotAreaRoom room;
    room.lowestBottom = lowestBottom;
    room.innerHeight = innerHeight;
    room.outerWidth = 19200;
    room.outerHeight = 14400;
    room.topLimit = 3780;
    room.spotLabelWidth = 1200;
    room.spotLabelHeight = room.scaleLabelHeight = 510;
    // In order: frame, header, horizontal scroll bar, total width of the columns and height of a
    // row. A row height here makes the area count in whole rows instead of filling the strip.
    room.list = {15, 435, 210, 1200 * 15, 375};
    return room;
}

}  // namespace

TEST(SpotAreaLayout, WithTheSpotListsMeasuresTheAreaHoldsWholeRowsAtTheBottomOfTheWindow) {
    struct Case {
        const char* name;
        double lowestBottom, innerHeight, columns;
        double top, height;
    };
    // The frame and header take 465 twips, with the horizontal scroll bar 675; a row 375; the band map
    // 1135.2.
    for (const Case& c : {
             // The first strip is 13950 - 12420 = 1530. Less 465 it leaves 1065, which holds two
             // rows of 375, so the height is 465 + 750 = 1215 and the top 13950 - 1215 = 12735.
             // With the scroll bar 855 remains, still two rows, and the height is 675 + 750 =
             // 1425. In the last case the strip of 450 cannot even hold the frame and header, so
             // the area takes the band map's 1135.2 and rises over the controls.
             Case{"two rows, the rest of the strip free above them", 12420, 13950, 1200, 12735, 1215},
             Case{"the lowest control ends within a pixel", 12434.9, 13950, 1200, 12735, 1215},
             Case{"three rows", 12420, 14250, 1200, 12660, 1590},
             Case{"columns wider than the list: the horizontal scroll bar", 12420, 13950, 1240, 12525, 1425},
             Case{"no room for a row and the map: the map's labels as before", 13500, 13950, 1200, 12814.8,
                  1135.2},
         }) {
        SpotAreaRoom room = screenRoom(c.lowestBottom, c.innerHeight);
        // The cases give the column width in pixels, and the room wants twips.
        room.list.columns = c.columns * 15;
        const SpotAreaPlace p = spotAreaPlace(room);
        EXPECT_NEAR(p.top, c.top, 1e-6) << c.name;
        EXPECT_NEAR(p.height, c.height, 1e-6) << c.name;
        EXPECT_NEAR(p.axisY, p.top + p.height / 2, 1e-6) << c.name;
    }
}

TEST(SpotAreaLayout, TheRoomIsMadeAtNinetyPercentUnlessTheStripWouldBeTooLowForTwoRows) {
    struct Case {
        const char* name;
        double lowestBottom, innerHeight;
        bool smallForm;
        double factor;
    };
    // A small form's list: frame 1, header 11, a horizontal scroll bar of 14 (its columns are wider than
    // the list) and rows of 8, 405 + 2 x 120 twips for two rows.
    for (const Case& c : {
             // At 0.9 the large window's controls end at 12420 and leave 1530, enough for the 1215
             // of two rows. The small form would keep only 4200 - 3726 = 474 of the 645 it needs,
             // so its controls must end at 4200 - 645 - 15 = 3540, one pixel of 15 twips being
             // kept spare. In the last case the window is lower than the 645 alone, no shrinking
             // could help, and the factor stays 0.9.
             Case{"a full-size window", 13800, 13950, false, 0.9},
             Case{"a small form: the controls shrink further", 4140, 4200, true, (4200 - 645 - 15) / 4140.0},
             Case{"lower than the area alone: as usual", 4140, 600, true, 0.9},
         }) {
        SpotAreaRoom room = screenRoom(c.lowestBottom, c.innerHeight);
        if (c.smallForm) {
            room.outerWidth = 5760;
            room.outerHeight = 4320;
            room.spotLabelHeight = room.scaleLabelHeight = 153;
            room.list = {15, 165, 210, 400 * 15, 120};
        }
        const double factor = roomFactor(room);
        EXPECT_NEAR(factor, c.factor, 1e-9) << c.name;
        // With the window shorter than its controls no whole rows are promised, so only the factor
        // is checked.
        if (c.innerHeight < c.lowestBottom) continue;
        // The room made holds the list's frame, header and two whole rows under the shrunk controls.
        room.lowestBottom *= factor;
        // Feeds the shrunk bottom back in to show that the two functions agree. For the small form
        // 4200 - 3540 = 660 holds 405 and two rows of 120, so the area is 645 high and starts at
        // 3555, just under the controls.
        const SpotAreaPlace p = spotAreaPlace(room);
        const double frameAndHeader = c.smallForm ? 405 : 465;
        EXPECT_GE(p.top, room.lowestBottom) << c.name;
        EXPECT_GE(p.height, frameAndHeader + 2 * room.list.row) << c.name;
        EXPECT_NEAR(std::fmod(p.height - frameAndHeader, room.list.row), 0, 1e-9) << c.name;
    }
    // The way back from 0.9 is the seven-decimal 1.1111111 and not the full reciprocal, hence the
    // exact comparison. Other factors, such as 0.8, get the plain reciprocal.
    EXPECT_EQ(growBackFactor(0.9), 1.1111111);
    EXPECT_DOUBLE_EQ(growBackFactor(0.8), 1.25);
}

namespace {

// A few controls of the other parts of the main window, from the top of the window to the bottom.
std::vector<const QWidget*> controlsAbove(MapStation& st) {
    EntryLine& entry = st.entry();
    ScorePanel& score = st.form->scorePanel();
    return {entry.callSign,
            entry.statusLine,
            entry.secondStatusLine,
            st.form->contactList().contacts,
            st.form->contactList().deleteButton,
            score.bandCountries[0],
            score.bandListsCaption,
            score.bandCountries[5]};
}

// Copies the geometry, because the layout changes its own records in place and a kept reference
// would follow the change.
std::vector<ControlGeometry> placesOf(MapStation& st, const std::vector<const QWidget*>& controls) {
    std::vector<ControlGeometry> places;
    for (const QWidget* c : controls) places.push_back(st.place(c));
    return places;
}

}  // namespace

TEST(SpotAreaLayout, EverySourceMakesRoomUnderTheLogAndNoneGivesItBack) {
    struct Case {
        SpotSource source;
        bool spotListChosen;
    };
    for (const Case& c : {Case{SpotSource::Tnc, false}, Case{SpotSource::Telnet, true},
                          Case{SpotSource::Agw, false}, Case{SpotSource::NotChosen, true}}) {
        const std::string name =
            spotSourceText(c.source).toStdString() + (c.spotListChosen ? " list" : " map");
        // A new station for each case, since room is made only on the step from no source to a
        // source and the controls must start at full size.
        MapStation st;
        SpotArea& area = *st.area;
        const std::vector<const QWidget*> others = controlsAbove(st);
        const std::vector<ControlGeometry> before = placesOf(st, others);

        area.PacketResize(c.spotListChosen, c.source);
        const std::vector<ControlGeometry> shrunk = placesOf(st, others);
        double lowest = 0;
        for (size_t i = 0; i < others.size(); ++i) {
            // Only the vertical measures shrink. Scaling the top as well as the height keeps the
            // controls in proportion, so they move up and free the strip at the bottom.
            EXPECT_NEAR(shrunk[i].Top, before[i].Top * 0.9, 1e-6) << name << " " << i;
            EXPECT_NEAR(shrunk[i].Height, before[i].Height * 0.9, 1e-6) << name << " " << i;
            EXPECT_EQ(shrunk[i].Left, before[i].Left) << name << " " << i;
            EXPECT_EQ(shrunk[i].Width, before[i].Width) << name << " " << i;
            lowest = std::max(lowest, shrunk[i].Top + shrunk[i].Height);
        }
        EXPECT_EQ(area.spotList->isVisible(), c.spotListChosen) << name;
        EXPECT_EQ(area.bandMap->isVisible(), !c.spotListChosen) << name;
        EXPECT_EQ(area.axisLine->isVisible(), !c.spotListChosen) << name;
        EXPECT_EQ(area.scaleLabels[4]->isVisible(), !c.spotListChosen) << name;
        EXPECT_FALSE(area.spotLabels[49]->isVisible()) << name << ": shown by the next redraw";

        const FormGeometry& form = st.form->layout().form();
        // Both views are placed alike although one of them is hidden, which lets a later switch
        // show the other without a new layout.
        for (const QWidget* view :
             {static_cast<QWidget*>(area.spotList), static_cast<QWidget*>(area.bandMap)}) {
            const ControlGeometry& g = st.place(view);
            EXPECT_GE(g.Top + 1e-6, lowest) << name;
            // The area ends exactly at the bottom of the window's inside. The widget's height is
            // in pixels and the stored geometry in twips, so it is converted first.
            EXPECT_NEAR(g.Top + g.Height, area.spotList->parentWidget()->height() * kTwipsPerPixel, 1e-6)
                << name;
            EXPECT_NEAR(g.Left, 0.01 * form.Width, 1e-6) << name;
            EXPECT_NEAR(g.Width, 0.97 * form.Width, 1e-6) << name;
        }
        const ControlGeometry& map = st.place(area.bandMap);
        const ControlGeometry& axis = st.place(area.axisLine);
        EXPECT_NEAR(axis.Y1, map.Top + map.Height / 2, 1e-6) << name;
        // The axis is inset equally on both sides, and the first and last scale labels are centred
        // on its ends.
        EXPECT_NEAR(axis.X1 - map.Left, map.Left + map.Width - axis.X2, 1e-6) << name;
        EXPECT_NEAR(st.centreX(area.scaleLabels[0]), axis.X1, 1e-6) << name;
        EXPECT_NEAR(st.centreX(area.scaleLabels[4]), axis.X2, 1e-6) << name;
        EXPECT_EQ(area.scaleLabels[0]->text(), "14.000") << name;

        area.PacketResize(c.spotListChosen, SpotSource::None);
        EXPECT_TRUE(area.spotList->isHidden()) << name;
        EXPECT_TRUE(area.bandMap->isHidden()) << name;
        EXPECT_TRUE(area.axisLine->isHidden()) << name;
        // Back within rounding: 0.9 x 1.1111111 falls short of 1 by one part in a hundred million.
        const std::vector<ControlGeometry> back = placesOf(st, others);
        for (size_t i = 0; i < others.size(); ++i) {
            // The tolerance grows with the value: a top of 6000 comes back about 0.00006 short,
            // and 0.0006 is allowed.
            EXPECT_NEAR(back[i].Top, before[i].Top, before[i].Top * 1e-7) << name << " " << i;
            EXPECT_NEAR(back[i].Height, before[i].Height, before[i].Height * 1e-7) << name << " " << i;
        }
    }
}

TEST(SpotAreaLayout, LaterCallsSwitchTheViewInPlaceOrChangeNothing) {
    MapStation st;
    SpotArea& area = *st.area;
    // None with no source chosen before has nothing to give back and leaves both views hidden.
    area.PacketResize(false, SpotSource::None);
    EXPECT_TRUE(area.spotList->isHidden());
    EXPECT_TRUE(area.bandMap->isHidden());

    area.PacketResize(true, SpotSource::Telnet);
    const std::vector<const QWidget*> watched = {st.entry().callSign, area.spotList, area.bandMap,
                                                 area.scaleLabels[2]};
    // Taken after the room was made, so the comparison at the end shows that no later call shrinks
    // the controls a second time, which would bring them to 0.81 of their full height.
    const std::vector<ControlGeometry> shown = placesOf(st, watched);
    // The spot arrives while the list is the visible view. Switching to the map must draw it at
    // once, without waiting for another spot.
    st.spot("DL1ABC", "14020.0");
    area.PacketResize(false, SpotSource::Tnc);
    EXPECT_TRUE(area.spotList->isHidden());
    EXPECT_TRUE(area.bandMap->isVisible());
    EXPECT_TRUE(area.spotLabels[49]->isVisible()) << "the map drawn as it is shown";
    area.PacketResize(true, SpotSource::Agw);
    EXPECT_TRUE(area.spotList->isVisible());
    EXPECT_TRUE(area.bandMap->isHidden());
    EXPECT_TRUE(area.spotLabels[49]->isHidden());
    const std::vector<ControlGeometry> after = placesOf(st, watched);
    for (size_t i = 0; i < watched.size(); ++i) {
        // Compared exactly, without a tolerance: a switch between sources must not recalculate the
        // places at all, not even with a rounding difference.
        EXPECT_EQ(after[i].Top, shown[i].Top) << i;
        EXPECT_EQ(after[i].Height, shown[i].Height) << i;
    }
    // The one spot is still listed once after the view went to the map and back, so switching
    // neither clears the list nor fills it again.
    EXPECT_EQ(area.spotList->topLevelItemCount(), 1);
}
