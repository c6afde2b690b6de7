#include "spots/SpotAreaLayout.h"

#include <algorithm>

namespace {

constexpr double kLeftMargin = 0.01;
constexpr double kWidthShare = 0.97;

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

SpotAreaPlace spotAreaPlace(const SpotAreaRoom& room) {
    const double gap = kAxisGapShare * room.outerHeight;
    const double minimumHeight = 2 * (std::max(room.spotLabelHeight, room.scaleLabelHeight) + gap);
    SpotAreaPlace p;
    p.top = std::min(room.lowestBottom, room.innerHeight - minimumHeight);
    p.top = std::max(p.top, room.topLimit);
    p.height = std::max(0.0, room.innerHeight - p.top);
    p.left = kLeftMargin * room.outerWidth;
    p.width = kWidthShare * room.outerWidth;
    p.axisX1 = p.left + room.spotLabelWidth / 2;
    p.axisX2 = p.left + p.width - room.spotLabelWidth / 2;
    p.axisY = p.top + p.height / 2;
    p.scaleTop = p.axisY + gap;
    return p;
}
