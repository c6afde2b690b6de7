#pragma once

#include <vector>

#include "platform/Status.h"
#include "platform/TwipForm.h"

class Prompter;

// Fitting windows to the display as they load. The routines work on the twip geometry alone, so the
// arithmetic is tested without widgets; the TwipForm overloads apply the result and report failures
// the way each routine's callers expect.
namespace ScreenScaling {

// ScaleFormToScreen: size times screen over grid, centred 170 twips above the middle, control fonts times
// the smaller ratio, the window's own font times the height ratio, list-view columns times the width ratio.
Status ScaleFormToScreen(FormGeometry& form, const ScreenTwips& screen);
// ScaleFormToSize: to a target size (exactSize) or by target over design; controls follow the change of
// the client area. An empty font name keeps every font name. Fails on a zero design or client size.
Status ScaleFormToSize(FormGeometry& form, double targetWidth, double targetHeight, double designWidth,
                       double designHeight, bool exactSize, double fontFactor, const QString& fontName);

// Settings of the windows that scale themselves to the screen with capped control fonts.
enum class TopPlacement { Centred, Quarter, Fixed };
enum class WindowFontRatio { WidthRatio, NewWidthOverGrid };
enum class ControlFontRatio { Capped, SmallerRatio };
struct CappedSettings {
    std::vector<ControlKind> kinds;  // the control kinds scaled (lines are always scaled)
    TopPlacement top = TopPlacement::Centred;
    double fixedTop = 0;
    WindowFontRatio windowFont = WindowFontRatio::NewWidthOverGrid;
    ControlFontRatio controlFonts = ControlFontRatio::Capped;
    bool fontStepFirst = false;   // the font is scaled before the geometry
    bool parkedControls = false;  // controls parked 75000 twips to the left stay parked
};
void ScaleFormToScreenCapped(FormGeometry& form, const ScreenTwips& screen, const CappedSettings& settings);

// ScaleFormToWorkArea: the window to the work area's share of the grid, centred on the work area; every
// control by new size over old, control fonts times the capped width ratio of the screen.
void ScaleFormToWorkArea(FormGeometry& form, const ScreenTwips& screen);
// MapResize: the window fills the work area at 0, 0; controls follow; fonts unchanged unless
// withControlFonts (the band plan window), which scales control fonts by the capped width ratio.
void MapResize(FormGeometry& form, const ScreenTwips& screen, bool withControlFonts);
// The main window's full-screen pattern.
void ScaleFormToFullScreen(FormGeometry& form, const ScreenTwips& screen);
// The logo window: design size, centred 170 twips above the middle.
void CentreAboveMiddle(FormGeometry& form, const ScreenTwips& screen);

// Window-level forms: scale, apply, and for the two shared routines show a failure under
// "Form Resize Error".
void ScaleFormToScreen(TwipForm& window, Prompter& prompter);
void ScaleFormToSize(TwipForm& window, double targetWidth, double targetHeight, double designWidth,
                     double designHeight, bool exactSize, double fontFactor, const QString& fontName,
                     Prompter& prompter);

}  // namespace ScreenScaling
