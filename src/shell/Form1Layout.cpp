// The main window's size options and the fitting of its band lists.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "logging/Form1.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace {

// The share of the screen the menu accepts; the window is unusable below it.
constexpr int kMinFormSize = 30;
constexpr int kFullSize = 100;

// The answer kept within the accepted shares, a fraction rounded to the nearest whole number (a half to
// the even neighbour).
quint8 formSizeFromAnswer(double answer) {
    // The clamp comes before the narrowing, so an answer beyond a quint8 cannot wrap: 300 gives
    // 100 and -5 gives 30. By the even rule 92.5 gives 92 and 93.5 gives 94.
    const double share = std::clamp(answer, double(kMinFormSize), double(kFullSize));
    return quint8(std::nearbyint(share));
}

}  // namespace

// The lists reach from the top of List1 down to the top of Label10. Both tops have to be scaled
// before this runs, and the call also applies the whole layout.
void Form1::SizeBandLists() {
    const double height = layout_.geometryOf(Label10).Top - layout_.geometryOf(List1).Top;
    for (QListWidget* list : bandLists()) layout_.geometryOf(list).Height = height;
    layout_.apply();
}

void Form1::TaskbarResize() {
    const StationPreferences& prefs = app_.prefs;
    // Set before the size check, so the menu shows the stored option even when the window is not
    // resized.
    mnuTaskbar->setChecked(prefs.TaskbarOption != 0);
    if (prefs.FormSizePercent != 100) return;

    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    // The old size is kept before it is overwritten, since the controls are scaled by new over
    // old. That lets the method run again on each switch: 12000 to 11400 scales by 0.95, and the
    // way back by 12000 / 11400. A zero size would be a divisor below, hence the return.
    const double h0 = form.Height, w0 = form.Width;
    if (h0 <= 0 || w0 <= 0) return;
    form.Width = prefs.TaskbarOption == 1 ? screen.workWidth : screen.width;
    form.Height = prefs.TaskbarOption == 1 ? screen.workHeight : screen.height;
    form.Left = 0;
    form.Top = 0;
    const double rw = form.Width / w0, rh = form.Height / h0;
    for (ControlGeometry& c : form.controls) {
        c.Height *= rh;
        c.Left *= rw;
        c.Top *= rh;
        c.Width *= rw;
        // A line also carries two end points; X follows the width ratio and Y the height ratio.
        if (c.kind == ControlKind::Line) {
            c.X1 *= rw;
            c.X2 *= rw;
            c.Y1 *= rh;
            c.Y2 *= rh;
        }
    }
    // Has to precede SizeBandLists(), whose apply() is the only one this method relies on.
    for (double& w : layout_.geometryOf(txtDX).ColumnWidths) w *= rw;
    SizeBandLists();
}

void Form1::FormSizeScale() {
    // Only a damaged preferences file holds a share the menu would not take: the next start uses the full
    // size rather than a window too small to see.
    if (app_.prefs.FormSizePercent < kMinFormSize) {
        app_.prefs.FormSizePercent = kFullSize;
        if (Status s = SavePref(); !s)
            app_.prompter().message(QStringLiteral("The form size could not be saved.  ") + s.description(),
                                    QStringLiteral("Unable to save preferences."));
        return;
    }
    // 90 gives p = 0.9: the form takes nine tenths of the screen's width and height, with a
    // twentieth left on each side. The form is computed from the screen but the controls are
    // multiplied, so they have to be laid out for the full screen beforehand, and a second call
    // would shrink them again, to 0.81.
    const double p = app_.prefs.FormSizePercent / 100.0;
    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    // Hides the window while it is rearranged; nothing in this method shows it again.
    hide();
    form.Width = p * screen.width;
    form.Height = p * screen.height;
    form.Left = (screen.width - form.Width) / 2;
    form.Top = (screen.height - form.Height) / 2;
    form.FontSize *= p;
    for (ControlGeometry& c : form.controls) {
        switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Button:
            case ControlKind::ListBox:
            case ControlKind::ListView:
                c.FontSize *= p;
                c.Height *= p;
                c.Left *= p;
                c.Top *= p;
                c.Width *= p;
                break;
            case ControlKind::Line:
                c.X1 *= p;
                c.X2 *= p;
                c.Y1 *= p;
                c.Y2 *= p;
                break;
            default:
                break;
        }
    }
    SizeBandLists();
    for (QTreeWidget* list : {ListView1, txtDX})
        for (double& w : layout_.geometryOf(list).ColumnWidths) w *= p;
    // SizeBandLists() applied the layout before the column widths changed, so it is applied once
    // more.
    layout_.apply();
}

// A new form size takes effect at the next start; the layout is left as it is.
void Form1::mnuFormSize_Click() {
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
    // Out-of-range answers are not refused but pulled to the nearest limit. The value stays in
    // memory even if saving fails below.
    app_.prefs.FormSizePercent = formSizeFromAnswer(*value);
    prompter.message(
        QStringLiteral("This program must be closed and restarted for this setting to take effect."),
        QStringLiteral("For this setting to take effect please restart this program."));
    if (Status s = SavePref(); !s)
        prompter.message(QStringLiteral("The form size could not be saved.  ") + s.description(),
                         QStringLiteral("Unable to save preferences."));
}

void Form1::mnuTaskbar_Click() {
    StationPreferences& prefs = app_.prefs;
    if (prefs.FormSizePercent != kFullSize) {
        app_.prompter().message(
            QStringLiteral("The form size must be set to 100% to use the taskbar display option."),
            QStringLiteral("Please set your form size to 100% to use this option."));
        return;
    }
    prefs.TaskbarOption = prefs.TaskbarOption == 0 ? 1 : 0;
    if (Status s = SavePref(); !s)
        app_.prompter().message(QStringLiteral("The taskbar option could not be saved.  ") + s.description(),
                                QStringLiteral("Unable to save preferences."));
    // Unlike the form size, the option takes effect at once, whether or not it could be saved.
    TaskbarResize();
}
