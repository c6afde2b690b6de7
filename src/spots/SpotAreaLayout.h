#pragma once

#include "platform/TwipForm.h"

// Where the main window's spot area goes once room has been made for it under the log. All in twips on
// the window's client area.

// The gap between the band map's axis and the labels above and under it, a share of the window's outer
// height.
inline constexpr double kAxisGapShare = 0.004;

// The bottom edge of the lowest label, text box, button, list box or list view of the window, hidden ones
// included: the spot area goes below it.
double lowestControlBottom(const FormGeometry& form);

struct SpotAreaRoom {
    double lowestBottom = 0;  // of the window's controls, once the room is made
    double innerHeight = 0;   // the client area's height
    double outerWidth = 0, outerHeight = 0;
    // The area never reaches above this (the bottom of the entry line and its status lines), however
    // little room the window has.
    double topLimit = 0;
    // The band map's labels: the spot labels stand above its axis, the scale labels under it.
    double spotLabelWidth = 0, spotLabelHeight = 0, scaleLabelHeight = 0;
};

struct SpotAreaPlace {
    double left = 0, top = 0, width = 0, height = 0;
    double axisX1 = 0, axisX2 = 0, axisY = 0;  // the band map's axis across the middle
    double scaleTop = 0;                       // the scale labels, just under the axis
};

// The strip from the lowest control to the bottom of the client area, 1 % of the window's width in from
// the left and 97 % of it wide. When that strip is too low for the band map's labels (a small screen, a
// tall menu bar) the area rises to fit them, over the lowest controls but never above the top limit; its
// height is never negative. The axis stops half a spot label short of either side.
SpotAreaPlace spotAreaPlace(const SpotAreaRoom& room);
