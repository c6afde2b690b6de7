#include "spots/SpotAreaLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeftMargin = 0.01;
constexpr double kWidthShare = 0.97;

// The first whole pixel below `twips`, where a control whose rounded top and height end there leaves
// off at the latest.
double pixelBelow(double twips) {
    return (std::floor(twips / kTwipsPerPixel) + 1) * kTwipsPerPixel;
}

// The band map's axis with the labels above and under it.
double bandMapHeight(const SpotAreaRoom& room) {
    const double gap = kAxisGapShare * room.outerHeight;
    return 2 * (std::max(room.spotLabelHeight, room.scaleLabelHeight) + gap);
}

// The list's frame and header, and the horizontal scroll bar when its columns need one beside the
// vertical one, which a list of more spots than rows has.
double listFrameAndHeader(const SpotAreaRoom& room) {
    const SpotListMeasures& list = room.list;
    const double width = std::round(kWidthShare * room.outerWidth / kTwipsPerPixel) * kTwipsPerPixel;
    const bool horizontalBar = list.columns > width - 2 * list.frame - list.scrollBar;
    return 2 * list.frame + list.header + (horizontalBar ? list.scrollBar : 0);
}

// The lowest area of whole rows that holds two of them and the band map.
double neededHeight(const SpotAreaRoom& room) {
    const double map = bandMapHeight(room);
    if (room.list.row <= 0) return map;
    const double frameAndHeader = listFrameAndHeader(room);
    const double rows = std::max(2.0, std::ceil((map - frameAndHeader) / room.list.row));
    return frameAndHeader + rows * room.list.row;
}

}  // namespace

double lowestControlBottom(const FormGeometry& form) {
    double bottom = 0;
    for (const ControlGeometry& c : form.controls) {
        switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Button:
            case ControlKind::ListBox:
            case ControlKind::ListView:
                bottom = std::max(bottom, c.Top + c.Height);
                break;
            default:
                break;
        }
    }
    return bottom;
}

double roomFactor(const SpotAreaRoom& room) {
    if (room.lowestBottom <= 0) return kRoomFactor;
    // A pixel is kept between the log and the area.
    const double factor = (room.innerHeight - neededHeight(room) - kTwipsPerPixel) / room.lowestBottom;
    return factor > 0 ? std::min(kRoomFactor, factor) : kRoomFactor;
}

double growBackFactor(double roomFactor) {
    return roomFactor == kRoomFactor ? kGrowBack : 1 / roomFactor;
}

SpotAreaPlace spotAreaPlace(const SpotAreaRoom& room) {
    const double gap = kAxisGapShare * room.outerHeight;
    const double mapHeight = bandMapHeight(room);
    SpotAreaPlace p;
    p.top = std::min(room.lowestBottom, room.innerHeight - mapHeight);
    p.top = std::max(p.top, room.topLimit);
    p.height = std::max(0.0, room.innerHeight - p.top);
    if (room.list.row > 0) {
        const double frameAndHeader = listFrameAndHeader(room);
        const double rows =
            std::floor((room.innerHeight - pixelBelow(room.lowestBottom) - frameAndHeader) / room.list.row);
        const double height = frameAndHeader + rows * room.list.row;
        if (rows >= 1 && height >= mapHeight) {
            p.height = height;
            p.top = room.innerHeight - height;
        }
    }
    p.left = kLeftMargin * room.outerWidth;
    p.width = kWidthShare * room.outerWidth;
    p.axisX1 = p.left + room.spotLabelWidth / 2;
    p.axisX2 = p.left + p.width - room.spotLabelWidth / 2;
    p.axisY = p.top + p.height / 2;
    p.scaleTop = p.axisY + gap;
    return p;
}
