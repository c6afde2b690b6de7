/*
 * Checks what happens to a full-screen main window when the size percentage from the preferences
 * is applied. Each case builds a FullScreen, which scales the form to the screen and keeps a copy
 * of that geometry, then stores a percentage, calls FormSizeScale and compares the live geometry
 * with the copy. The percentage has to be set before the call, which takes it from the
 * preferences.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "logging/StationPreferences.h"
#include "platform/ScreenScaling.h"
#include "shell/MainWindow.h"
#include "support/TestApp.h"

namespace {

// A main window in its full-screen layout, as the start-up leaves it before the size options apply.
struct FullScreen {
    TestApp t;
    App& app = *t.app;
    MainWindow form{app};
    // Held by value, so the scaling done later in a test changes the live geometry and leaves this
    // copy alone.
    FormGeometry full;

    FullScreen() {
        ScreenScaling::ScaleFormToFullScreen(form.layout().form(), form.layout().screen());
        // Known widths are put in before the copy is taken, so the tests can name exact results:
        // at 80 percent, 890 becomes 712 and 1040 becomes 832.
        form.layout().geometryOf(form.contactList().contacts).ColumnWidths = {570, 890};
        form.layout().geometryOf(form.spotArea().spotList).ColumnWidths = {1040, 880};
        full = form.layout().form();
    }
    const ControlGeometry& now(const QWidget* control) { return form.layout().geometryOf(control); }
    const ControlGeometry& before(const QWidget* control) {
        const FormGeometry& current = form.layout().form();
        // The control's offset in the live array is its index in the copy. This needs now() to
        // return a reference into that same array, and the order of controls to stay as it was
        // when the copy was made.
        return full.controls[size_t(&now(control) - current.controls.data())];
    }
};

}  // namespace

TEST(FormSize, ABelowFullShareShrinksWindowControlsFontsAndColumnsByOneFactor) {
    FullScreen f;
    f.app.prefs.FormSizePercent = 80;
    f.form.sizeOptions().FormSizeScale();
    const FormGeometry& w = f.form.layout().form();
    const ScreenTwips screen = f.form.layout().screen();
    EXPECT_DOUBLE_EQ(w.Width, 0.8 * screen.width);
    EXPECT_DOUBLE_EQ(w.Height, 0.8 * screen.height);
    // The window stays centred: at 80 percent, a tenth of the screen is left free on either side.
    EXPECT_DOUBLE_EQ(w.Left, (screen.width - w.Width) / 2);
    EXPECT_DOUBLE_EQ(w.Top, (screen.height - w.Height) / 2);
    EXPECT_DOUBLE_EQ(w.FontSize, 0.8 * f.full.FontSize);
    for (const QWidget* c : std::initializer_list<const QWidget*>{
             f.form.entryLine().callSign, f.form.entryLine().clearButton, f.form.entryLine().statusLine,
             f.form.contactList().contacts}) {
        EXPECT_DOUBLE_EQ(f.now(c).Width, 0.8 * f.before(c).Width) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).Left, 0.8 * f.before(c).Left) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).Top, 0.8 * f.before(c).Top) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).FontSize, 0.8 * f.before(c).FontSize) << c->objectName().toStdString();
    }
    EXPECT_DOUBLE_EQ(f.now(f.form.contactList().contacts).ColumnWidths[1], 0.8 * 890);
    EXPECT_DOUBLE_EQ(f.now(f.form.spotArea().spotList).ColumnWidths[0], 0.8 * 1040);
    // The expected height is taken from the scaled layout, as the distance from the top of the
    // first band list down to the caption, and not as 0.8 of the earlier height.
    const double listHeight =
        f.now(f.form.scorePanel().bandListsCaption).Top - f.now(f.form.scorePanel().bandCountries[0]).Top;
    for (QListWidget* list : f.form.scorePanel().bandCountries)
        EXPECT_DOUBLE_EQ(f.now(list).Height, listHeight);
}

TEST(FormSize, AShareTheMenuWouldRefuseStartsAtFullSize) {
    for (int damaged : {0, 5, 29}) {
        FullScreen f;
        f.app.prefs.FormSizePercent = quint8(damaged);
        f.form.sizeOptions().FormSizeScale();
        EXPECT_EQ(f.app.prefs.FormSizePercent, 100) << damaged;
        EXPECT_DOUBLE_EQ(f.form.layout().form().Width, f.full.Width) << damaged;
        EXPECT_DOUBLE_EQ(f.now(f.form.entryLine().callSign).Width,
                         f.before(f.form.entryLine().callSign).Width)
            << damaged;
        // Reading the file back shows that the corrected 100 was also stored on disk, not just
        // changed in memory.
        StationPreferences saved;
        ASSERT_TRUE(readStationPreferences(f.t.work("TarnelPrf.txt"), saved));
        EXPECT_EQ(saved.FormSizePercent, 100) << damaged;
    }
}
