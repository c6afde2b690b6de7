#pragma once

#include <QString>
#include <array>

struct SpotTable;

// The frequencies a map's axis shows: five values a quarter of the range apart, rounded to three decimals.
// The first and the last are the shown edges, against which the spots are placed.
struct MapScale {
    std::array<double, 5> values{};

    double low() const { return values[0]; }
    double high() const { return values[4]; }
    // Value `j` as its scale label shows it: "#.000", no zero before the point below 1 MHz.
    QString caption(int j) const;
    // Where `mhz` lies along the axis: 0 at the low edge, 1 at the high edge.
    double along(double mhz) const { return (mhz - low()) / (high() - low()); }
};

// A band's edges in MHz as the band map knows them: "160" to "10", "6", "2", "1.25" and "440" (letter case
// ignored); both 0 for any other band text.
struct BandEdges {
    double lower = 0, upper = 0;
};
BandEdges bandMapEdges(const QString& CurrentBand);

// The band map's scale for the current band: the band's edges, narrowed to 1 kHz beyond the lowest and the
// highest spot inside the band when at least two different frequencies are spotted there. Spots of any
// age count; deleted ones do not.
MapScale bandMapScale(const QString& CurrentBand, const SpotTable& table);

// A spectrum map strip's scale, worked the same way from the strip's single-precision edges.
MapScale spectrumStripScale(int strip, const SpotTable& table);

// "#.000": three decimals, "." as the point, no zero before it below 1.
QString mapFrequencyText(double mhz);

// The left edge of a label `width` wide centred on the point `along` (0 to 1) of an axis from x1 to x2.
inline double centredLeft(double x1, double x2, double along, double width) {
    return x1 + along * (x2 - x1) - width / 2;
}
