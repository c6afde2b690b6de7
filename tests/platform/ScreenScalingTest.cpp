/*
 * Checks the arithmetic that fits forms laid out in twips to the screen. Most tests work on plain
 * FormGeometry values: they copy a design window, scale the copy and compare it with ratios worked
 * out by hand, mostly against a grid of 9600 x 7200 twips. Shared helpers compare window and
 * controls, and a control kind not named as scaled must keep its design values. The tests on the
 * fixture send the same scaling through real widgets, where 15 twips make a pixel and a failure
 * goes to the prompter.
 */
#include "platform/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>

#include "platform/LineWidget.h"
#include "support/ScriptedPrompter.h"

namespace {

using enum ControlKind;

// The kinds placed by a rectangle; Line has two end points instead and is added on its own.
const std::vector<ControlKind> kBoxKinds = {Label, TextBox, Button,   CheckBox, Option,
                                            Frame, ListBox, ListView, Image,    ComboBox};

// A window half the grid in each direction, font 8, with one control of every kind and a line.
FormGeometry halfGridWindow() {
    FormGeometry f;
    f.Width = 4800;
    f.Height = 3600;
    f.FontSize = 8;
    for (ControlKind kind : kBoxKinds) {
        ControlGeometry c;
        c.kind = kind;
        c.Left = 300;
        c.Top = 600;
        c.Width = 1200;
        c.Height = 900;
        // The controls' 10 differs from the window's 8, so mixing up the two fonts would show.
        if (c.hasFont()) {
            c.FontSize = 10;
            c.FontName = "Courier";
        }
        if (kind == ListView) c.ColumnWidths = {600, 1500};
        f.controls.push_back(c);
    }
    ControlGeometry line;
    line.kind = Line;
    line.X1 = 150;
    line.Y1 = 300;
    line.X2 = 2400;
    line.Y2 = 1200;
    f.controls.push_back(line);
    return f;
}

// The work area equals the whole screen, as without a taskbar.
ScreenTwips screenOf(double width, double height) {
    return {width, height, width, height};
}

// How a way is expected to treat the controls: the kinds it scales, by which ratios, and what happens to
// their fonts and list-view columns. Lines are scaled by every way.
struct Scaling {
    std::vector<ControlKind> kinds;
    // With ratios of 1 by default, an empty Scaling means that nothing may have changed, lines
    // included.
    double rx = 1, ry = 1, font = 1, columns = 1;
};

// Compares the controls in design order, so scaling must not add, drop or reorder any. A box kind
// missing from the scaling is held to its design values, while lines follow the ratios in any
// case.
void expectControls(const FormGeometry& out, const FormGeometry& design, const Scaling& s) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // reading past a shorter list.
    ASSERT_EQ(out.controls.size(), design.controls.size());
    for (size_t i = 0; i < design.controls.size(); ++i) {
        const ControlGeometry& d = design.controls[i];
        const ControlGeometry& c = out.controls[i];
        SCOPED_TRACE(testing::Message() << "control kind " << int(d.kind));
        if (d.kind == Line) {
            EXPECT_NEAR(c.X1, d.X1 * s.rx, 1e-6);
            EXPECT_NEAR(c.X2, d.X2 * s.rx, 1e-6);
            EXPECT_NEAR(c.Y1, d.Y1 * s.ry, 1e-6);
            EXPECT_NEAR(c.Y2, d.Y2 * s.ry, 1e-6);
            continue;
        }
        const bool scaled = std::find(s.kinds.begin(), s.kinds.end(), d.kind) != s.kinds.end();
        const double rx = scaled ? s.rx : 1, ry = scaled ? s.ry : 1;
        EXPECT_NEAR(c.Left, d.Left * rx, 1e-6);
        EXPECT_NEAR(c.Top, d.Top * ry, 1e-6);
        EXPECT_NEAR(c.Width, d.Width * rx, 1e-6);
        EXPECT_NEAR(c.Height, d.Height * ry, 1e-6);
        EXPECT_NEAR(c.FontSize, d.FontSize * (scaled ? s.font : 1), 1e-9);
        ASSERT_EQ(c.ColumnWidths.size(), d.ColumnWidths.size());
        for (size_t col = 0; col < d.ColumnWidths.size(); ++col)
            EXPECT_NEAR(c.ColumnWidths[col], d.ColumnWidths[col] * (scaled ? s.columns : 1), 1e-6);
    }
}

void expectWindow(const FormGeometry& f, double left, double top, double width, double height, double font) {
    EXPECT_NEAR(f.Left, left, 1e-6);
    EXPECT_NEAR(f.Top, top, 1e-6);
    EXPECT_NEAR(f.Width, width, 1e-6);
    EXPECT_NEAR(f.Height, height, 1e-6);
    EXPECT_NEAR(f.FontSize, font, 1e-9);
}

}  // namespace

// A half-grid window takes half the screen in each direction, so it starts a quarter in from the edges.
TEST(ScaleFormToScreen, FollowsTheScreenAndSits170TwipsAboveCentre) {
    struct Case {
        double sw, sh;
        double controlFont;  // the smaller of the two ratios
    };
    for (const Case& c : {Case{9600, 7200, 1}, Case{19200, 10800, 1.5}, Case{28800, 16200, 2.25},
                          Case{7200, 6480, 0.75}, Case{12000, 11520, 1.25}}) {
        SCOPED_TRACE(testing::Message() << c.sw << " x " << c.sh);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        ASSERT_TRUE(ScreenScaling::ScaleFormToScreen(f, screenOf(c.sw, c.sh)));
        const double rw = c.sw / 9600, rh = c.sh / 7200;
        // At 19200 x 10800 the ratios are 2 and 1.5: left 4800, top 2700 - 170 = 2530, size 9600 x
        // 5400. The window's font follows the height ratio, 8 * 1.5 = 12.
        expectWindow(f, c.sw / 4, c.sh / 4 - 170, c.sw / 2, c.sh / 2, 8 * rh);
        std::vector<ControlKind> kinds = kBoxKinds;
        // This way of scaling leaves combo boxes at their design place and size.
        std::erase(kinds, ComboBox);
        expectControls(f, design, {kinds, rw, rh, c.controlFont, rw});
    }
}

TEST(ScaleFormToScreen, FullHeightWindowReachesAboveTheScreen) {
    FormGeometry f = halfGridWindow();
    f.Height = 7200;
    ScreenScaling::ScaleFormToScreen(f, screenOf(19200, 10800));
    EXPECT_DOUBLE_EQ(f.Height, 10800);
    // The window is as high as the screen, so centring gives 0 and the 170 twips are still taken
    // off; the top is not held at the screen's edge.
    EXPECT_DOUBLE_EQ(f.Top, -170);
}

TEST(ScaleFormToSize, ControlsFollowTheClientArea) {
    struct Case {
        const char* name;
        // Target size and design size. With exact set the window takes the target size itself and
        // the design size does not matter, so it may be 0; otherwise the window grows by target
        // over design.
        double tw, th, dw, dh;
        bool exact;
        // The share of the growth that fonts take: a ratio of 1.5 with k at 0.5 gives 1 + 0.5 *
        // 0.5 = 1.25. A ratio below 1 is used whole.
        double k;
        const char* fontName;
        double left, top, width, height;
        double fontRatio;
    };
    // Fonts go by the smaller ratio of new to old window size. Exactly 19200 x 10800 makes the
    // 4800 x 3600 window 4 times as wide and 3 times as high, so they grow 3 times.
    const Case cases[] = {
        {"by target over design", 19200, 10800, 9600, 7200, false, 1, "Arial", 4800, 2700, 9600, 5400, 1.5},
        {"exactly the screen", 19200, 10800, 9600, 7200, true, 1, "", 0, 0, 19200, 10800, 3},
        {"growth takes k of the ratio", 19200, 10800, 9600, 7200, false, 0.5, "", 4800, 2700, 9600, 5400,
         1.25},
        {"shrinking ignores k", 7200, 5400, 9600, 7200, false, 0.5, "", 1800, 1350, 3600, 2700, 0.75},
        {"narrower growth takes the width ratio", 6000, 7200, 0, 0, true, 1, "", 0, 0, 6000, 7200, 1.25},
        {"narrower at the same height ignores k", 3600, 3600, 0, 0, true, 0.5, "", 0, 0, 3600, 3600, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        ASSERT_TRUE(ScreenScaling::ScaleFormToSize(f, c.tw, c.th, c.dw, c.dh, c.exact, c.k, c.fontName));
        // A window that is not exact is centred with no shift upwards: (19200 - 9600) / 2 = 4800
        // and (10800 - 5400) / 2 = 2700.
        expectWindow(f, c.left, c.top, c.width, c.height, 8 * c.fontRatio);
        // Controls follow the window's own change of size, which with exact set is not target over
        // design: 19200 / 4800 = 4, not 2.
        const double rx = c.width / 4800, ry = c.height / 3600;
        expectControls(f, design, {kBoxKinds, rx, ry, c.fontRatio, rx});
    }
}

TEST(ScaleFormToSize, FontNameReplacesEveryNameUnlessEmpty) {
    for (const QString& name : {QString("Arial"), QString()}) {
        FormGeometry f = halfGridWindow();
        ScreenScaling::ScaleFormToSize(f, 19200, 10800, 9600, 7200, false, 1, name);
        EXPECT_EQ(f.FontName, name);
        // Kinds without a font stay without a name; the others take the new one, or keep Courier
        // when it is empty.
        for (const ControlGeometry& c : f.controls)
            EXPECT_EQ(c.FontName, !c.hasFont() ? QString() : name.isEmpty() ? QString("Courier") : name);
    }
}

TEST(ScaleFormToSize, ZeroDesignOrClientSizeFailsAndLeavesTheControls) {
    struct Case {
        const char* name;
        double dw, dh;
        bool exact;
        double clientWidth;
        bool windowKept;  // the fault comes before the window's own size is set
    };
    // Design width 0 fails at once, before the window changes. The other two fail later, so the
    // window's place and size are not checked for them, but its font and the controls must be
    // untouched in all three.
    for (const Case& c : {Case{"design width 0", 0, 7200, false, 4800, true},
                          Case{"design height 0", 9600, 0, false, 4800, false},
                          Case{"client width 0", 9600, 7200, true, 0, false}}) {
        SCOPED_TRACE(c.name);
        FormGeometry design = halfGridWindow();
        design.Width = c.clientWidth;
        FormGeometry f = design;
        const Status s = ScreenScaling::ScaleFormToSize(f, 19200, 10800, c.dw, c.dh, c.exact, 1, "Arial");
        ASSERT_FALSE(s);
        EXPECT_EQ(s.description(), "Division by zero");
        EXPECT_EQ(f.FontSize, design.FontSize);
        EXPECT_TRUE(f.FontName.isEmpty());
        expectControls(f, design, {});
        if (c.windowKept) expectWindow(f, 0, 0, design.Width, design.Height, design.FontSize);
    }
}

TEST(ScaleFormToScreenCapped, SettingsChooseTopAndFontRatios) {
    using namespace ScreenScaling;
    struct Case {
        const char* name;
        double sw, sh;
        // For this half-grid window Centred gives half the free height, (7200 - 3600) / 2 = 1800,
        // and Quarter half of that, 5400 / 4 = 1350. Fixed takes fixedTop as it is.
        TopPlacement top;
        // NewWidthOverGrid multiplies the font by the scaled window width over 9600, so 8 becomes
        // 4 on a screen of grid size; WidthRatio uses the screen width instead and keeps 8.
        WindowFontRatio windowFont;
        // Capped takes the width ratio up to 1.5, so 1.4 stays and 3 becomes 1.5. SmallerRatio
        // takes the lesser of width and height ratio with no cap, as with 2.25.
        ControlFontRatio controlFonts;
        double expectedTop, windowFontSize, controlFont;
    };
    using enum TopPlacement;
    using enum WindowFontRatio;
    using enum ControlFontRatio;
    const Case cases[] = {
        {"grid", 9600, 7200, Centred, NewWidthOverGrid, Capped, 1800, 4, 1},
        {"2 x 1.5, quarter", 19200, 10800, Quarter, NewWidthOverGrid, Capped, 1350, 8, 1.5},
        {"3 x 2.25, fixed top", 28800, 16200, Fixed, NewWidthOverGrid, Capped, 2, 12, 1.5},
        {"3 x 2.25, help page", 28800, 16200, Centred, WidthRatio, SmallerRatio, 4050, 24, 2.25},
        {"1.4 x 1.2, width ratio under the cap", 13440, 8640, Centred, NewWidthOverGrid, Capped, 2160, 5.6,
         1.4},
        {"1.4 x 1.2, smaller ratio", 13440, 8640, Centred, WidthRatio, SmallerRatio, 2160, 11.2, 1.2},
        {"smaller than the grid", 7200, 6480, Quarter, WidthRatio, Capped, 810, 6, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        CappedSettings settings;
        // Only three kinds are chosen, so the comparison also shows that the other box kinds stay
        // as designed.
        settings.kinds = {Label, Button, ListView};
        settings.top = c.top;
        settings.fixedTop = 2;
        settings.windowFont = c.windowFont;
        settings.controlFonts = c.controlFonts;
        ScaleFormToScreenCapped(f, screenOf(c.sw, c.sh), settings);
        expectWindow(f, c.sw / 4, c.expectedTop, c.sw / 2, c.sh / 2, c.windowFontSize);
        // The list view scales, but its column widths keep their design values.
        expectControls(f, design, {settings.kinds, c.sw / 9600, c.sh / 7200, c.controlFont, 1});
    }
}

TEST(ScaleFormToScreenCapped, ParkedControlsStayParked) {
    struct Case {
        bool parked;
        double left, expectedLeft;
    };
    // Parked controls lie round -75000, far left of the screen, and are scaled from that point:
    // -70000 is 5000 to its right, so at ratio 2 it becomes -75000 + 10000 = -65000. Without the
    // setting it is simply doubled, to -140000. Places of 0 and 3000 are not parked and scale from
    // 0.
    for (const Case& c : {Case{true, -75000, -75000}, Case{true, -70000, -65000}, Case{true, 0, 0},
                          Case{true, 3000, 6000}, Case{false, -70000, -140000}}) {
        SCOPED_TRACE(testing::Message() << c.parked << " " << c.left);
        FormGeometry f;
        f.Width = 4800;
        f.Height = 3600;
        ControlGeometry label;
        label.kind = Label;
        label.Left = c.left;
        label.Width = 1000;
        f.controls.push_back(label);
        ScreenScaling::CappedSettings settings;
        settings.kinds = {Label};
        settings.parkedControls = c.parked;
        ScreenScaling::ScaleFormToScreenCapped(f, screenOf(19200, 10800), settings);
        EXPECT_DOUBLE_EQ(f.controls[0].Left, c.expectedLeft);
        // Parking affects only the place; the width doubles in each case.
        EXPECT_DOUBLE_EQ(f.controls[0].Width, 2000);
    }
}

TEST(ScaleFormToScreenCapped, ParkedLinesAreDecidedByTheirFirstPoint) {
    struct Case {
        bool parked;
        double x1, x2, expectedX1, expectedX2;
    };
    // A parked first point makes both ends scale from -75000, which keeps the line in one piece:
    // an X2 of 500 lies 75500 to the right and becomes 151000 - 75000 = 76000, where its own place
    // would have given 1000.
    for (const Case& c :
         {Case{true, -74000, -73000, -73000, -71000}, Case{true, -74000, 500, -73000, 76000},
          Case{true, 1000, 2000, 2000, 4000}, Case{false, -74000, -73000, -148000, -146000}}) {
        SCOPED_TRACE(testing::Message() << c.parked << " " << c.x1 << " " << c.x2);
        FormGeometry f;
        ControlGeometry line;
        line.kind = Line;
        line.X1 = c.x1;
        line.Y1 = 100;
        line.X2 = c.x2;
        line.Y2 = 200;
        f.controls.push_back(line);
        // No kinds are listed, since lines scale without being named.
        ScreenScaling::CappedSettings settings;
        settings.parkedControls = c.parked;
        ScreenScaling::ScaleFormToScreenCapped(f, screenOf(19200, 10800), settings);
        EXPECT_DOUBLE_EQ(f.controls[0].X1, c.expectedX1);
        EXPECT_DOUBLE_EQ(f.controls[0].X2, c.expectedX2);
        // Heights know no parking and take the plain ratio, 10800 / 7200 = 1.5.
        EXPECT_DOUBLE_EQ(f.controls[0].Y1, 150);
        EXPECT_DOUBLE_EQ(f.controls[0].Y2, 300);
    }
}

// The work area starts at the screen's corner whatever side the taskbar is on; control fonts take the
// capped width ratio of the whole screen.
TEST(ScaleFormToWorkArea, FitsTheWorkAreaShareOfTheGrid) {
    struct Case {
        ScreenTwips screen;
        double left, top, width, height, windowFont, controlFont;
    };
    // In the first case the work area is 11520 / 9600 = 1.2 times the grid, so the window is 5760
    // x 4320, centred at 2880, 2160, with a font of 8 * 5760 / 9600 = 4.8. Control fonts go by the
    // screen, 12960 / 9600 = 1.35; the second case would give 3 and is held to 1.5.
    for (const Case& c : {Case{{12960, 9720, 11520, 8640}, 2880, 2160, 5760, 4320, 4.8, 1.35},
                          Case{{28800, 21600, 28800, 20400}, 7200, 5100, 14400, 10200, 12, 1.5},
                          Case{{7680, 5760, 7680, 5280}, 1920, 1320, 3840, 2640, 3.2, 0.8}}) {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        ScreenScaling::ScaleFormToWorkArea(f, c.screen);
        expectWindow(f, c.left, c.top, c.width, c.height, c.windowFont);
        expectControls(f, design, {kBoxKinds, c.width / 4800, c.height / 3600, c.controlFont, 1});
    }
}

TEST(MapResize, FillsTheWorkAreaAtTheCorner) {
    struct Case {
        // Without it the control fonts keep their design size, while places and sizes scale all
        // the same.
        bool withControlFonts;
        ScreenTwips screen;
        double controlFont;
    };
    for (const Case& c :
         {Case{false, {28800, 21600, 28800, 20400}, 1}, Case{true, {28800, 21600, 28800, 20400}, 1.5},
          Case{true, {12960, 9720, 11520, 8640}, 1.35}}) {
        SCOPED_TRACE(testing::Message() << c.withControlFonts << " " << c.screen.width);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        ScreenScaling::MapResize(f, c.screen, c.withControlFonts);
        // The window's own font stays at 8 with or without control fonts.
        expectWindow(f, 0, 0, c.screen.workWidth, c.screen.workHeight, 8);
        // Since the window fills the work area, its controls scale by work area over the design
        // size of 4800 x 3600. Only the font ratio goes by the grid: 12960 / 9600 = 1.35, with 1.5
        // as the most.
        expectControls(f, design,
                       {kBoxKinds, c.screen.workWidth / 4800, c.screen.workHeight / 3600, c.controlFont, 1});
    }
}

TEST(ScaleFormToFullScreen, TakesTheScreenWithUncappedFonts) {
    struct Case {
        // The window's font takes the width ratio and the controls' the smaller one: 28800 x 16200
        // gives 8 * 3 = 24 and 2.25.
        double sw, sh, windowFont, controlFont;
    };
    for (const Case& c :
         {Case{28800, 16200, 24, 2.25}, Case{19200, 10800, 16, 1.5}, Case{7200, 6480, 6, 0.75}}) {
        SCOPED_TRACE(testing::Message() << c.sw << " x " << c.sh);
        const FormGeometry design = halfGridWindow();
        FormGeometry f = design;
        ScreenScaling::ScaleFormToFullScreen(f, screenOf(c.sw, c.sh));
        expectWindow(f, 0, 0, c.sw, c.sh, c.windowFont);
        // Controls scale by screen over grid, not by the window's own growth: at 19200 the window
        // becomes 4 times as wide, a control twice. Check boxes, options, frames, images and combo
        // boxes are not among the scaled kinds and stay as designed.
        expectControls(
            f, design,
            {{Label, TextBox, Button, ListBox, ListView}, c.sw / 9600, c.sh / 7200, c.controlFont, 1});
    }
}

TEST(CentreAboveMiddle, KeepsTheDesignSize) {
    const FormGeometry design = halfGridWindow();
    FormGeometry f = design;
    ScreenScaling::CentreAboveMiddle(f, screenOf(19200, 10800));
    // (19200 - 4800) / 2 = 7200 across, and (10800 - 3600) / 2 - 170 = 3430 down.
    expectWindow(f, 7200, 3430, 4800, 3600, 8);
    expectControls(f, design, {});
}

// Gives each test a fresh window whose label, list and line are registered with a TwipForm at
// known twips, together with a prompter that records failures.
class ScaledWindow : public testing::Test {
protected:
    ScaledWindow() : layout(window, 4800, 3600) {
        label = new QLabel("Call", &window);
        list = new QTreeWidget(&window);
        list->setColumnCount(3);
        // A stretched last column would take the room left over instead of the width set for it.
        list->header()->setStretchLastSection(false);
        line = new LineWidget(&window);
        layout.place(label, Label, 300, 600, 1200, 300);
        // place() gives access to the stored geometry, so the column widths can be filled in
        // there.
        layout.place(list, ListView, 150, 1050, 3000, 1500).ColumnWidths = {600, 900, 1500};
        layout.placeLine(line, 150, 300, 2400, 300);
    }

    // Declared before the layout, which is constructed with it; the label, list and line are its
    // children and are deleted with it.
    QWidget window;
    TwipForm layout;
    QLabel* label;
    QTreeWidget* list;
    LineWidget* line;
    ScriptedPrompter prompter;
};

TEST_F(ScaledWindow, AppliesThePixelGeometryFontsAndColumns) {
    ScreenScaling::ScaleFormToSize(layout, 19200, 10800, 9600, 7200, false, 1, "Arial", prompter);
    EXPECT_TRUE(prompter.shown.empty());
    // In twips the window is 9600 x 5400 at 4800, 2700; divided by 15 that is 640 x 360 pixels at
    // 320, 180.
    EXPECT_EQ(window.geometry(), QRect(320, 180, 640, 360));
    // Across at ratio 2 and down at 1.5: 300 * 2 / 15 = 40 and 600 * 1.5 / 15 = 60, with the size
    // worked out likewise.
    EXPECT_EQ(label->geometry(), QRect(40, 60, 160, 30));
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(label)}) {
        // Both fonts start at 8.25 points and take the smaller ratio, 1.5.
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25 * 1.5);
        EXPECT_EQ(w->font().family(), "Arial");
    }
    // Here the columns follow the width ratio: 600 * 2 / 15 = 80.
    EXPECT_EQ(list->header()->sectionSize(0), 80);
    EXPECT_EQ(list->header()->sectionSize(1), 120);
    EXPECT_EQ(list->header()->sectionSize(2), 200);
    EXPECT_EQ(line->from(), QPoint(20, 30));
    EXPECT_EQ(line->to(), QPoint(320, 30));
}

TEST_F(ScaledWindow, FailureIsShownUnderFormResizeError) {
    ScreenScaling::ScaleFormToSize(layout, 19200, 10800, 0, 7200, false, 1, "Arial", prompter);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Message);
    EXPECT_EQ(prompter.shown[0].title, "Form Resize Error");
    EXPECT_EQ(prompter.shown[0].text, "Division by zero");
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
    // Still the design size, 4800 / 15 by 3600 / 15, as the failed scaling must not resize the
    // window.
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_NE(label->font().family(), "Arial");
}

TEST_F(ScaledWindow, ScaleFormToScreenGivesAHalfGridWindowHalfTheScreen) {
    // Taken from the screen of the run, so the expected size follows whatever display is
    // configured.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ScreenScaling::ScaleFormToScreen(layout, prompter);
    EXPECT_TRUE(prompter.shown.empty());
    // An odd screen size has no whole half, so one pixel either way is allowed.
    EXPECT_NEAR(window.width(), screen.width() / 2.0, 1);
    EXPECT_NEAR(window.height(), screen.height() / 2.0, 1);
}
