/*
 * Resizes the main window by multiplying the positions and sizes held in the shared TwipForm
 * layout, and answers the two menu items that control this. FormSizeScale works from the stored
 * percentage, while TaskbarResize acts only at 100% and works from the ratio of new to old form
 * size. The factors apply to whatever geometry is current, so each call builds on the result of
 * the one before. A new percentage is merely stored here, whereas a taskbar choice is stored and
 * carried out at once.
 */
#include "shell/WindowSizeOptions.h"

#include <QAction>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "logging/ContactList.h"
#include "logging/ScorePanel.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/TwipForm.h"
#include "spots/SpotArea.h"

namespace {

// The share of the screen the menu accepts; the window is unusable below it.
constexpr int kMinFormSize = 30;
constexpr int kFullSize = 100;

// The answer kept within the accepted shares, a fraction rounded to the nearest whole number (a half to
// the even neighbour).
quint8 formSizeFromAnswer(double answer) {
    // Clamping comes first, so the rounded result lies between 30 and 100 and fits a quint8: 12
    // gives 30, 250 gives 100, 92.5 gives 92 and 93.5 gives 94.
    const double share = std::clamp(answer, double(kMinFormSize), double(kFullSize));
    return quint8(std::nearbyint(share));
}

// Only the kinds of control that scale with the window; the others keep their design size.
bool scalesWithWindow(ControlKind kind) {
    using enum ControlKind;
    return kind == Label || kind == TextBox || kind == Button || kind == ListBox || kind == ListView;
}

// A line is described by its two end points, not by Left and Width, so it needs its own branch;
// kinds in neither branch are left alone.
void scaleAcross(ControlGeometry& c, double factor) {
    if (scalesWithWindow(c.kind)) {
        // The font follows this factor alone. FormSizeScale calls scaleDown on the same control as
        // well, and a second multiplication there would shrink the text twice.
        c.FontSize *= factor;
        c.Left *= factor;
        c.Width *= factor;
    } else if (c.kind == ControlKind::Line) {
        c.X1 *= factor;
        c.X2 *= factor;
    }
}

void scaleDown(ControlGeometry& c, double factor) {
    if (scalesWithWindow(c.kind)) {
        c.Top *= factor;
        c.Height *= factor;
    } else if (c.kind == ControlKind::Line) {
        c.Y1 *= factor;
        c.Y2 *= factor;
    }
}

}  // namespace

WindowSizeOptions::WindowSizeOptions(App& app, QWidget& window, TwipForm& layout, ScorePanel& scorePanel,
                                     ContactList& contactList, SpotArea& spotArea)
    : app_(app),
      window_(window),
      layout_(layout),
      scorePanel_(scorePanel),
      contactList_(contactList),
      spotArea_(spotArea) {
    formSizeAction = new QAction(QStringLiteral("&Form Size"), &window);
    formSizeAction->setObjectName(QStringLiteral("mnuFormSize"));
    taskbarAction = new QAction(QStringLiteral("&Taskbar"), &window);
    taskbarAction->setObjectName(QStringLiteral("mnuTaskbar"));
    taskbarAction->setCheckable(true);
    connect(formSizeAction, &QAction::triggered, this, [this] { askFormSize(); });
    // The item ticks itself when chosen; the handler decides the mark from the state before.
    connect(taskbarAction, &QAction::triggered, this, [this](bool checked) {
        // setChecked emits no triggered signal, so this does not call the handler again. If
        // toggleTaskbar refuses the choice, the mark simply stays as it was.
        taskbarAction->setChecked(!checked);
        toggleTaskbar();
    });
}

void WindowSizeOptions::TaskbarResize() {
    const StationPreferences& prefs = app_.prefs;
    // The mark is set before the size test, so the menu shows the stored option even when the
    // window is not resized.
    taskbarAction->setChecked(prefs.TaskbarOption);
    if (prefs.FormSizePercent != kFullSize) return;

    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    // The old size is kept before it is overwritten because the ratios below divide by it; a zero
    // or negative size ends the method.
    const double h0 = form.Height, w0 = form.Width;
    if (h0 <= 0 || w0 <= 0) return;
    form.Width = prefs.TaskbarOption ? screen.workWidth : screen.width;
    form.Height = prefs.TaskbarOption ? screen.workHeight : screen.height;
    form.Left = 0;
    form.Top = 0;
    // A form going from 15360 to 14880 high gives rh = 0.96875, which moves a control from Top
    // 3200 to 3100. Switching back uses the inverse ratio.
    const double rw = form.Width / w0, rh = form.Height / h0;
    // Unlike FormSizeScale, this moves controls of all kinds and leaves the fonts as they are.
    for (ControlGeometry& c : form.controls) {
        c.Height *= rh;
        c.Left *= rw;
        c.Top *= rh;
        c.Width *= rw;
        if (c.kind == ControlKind::Line) {
            c.X1 *= rw;
            c.X2 *= rw;
            c.Y1 *= rh;
            c.Y2 *= rh;
        }
    }
    // Column widths are stored apart from the list's own width and have to be scaled separately to
    // keep their share of it.
    for (double& w : layout_.geometryOf(spotArea_.spotList).ColumnWidths) w *= rw;
    scorePanel_.SizeBandLists();
}

void WindowSizeOptions::FormSizeScale() {
    // Only a damaged preferences file holds a share the menu would not take: the next start uses the full
    // size rather than a window too small to see.
    if (app_.prefs.FormSizePercent < kMinFormSize) {
        app_.prefs.FormSizePercent = kFullSize;
        app_.savePrefOrSay(QStringLiteral("form size"));
        return;
    }
    const double p = app_.prefs.FormSizePercent / 100.0;
    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    // This method does not show the window again; that is left to whoever calls it.
    window_.hide();
    form.Width = p * screen.width;
    form.Height = p * screen.height;
    // Half of what is left over goes on each side: at 90% of a screen 20000 wide, the form is
    // 18000 wide and starts at 1000.
    form.Left = (screen.width - form.Width) / 2;
    form.Top = (screen.height - form.Height) / 2;
    form.FontSize *= p;
    for (ControlGeometry& c : form.controls) {
        scaleAcross(c, p);
        scaleDown(c, p);
    }
    scorePanel_.SizeBandLists();
    for (QTreeWidget* list : {contactList_.contacts, spotArea_.spotList})
        for (double& w : layout_.geometryOf(list).ColumnWidths) w *= p;
    layout_.apply();
}

// Factors accumulate, so each shrinking call needs one matching call to undo it: 4000 becomes 3600
// with 0.9 and returns to about 4000 with 1.1111111, but two calls with 0.9 leave 3240.
void WindowSizeOptions::makeRoom(double factor) {
    for (ControlGeometry& c : layout_.form().controls) scaleDown(c, factor);
    scorePanel_.SizeBandLists();
}

// A new form size takes effect at the next start; the layout is left as it is.
void WindowSizeOptions::askFormSize() {
    Prompter& prompter = app_.prompter();
    const QString answer = prompter.input(
        QStringLiteral(
            "Enter the % of the screen you would like the form to cover.  Try between 90 and 100 for best "
            "results.  Values below 75 do not display well."),
        QStringLiteral("Please enter screen percentage."), QString::number(app_.prefs.FormSizePercent));
    const std::optional<double> value = toNumber(answer);
    if (!value) {
        prompter.message(QStringLiteral("Please enter only numeric values."),
                         QStringLiteral("Numeric Values Required"));
        return;
    }
    // A number outside the accepted range is corrected without a further question, so an answer of
    // 12 is stored as 30.
    app_.prefs.FormSizePercent = formSizeFromAnswer(*value);
    prompter.message(
        QStringLiteral("This program must be closed and restarted for this setting to take effect."),
        QStringLiteral("For this setting to take effect please restart this program."));
    app_.savePrefOrSay(QStringLiteral("form size"));
}

void WindowSizeOptions::toggleTaskbar() {
    StationPreferences& prefs = app_.prefs;
    // Below full size TaskbarResize would return without resizing, so the option is refused before
    // the preference changes.
    if (prefs.FormSizePercent != kFullSize) {
        app_.prompter().message(
            QStringLiteral("The form size must be set to 100% to use the taskbar display option."),
            QStringLiteral("Please set your form size to 100% to use this option."));
        return;
    }
    // The flip has to precede TaskbarResize, which reads the preference for both the menu mark and
    // the target size.
    prefs.TaskbarOption = !prefs.TaskbarOption;
    app_.savePrefOrSay(QStringLiteral("taskbar option"));
    TaskbarResize();
}
