#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "logging/Form1.h"
#include "logging/StationPreferences.h"
#include "platform/ScreenScaling.h"
#include "support/TestApp.h"

namespace {

// A main window in its full-screen layout, as the start-up leaves it before the size options apply.
struct FullScreen {
    TestApp t;
    App& app = *t.app;
    Form1 form{app};
    FormGeometry full;

    FullScreen() {
        ScreenScaling::ScaleFormToFullScreen(form.layout().form(), form.layout().screen());
        form.layout().geometryOf(form.ListView1).ColumnWidths = {570, 890};
        form.layout().geometryOf(form.txtDX).ColumnWidths = {1040, 880};
        full = form.layout().form();
    }
    const ControlGeometry& now(const QWidget* control) { return form.layout().geometryOf(control); }
    const ControlGeometry& before(const QWidget* control) {
        const FormGeometry& current = form.layout().form();
        return full.controls[size_t(&now(control) - current.controls.data())];
    }
};

}  // namespace

TEST(FormSize, ABelowFullShareShrinksWindowControlsFontsAndColumnsByOneFactor) {
    FullScreen f;
    f.app.prefs.FormSizePercent = 80;
    f.form.FormSizeScale();
    const FormGeometry& w = f.form.layout().form();
    const ScreenTwips screen = f.form.layout().screen();
    EXPECT_DOUBLE_EQ(w.Width, 0.8 * screen.width);
    EXPECT_DOUBLE_EQ(w.Height, 0.8 * screen.height);
    EXPECT_DOUBLE_EQ(w.Left, (screen.width - w.Width) / 2);
    EXPECT_DOUBLE_EQ(w.Top, (screen.height - w.Height) / 2);
    EXPECT_DOUBLE_EQ(w.FontSize, 0.8 * f.full.FontSize);
    for (const QWidget* c : std::initializer_list<const QWidget*>{f.form.txtCall, f.form.cmdClear,
                                                                  f.form.lblDialog, f.form.ListView1}) {
        EXPECT_DOUBLE_EQ(f.now(c).Width, 0.8 * f.before(c).Width) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).Left, 0.8 * f.before(c).Left) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).Top, 0.8 * f.before(c).Top) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(f.now(c).FontSize, 0.8 * f.before(c).FontSize) << c->objectName().toStdString();
    }
    EXPECT_DOUBLE_EQ(f.now(f.form.ListView1).ColumnWidths[1], 0.8 * 890);
    EXPECT_DOUBLE_EQ(f.now(f.form.txtDX).ColumnWidths[0], 0.8 * 1040);
    const double listHeight = f.now(f.form.Label10).Top - f.now(f.form.List1).Top;
    for (QListWidget* list : f.form.bandLists()) EXPECT_DOUBLE_EQ(f.now(list).Height, listHeight);
}

TEST(FormSize, AShareTheMenuWouldRefuseStartsAtFullSize) {
    for (int damaged : {0, 5, 29}) {
        FullScreen f;
        f.app.prefs.FormSizePercent = quint8(damaged);
        f.form.FormSizeScale();
        EXPECT_EQ(f.app.prefs.FormSizePercent, 100) << damaged;
        EXPECT_DOUBLE_EQ(f.form.layout().form().Width, f.full.Width) << damaged;
        EXPECT_DOUBLE_EQ(f.now(f.form.txtCall).Width, f.before(f.form.txtCall).Width) << damaged;
        StationPreferences saved;
        ASSERT_TRUE(readStationPreferences(f.t.work("TarnelPrf.txt"), saved));
        EXPECT_EQ(saved.FormSizePercent, 100) << damaged;
    }
}
