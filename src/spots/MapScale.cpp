/*
 * Works out the five axis values of the band map and of the spectrum strips. Both start from fixed
 * edges, let narrowToSpots pull them in around the spots in the table, and pass the result to
 * scaleOver. The band map works in double and the strips in float, which is why the narrowing is a
 * template.
 */
#include "spots/MapScale.h"

#include <cmath>

#include "platform/Numbers.h"
#include "spots/SpectrumStrips.h"
#include "spots/SpotTable.h"

namespace {

struct NamedBand {
    const char* name;
    BandEdges edges;
};

constexpr NamedBand kBandMapBands[] = {
    {"160", {1.8, 2}},  {"80", {3.5, 4}}, {"40", {7, 7.3}},  {"20", {14, 14.35}},  {"15", {21, 21.45}},
    {"10", {28, 29.7}}, {"6", {50, 54}},  {"2", {144, 148}}, {"1.25", {219, 225}}, {"440", {420, 450}},
};

// Halfway values go to the even neighbour.
double roundedToKilohertz(double mhz) {
    return std::nearbyint(mhz * 1000) / 1000;
}

// The lowest and the highest spotted frequency strictly inside (lower, upper); highest > lowest only when
// two different frequencies lie there. `Edge` is the precision the map keeps its edges in.
template <class Edge>
void narrowToSpots(Edge& lower, Edge& upper, const SpotTable& table) {
    // Starting from the opposite edges leaves highest below lowest when no spot lies inside, and a
    // single frequency makes them equal; either way the edges stay.
    double lowest = upper, highest = lower;
    for (int i = 0; i < SpotTable::kUsedSlots; ++i) {
        const float f = table.SpotFreq[size_t(i)];
        if (!(f > lower && f < upper)) continue;
        if (f < lowest) lowest = f;
        if (f > highest) highest = f;
    }
    if (highest > lowest) {
        // Spots at 14.020 and 14.200 give a map from 14.019 to 14.201. The edges change only after
        // the loop, which tests every slot against the original ones.
        upper = Edge(highest + 0.001);
        lower = Edge(lowest - 0.001);
    }
}

MapScale scaleOver(double lower, double upper) {
    MapScale scale;
    for (int j = 0; j < 5; ++j)
        scale.values[size_t(j)] = roundedToKilohertz(lower + j * 0.25 * (upper - lower));
    return scale;
}

}  // namespace

QString mapFrequencyText(double mhz) {
    return withoutLeadingZero(mhz, 3);
}

QString MapScale::caption(int j) const {
    return mapFrequencyText(values[size_t(j)]);
}

BandEdges bandMapEdges(const QString& CurrentBand) {
    for (const NamedBand& band : kBandMapBands) {
        if (CurrentBand.compare(QLatin1String(band.name), Qt::CaseInsensitive) == 0) return band.edges;
    }
    // With both edges 0 no frequency lies strictly between them, so bandMapScale then returns five
    // zeros.
    return {};
}

MapScale bandMapScale(const QString& CurrentBand, const SpotTable& table) {
    BandEdges edges = bandMapEdges(CurrentBand);
    narrowToSpots(edges.lower, edges.upper, table);
    return scaleOver(edges.lower, edges.upper);
}

MapScale spectrumStripScale(int strip, const SpotTable& table) {
    // The strip number indexes the table unchecked, so callers must pass a valid one.
    float lower = kSpectrumStrips[size_t(strip)].low;
    float upper = kSpectrumStrips[size_t(strip)].high;
    narrowToSpots(lower, upper, table);
    return scaleOver(lower, upper);
}
