#pragma once

#include <QString>
#include <vector>

#include "rig/BandPlanFile.h"

// The privilege chart of one licence class worked out without a window: the labels to draw, in the order
// they are made, with their places in twips.

// The window the chart is drawn in.
struct ChartArea {
    double width = 0, height = 0;  // the window's outer size, twips
    double lineTop = 0;            // the header line; the bars go below it
    double fontFactor = 1;         // screen width / 9600, at most 1.5
};

enum class ChartLabelKind {
    Bar,      // "blbl" n: a band's whole range, black
    Tag,      // "bnlb" b: the band's name left of its bar, yellow
    Segment,  // "priv" p: a sub-band of the class, blue for CW, green for phone
};

struct ChartLabel {
    ChartLabelKind kind = ChartLabelKind::Bar;
    QString name = {};
    double left = 0, top = 0, width = 0, height = 0;
    QString caption = {};
    QString toolTip = {};
    bool cw = false;        // a segment of mode "CW"
    QString fontName = {};  // empty: the window's font
    double fontSize = 0;    // points; 0: the window's font
    bool bold = false;
};

struct PrivilegeLayout {
    // Room for this many bars; the bands of a class beyond it are left out.
    static constexpr int kMaxBars = 20;

    // The chart of `classCode`: a bar for each band whose "O" record is followed, within the band, by a
    // record of the class; its name tag; a segment for each record of the class on every bar of its band.
    // A bar whose range is empty ends the drawing at its first segment, keeping what came before.
    static std::vector<ChartLabel> lay(const std::vector<BandPlanRecord>& rows, const QString& classCode,
                                       const ChartArea& area);
};

// An edge in MHz as the chart shows it: thousands grouped, three decimals (1.8 gives "1.800", 1240 gives
// "1,240.000", 0.5 gives ".500").
QString chartMhzText(float mhz);
