#pragma once

#include <QDateTime>
#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <array>
#include <vector>

#include "logging/LogArrays.h"

// Where the graph window's frame lines and band strip lie, in twips (window coordinates grow downwards);
// the design values until the window is scaled.
struct GraphFrame {
    double left = 480;
    double right = 9240;
    double top = 120;
    double bottom = 5880;
    double stripTop = 5900;
    double stripBottom = 6000;
};

// A band text of the log and the colour its stretch of the strip takes.
struct BandColour {
    QString band;
    quint32 colour = 0;
};

// The QSO rate over the whole log: for every contact six times the contacts of the ten minutes up to it,
// spread over 1500 time slots from the first contact to the last, short gaps bridged, a seven-slot mean,
// and a strip under the curve coloured by band.
class RateGraph {
public:
    static constexpr int kSlots = 1500;
    static constexpr int kTableSize = 1601;
    static constexpr int kFewestContacts = 7;
    static constexpr int kTimeLabels = 15;
    static constexpr int kRateLabels = 17;

    enum class Outcome {
        TooFewContacts,  // nothing is worked out
        NoSpan,          // first and last contact at one moment: the axis times alone
        FlatRate,        // one rate throughout: axis times and rates, no curve
        Drawn,
    };

    Outcome compute(const LogArrays& log, quint32 background, const std::vector<BandColour>& bands,
                    const GraphFrame& frame);

    // Slots 1..1500 carry the graph; slot 0 of PlotRate stays 0.
    std::array<float, kTableSize> RawRate{};
    std::array<float, kTableSize> PlotRate{};
    std::array<quint32, kTableSize> SlotColor{};
    float RateMin = 0, RateMax = 0;

    // Filled as far as the outcome reaches: "hh:mm" and "MM/DD" for the 15 axis times, "###0.0" for the 17
    // rate levels from the bottom up.
    QStringList timeLabels, dateLabels, rateLabels;

    struct Box {
        QRectF rect;
        quint32 colour = 0;
    };
    std::vector<QLineF> curve;  // one segment per slot, from slot s back to s - 1
    std::vector<Box> strip;

private:
    void clear(quint32 background);
    void bridgeGaps();
    void smooth();
    void colourStrip(quint32 background);
    void plot(const GraphFrame& frame);
};
