/*
 * Rescales the stored geometry and fonts of a window and its controls in place, to fit a screen, a
 * work area or a given size. The scaling routines set the form's new size and position first, then
 * work out ratios and carry them over to the controls. As new numbers replace old ones, an old
 * size that is needed later has to be saved first, and scaling a form twice multiplies its fonts
 * twice. The overloads taking a TwipForm run the arithmetic, apply the result to the window and
 * hand the status to the prompter.
 */
#include "platform/ScreenScaling.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/Prompter.h"

namespace ScreenScaling {

namespace {

constexpr double kAboveCentre = 170;  // windows sit this far above the true centre
constexpr double kParkOffset = 75000;
// Limits growth alone: a ratio of 2 becomes 1.5, while 0.8 stays 0.8.
constexpr double kControlFontCap = 1.5;

bool isOneOf(ControlKind kind, std::initializer_list<ControlKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Text scaled by the smaller ratio does not outgrow its box in either direction: with 1.5 across
// and 1.2 down, fonts grow by 1.2.
double smallerRatio(double rw, double rh) {
    return rw > rh ? rh : rw;
}
double cappedRatio(double rw) {
    return rw > kControlFontCap ? kControlFontCap : rw;
}

void scaleBox(ControlGeometry& c, double rx, double ry) {
    c.Height *= ry;
    c.Left *= rx;
    c.Top *= ry;
    c.Width *= rx;
}

void scaleLine(ControlGeometry& c, double rx, double ry) {
    c.X1 *= rx;
    c.X2 *= rx;
    c.Y1 *= ry;
    c.Y2 *= ry;
}

void scaleFont(ControlGeometry& c, double factor) {
    if (c.hasFont()) c.FontSize *= factor;
}

Status divisionByZero() {
    return Status::failed(QStringLiteral("Division by zero"));
}

// value × newSize ÷ oldSize. With an old size of 0 the step fails, and these ways skip a failing step.
void follow(double& value, double newSize, double oldSize) {
    if (oldSize != 0) value = value * newSize / oldSize;
}

// The work-area and fill ways: every control follows the window from its old outer size to its new one.
void followWindow(FormGeometry& form, double w0, double h0, std::optional<double> controlFont) {
    // The form already holds its new size here, so callers save w0 and h0 before changing it. When
    // the width goes from 4000 to 6000, a Left of 200 becomes 300.
    for (ControlGeometry& c : form.controls) {
        if (c.kind == ControlKind::Line) {
            follow(c.X1, form.Width, w0);
            follow(c.X2, form.Width, w0);
            follow(c.Y1, form.Height, h0);
            follow(c.Y2, form.Height, h0);
            // A line is placed by its end points, so the box and font steps below are passed over.
            continue;
        }
        follow(c.Height, form.Height, h0);
        follow(c.Left, form.Width, w0);
        follow(c.Top, form.Height, h0);
        follow(c.Width, form.Width, w0);
        if (controlFont) scaleFont(c, *controlFont);
    }
}

void report(const Status& status, Prompter& prompter) {
    if (!status) prompter.message(status.description(), QStringLiteral("Form Resize Error"), MsgButtons::Ok);
}

}  // namespace

// Returns ok on every path; the status is there so that the window overload can report it as the
// one for ScaleFormToSize does.
Status ScaleFormToScreen(FormGeometry& form, const ScreenTwips& screen) {
    const double rw = screen.width / kGridWidth;
    const double rh = screen.height / kGridHeight;
    form.Width = form.Width / kGridWidth * screen.width;
    form.Height = form.Height / kGridHeight * screen.height;
    // Centring needs the size just set, so it has to follow the two lines above.
    form.Left = (screen.width - form.Width) / 2;
    form.Top = (screen.height - form.Height) / 2 - kAboveCentre;
    form.FontSize *= rh;
    const double fontRatio = smallerRatio(rw, rh);
    using enum ControlKind;
    for (ControlGeometry& c : form.controls) {
        if (isOneOf(c.kind, {Label, TextBox, Button, CheckBox, Option, Frame, ListBox, ListView, Image})) {
            scaleBox(c, rw, rh);
            scaleFont(c, fontRatio);
        }
        if (c.kind == Line) scaleLine(c, rw, rh);
        // Column widths are held apart from the control's box, so scaleBox does not reach them.
        if (c.kind == ListView) {
            for (double& w : c.ColumnWidths) w *= rw;
        }
    }
    return Status::ok();
}

// A failure undoes nothing: what was changed before the zero was met stays in the form, while the
// controls are still untouched.
Status ScaleFormToSize(FormGeometry& form, double targetWidth, double targetHeight, double designWidth,
                       double designHeight, bool exactSize, double fontFactor, const QString& fontName) {
    const double cw0 = form.Width;
    const double ch0 = form.Height;
    if (exactSize) {
        form.Width = targetWidth;
        form.Height = targetHeight;
    } else {
        if (designWidth == 0) return divisionByZero();
        // A window 6000 wide, designed for 12000 and fitted to 16000, becomes 8000.
        form.Width = form.Width / designWidth * targetWidth;
        if (designHeight == 0) return divisionByZero();
        form.Height = form.Height / designHeight * targetHeight;
    }
    form.Left = (targetWidth - form.Width) / 2;
    form.Top = (targetHeight - form.Height) / 2;

    // These are the sizes the controls were laid out for and the divisors of the ratios below. A
    // zero is met only here, when the window already has its new size and place.
    if (cw0 == 0 || ch0 == 0) return divisionByZero();
    const double rx = form.Width / cw0;
    const double ry = form.Height / ch0;
    // The smaller ratio drives the fonts. If the height doubles and the width grows by 1.5, r is
    // 1.5, and a fontFactor of 0.5 gives 1 + 0.5 * 0.5 = 1.25. When the height does not grow,
    // fontFactor plays no part.
    const double r = ry < rx ? ry : rx;
    // A growing window may take only part of the growth into its fonts.
    const double fontRatio = form.Height > ch0 ? 1 + (r - 1) * fontFactor : r;
    if (!fontName.isEmpty()) form.FontName = fontName;
    form.FontSize *= fontRatio;

    using enum ControlKind;
    for (ControlGeometry& c : form.controls) {
        if (isOneOf(c.kind,
                    {Label, TextBox, Button, CheckBox, Option, Frame, ListBox, ListView, Image, ComboBox})) {
            scaleBox(c, rx, ry);
            if (c.hasFont()) {
                if (!fontName.isEmpty()) c.FontName = fontName;
                c.FontSize *= fontRatio;
            }
        }
        if (c.kind == Line) scaleLine(c, rx, ry);
        if (c.kind == ListView) {
            for (double& w : c.ColumnWidths) w *= rx;
        }
    }
    return Status::ok();
}

void ScaleFormToScreenCapped(FormGeometry& form, const ScreenTwips& screen, const CappedSettings& settings) {
    const double rw = screen.width / kGridWidth;
    const double rh = screen.height / kGridHeight;
    form.Width = form.Width / kGridWidth * screen.width;
    form.Height = form.Height / kGridHeight * screen.height;
    form.Left = (screen.width - form.Width) / 2;
    // Of 4000 twips left over in height, Centred puts 2000 above the window and Quarter 1000.
    switch (settings.top) {
        case TopPlacement::Centred:
            form.Top = (screen.height - form.Height) / 2;
            break;
        case TopPlacement::Quarter:
            form.Top = (screen.height - form.Height) / 4;
            break;
        case TopPlacement::Fixed:
            form.Top = settings.fixedTop;
            break;
    }
    // The width is already the new one, so its share of the grid includes rw: a window designed at
    // half the grid's width gets 0.75 on a screen with rw 1.5, where WidthRatio would give 1.5.
    form.FontSize *= settings.windowFont == WindowFontRatio::WidthRatio ? rw : form.Width / kGridWidth;
    const double fc =
        settings.controlFonts == ControlFontRatio::Capped ? cappedRatio(rw) : smallerRatio(rw, rh);

    for (ControlGeometry& c : form.controls) {
        if (c.kind == ControlKind::Line) {
            // A line parked left of the window is scaled in place and parked again.
            const double park = settings.parkedControls && c.X1 < 0 ? kParkOffset : 0;
            // X1 alone decides, and both ends shift together so that the line keeps its shape.
            // Without the shift the parking distance would be scaled too: with rw 2, an X1 of
            // -74000 goes to 1000, 2000 and then -73000, instead of -148000.
            c.X1 += park;
            c.X2 += park;
            scaleLine(c, rw, rh);
            c.X1 -= park;
            c.X2 -= park;
            continue;
        }
        if (std::find(settings.kinds.begin(), settings.kinds.end(), c.kind) == settings.kinds.end()) continue;
        const double park = settings.parkedControls && c.Left < 0 ? kParkOffset : 0;
        // The same shift for boxes; it must be taken back after scaleBox, or the control would
        // land inside the window.
        c.Left += park;
        if (settings.fontStepFirst) scaleFont(c, fc);
        scaleBox(c, rw, rh);
        if (!settings.fontStepFirst) scaleFont(c, fc);
        c.Left -= park;
    }
}

void ScaleFormToWorkArea(FormGeometry& form, const ScreenTwips& screen) {
    const double w0 = form.Width;
    const double h0 = form.Height;
    // The window keeps its share of the grid: one designed at half the grid's width takes half the
    // work area's width.
    form.Width = screen.workWidth * w0 / kGridWidth;
    form.Height = screen.workHeight * h0 / kGridHeight;
    // Centred as if the work area began at the screen's corner, wherever the taskbar is.
    form.Left = (screen.workWidth - form.Width) / 2;
    form.Top = (screen.workHeight - form.Height) / 2;
    form.FontSize *= form.Width / kGridWidth;
    // Control fonts go by the full screen width, so a taskbar at the side does not shrink them,
    // though it does narrow the window and its own font.
    const double fc = cappedRatio(screen.width / kGridWidth);
    followWindow(form, w0, h0, fc);
}

void MapResize(FormGeometry& form, const ScreenTwips& screen, bool withControlFonts) {
    const double w0 = form.Width;
    const double h0 = form.Height;
    form.Width = screen.workWidth;
    form.Height = screen.workHeight;
    form.Left = 0;
    form.Top = 0;
    const double fc = cappedRatio(screen.width / kGridWidth);
    // An empty factor makes followWindow leave the control fonts alone. The window's own font is
    // not scaled in either case.
    followWindow(form, w0, h0, withControlFonts ? std::optional(fc) : std::nullopt);
}

void ScaleFormToFullScreen(FormGeometry& form, const ScreenTwips& screen) {
    form.Width = screen.width;
    form.Height = screen.height;
    form.Left = 0;
    form.Top = 0;
    // The ratios are taken against the grid, not the window's old size, so the controls fill the
    // window only if they were laid out for the full grid.
    const double rx = form.Width / kGridWidth;
    const double ry = form.Height / kGridHeight;
    form.FontSize *= rx;
    const double fontRatio = smallerRatio(screen.width / kGridWidth, screen.height / kGridHeight);
    using enum ControlKind;
    for (ControlGeometry& c : form.controls) {
        if (isOneOf(c.kind, {Label, TextBox, Button, ListBox, ListView})) {
            scaleBox(c, rx, ry);
            scaleFont(c, fontRatio);
        }
        if (c.kind == Line) scaleLine(c, rx, ry);
    }
}

void CentreAboveMiddle(FormGeometry& form, const ScreenTwips& screen) {
    form.Left = (screen.width - form.Width) / 2;
    form.Top = (screen.height - form.Height) / 2 - kAboveCentre;
}

void ScaleFormToScreen(TwipForm& window, Prompter& prompter) {
    const Status status = ScaleFormToScreen(window.form(), window.screen());
    window.apply();
    report(status, prompter);
}

void ScaleFormToSize(TwipForm& window, double targetWidth, double targetHeight, double designWidth,
                     double designHeight, bool exactSize, double fontFactor, const QString& fontName,
                     Prompter& prompter) {
    const Status status = ScaleFormToSize(window.form(), targetWidth, targetHeight, designWidth, designHeight,
                                          exactSize, fontFactor, fontName);
    // Applied before the status is looked at, so after a failure the window still takes on
    // whatever had been changed by then.
    window.apply();
    report(status, prompter);
}

}  // namespace ScreenScaling
