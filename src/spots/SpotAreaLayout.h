#pragma once

#include "platform/TwipForm.h"

// Where the main window's spot area goes once room has been made for it under the log. All in twips on
// the window's client area.

// The gap between the band map's axis and the labels above and under it, a share of the window's outer
// height.
inline constexpr double kAxisGapShare = 0.004;
// Every control's height and top are shrunk by this much to make the room, and grown by the other to give
// it back (0.9 x 1.1111111 comes back to within rounding).
inline constexpr double kRoomFactor = 0.9;
inline constexpr double kGrowBack = 1.1111111;

// The bottom edge of the lowest label, text box, button, list box or list view of the window, hidden ones
// included: the spot area goes below it.
double lowestControlBottom(const FormGeometry& form);

// The spot list as its style draws it, each a whole number of pixels: its frame on either side, its
// header, a scroll bar's breadth, its columns side by side and one row.
struct SpotListMeasures {
    double frame = 0, header = 0, scrollBar = 0, columns = 0, row = 0;
};

struct SpotAreaRoom {
    // Of the window's controls: as they stand for roomFactor, once the room is made for spotAreaPlace.
    double lowestBottom = 0;
    double innerHeight = 0;  // the client area's height
    double outerWidth = 0, outerHeight = 0;
    // The area never reaches above this (the bottom of the entry line and its status lines), however
    // little room the window has.
    double topLimit = 0;
    // The band map's labels: the spot labels stand above its axis, the scale labels under it.
    double spotLabelWidth = 0, spotLabelHeight = 0, scaleLabelHeight = 0;
    // Without them the area fills the strip under the log.
    SpotListMeasures list;
};

struct SpotAreaPlace {
    double left = 0, top = 0, width = 0, height = 0;
    double axisX1 = 0, axisX2 = 0, axisY = 0;  // the band map's axis across the middle
    double scaleTop = 0;                       // the scale labels, just under the axis
};

// The share of every control's height and top that makes the room, the log's controls standing as in
// `room`: 0.9, or less where the strip that leaves is too low for the spot list's header and two whole
// rows or for the band map's labels (a small form size, a tall menu bar).
double roomFactor(const SpotAreaRoom& room);
// What gives that room back.
double growBackFactor(double roomFactor);

// The strip from the lowest control to the bottom of the client area, 1 % of the window's width in from
// the left and 97 % of it wide. With the spot list's measures the area holds the list's whole rows: it
// keeps to the bottom of the window, at least a pixel below the lowest control, and what the strip holds
// beyond the rows stays free above it. When the strip is too low for the band map's labels the area rises
// to fit them, over the lowest controls but never above the top limit; its height is never negative. The
// axis stops half a spot label short of either side.
SpotAreaPlace spotAreaPlace(const SpotAreaRoom& room);
