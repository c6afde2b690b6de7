/*
 * Turns band plan rows into a flat list of labels with places and texts, without touching a
 * widget. It first picks the bands open to the class, then adds the bars, a tag for each bar, and
 * last the segments. The order matters, because the caller stacks later labels above earlier ones.
 * Nothing is kept between calls.
 */
#include "rig/PrivilegeLayout.h"

#include <cmath>

namespace {

// Shares of the window's width or height. The tags end at 0.04 + 0.05 = 0.09 of the width, just
// short of the bars, which run from 0.1 to 0.95.
constexpr double kBarLeft = 0.1, kBarWidth = 0.85, kBarHeight = 0.04;
constexpr double kTagLeft = 0.04, kTagWidth = 0.05;
constexpr double kBarsShare = 0.8;  // of the height below the line
constexpr double kTagFontSize = 8, kSegmentFontSize = 7;

// Points into the rows given to lay, so a Bar must not outlive that call.
struct Bar {
    const BandPlanRecord* record;  // the band's "O" record
    float low = 0, high = 0;       // the first record of the band's name
    double top = 0;
};

// The band's class records stand right after its "O" record.
bool bandHasClass(const std::vector<BandPlanRecord>& rows, size_t whole, const QString& classCode) {
    // The search ends at the first row of another band, so a class record further down the file
    // does not earn its band a bar.
    for (size_t i = whole + 1; i < rows.size() && rows[i].Band == rows[whole].Band; ++i)
        if (rows[i].ClassCode == classCode) return true;
    return false;
}

const BandPlanRecord* firstOfBand(const std::vector<BandPlanRecord>& rows, const QString& band) {
    for (const BandPlanRecord& r : rows)
        if (r.Band == band) return &r;
    return nullptr;
}

QString rangeText(const BandPlanRecord& r) {
    return chartMhzText(r.LowMHz) + QStringLiteral(" - ") + chartMhzText(r.HighMHz);
}

}  // namespace

QString chartMhzText(float mhz) {
    QString decimals = QString::number(std::fabs(double(mhz)), 'f', 3);
    const qsizetype point = decimals.indexOf(u'.');
    QString whole = decimals.left(point);
    if (whole == QLatin1String("0")) whole.clear();
    // Works from the right: "1234567" becomes "1234,567" at 4, then "1,234,567" at 1. With "123"
    // the start is 0 and no comma is put in front. The sign is added afterwards so that it does
    // not count as a digit.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, u',');
    const QString sign = mhz < 0 ? QStringLiteral("-") : QString();
    return sign + whole + decimals.mid(point);
}

std::vector<ChartLabel> PrivilegeLayout::lay(const std::vector<BandPlanRecord>& rows,
                                             const QString& classCode, const ChartArea& area) {
    std::vector<Bar> bars;
    for (size_t i = 0; i < rows.size() && int(bars.size()) < kMaxBars; ++i) {
        if (rows[i].ClassCode != QLatin1String("O") || !bandHasClass(rows, i, classCode)) continue;
        // Never null, since row i itself bears this name. If the "O" record is not the first of
        // its band, the segments are scaled to that earlier row, while the bar's tooltip shows the
        // range of the "O" record.
        const BandPlanRecord* first = firstOfBand(rows, rows[i].Band);
        bars.push_back({&rows[i], first->LowMHz, first->HighMHz});
    }
    std::vector<ChartLabel> labels;
    // Also keeps the division by the number of bars below from being one by zero.
    if (bars.empty()) return labels;

    // With a height of 7200, the line at 720 and 10 bars, the spacing is 0.8 * 6480 / 10 = 518.4;
    // the first bar starts at 1238.4 and the last at 5904.
    const double spacing = kBarsShare * (area.height - area.lineTop) / double(bars.size());
    const double barLeft = kBarLeft * area.width;
    const double barWidth = kBarWidth * area.width;
    const double barHeight = kBarHeight * area.height;
    for (size_t b = 0; b < bars.size(); ++b) {
        bars[b].top = area.lineTop + double(b + 1) * spacing;
        const BandPlanRecord& whole = *bars[b].record;
        ChartLabel bar{ChartLabelKind::Bar, QStringLiteral("blbl%1").arg(b + 1)};
        bar.left = barLeft;
        bar.top = bars[b].top;
        bar.width = barWidth;
        bar.height = barHeight;
        bar.caption = whole.Band;
        bar.toolTip = whole.Band + QStringLiteral("  ") + rangeText(whole);
        labels.push_back(bar);
    }
    for (size_t b = 0; b < bars.size(); ++b) {
        // The bars are the first entries of the list, so labels[b] is bar b. The copy brings along
        // its top, height, caption and tooltip.
        ChartLabel tag = labels[b];
        tag.kind = ChartLabelKind::Tag;
        tag.name = QStringLiteral("bnlb%1").arg(b + 1);
        tag.left = kTagLeft * area.width;
        tag.width = kTagWidth * area.width;
        tag.fontName = QStringLiteral("ARIAL");
        tag.fontSize = kTagFontSize * area.fontFactor;
        tag.bold = true;
        labels.push_back(tag);
    }
    int segments = 0;
    for (const BandPlanRecord& r : rows) {
        if (r.ClassCode != classCode) continue;
        for (const Bar& bar : bars) {
            if (bar.record->Band != r.Band) continue;
            // An empty range leaves nothing to place a segment in proportion to.
            if (bar.high == bar.low) return labels;
            const double span = double(bar.high) - double(bar.low);
            ChartLabel segment{ChartLabelKind::Segment, QStringLiteral("priv%1").arg(++segments)};
            // On a bar from 7.0 to 7.3, a record from 7.025 to 7.125 starts a twelfth of the way
            // along and takes a third of the width.
            segment.left = barLeft + barWidth * (double(r.LowMHz) - double(bar.low)) / span;
            segment.top = bar.top;
            segment.width = barWidth * (double(r.HighMHz) - double(r.LowMHz)) / span;
            segment.height = barHeight;
            segment.caption = rangeText(r);
            segment.cw = r.Mode == QLatin1String("CW");
            segment.toolTip =
                (segment.cw ? QStringLiteral("CW  ") : QStringLiteral("PH  ")) + segment.caption;
            segment.fontName = QStringLiteral("ARIAL NARROW");
            segment.fontSize = kSegmentFontSize * area.fontFactor;
            labels.push_back(segment);
        }
    }
    return labels;
}
