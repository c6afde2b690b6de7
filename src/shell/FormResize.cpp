/*
 * Answers the scaling calls without computing any geometry: the functions that return a Status
 * report success, the other geometry functions do nothing, and the two that take a TwipForm just
 * apply its present layout. Sizes, settings and the Prompter go unused.
 */
#include "shell/FormResize.h"

#include "platform/Prompter.h"

// Placeholder until the scaling routines land.
namespace FormResize {
Status ScaleFormToScreen(FormGeometry&, const ScreenTwips&) { return Status::ok(); }
Status ScaleFormToSize(FormGeometry&, double, double, double, double, bool, double, const QString&) { return Status::ok(); }
void ScaleFormToScreenCapped(FormGeometry&, const ScreenTwips&, const CappedSettings&) {}
void ScaleFormToWorkArea(FormGeometry&, const ScreenTwips&) {}
void MapResize(FormGeometry&, const ScreenTwips&, bool) {}
void ScaleFormToFullScreen(FormGeometry&, const ScreenTwips&) {}
void CentreAboveMiddle(FormGeometry&, const ScreenTwips&) {}
void ScaleFormToScreen(TwipForm& window, Prompter&) { window.apply(); }
void ScaleFormToSize(TwipForm& window, double, double, double, double, bool, double, const QString&, Prompter&) { window.apply(); }
}  // namespace FormResize
