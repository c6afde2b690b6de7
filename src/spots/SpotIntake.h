#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "spots/SpotListRow.h"

class CountryTable;
struct BandScores;
struct SpotTable;

// The spot frequency in MHz from the cluster's kHz text, when the text is one plain decimal number whose
// MHz value a spot table slot can hold; nothing otherwise (letters, empty text, "1e40", "inf").
std::optional<double> spotFrequencyMHz(const QString& kHzText);

// Whether a spot names the station's own call (letter case ignored), which the main window announces
// whatever else the spot holds. A spot without a call names no one.
bool isOwnCallSpot(const QString& spottedCall, const QString& StationCall);

// The multiplier status of a spot: "New Multiplier!" when it lies inside one of the six contest bands
// (open intervals), its country is known and neither the USA nor Canada, and the country is not yet a
// multiplier on that band; empty otherwise.
QString NewMultCheck(double mhz, const QString& country, const BandScores& worked);

// The table work of the main window's spot intake, BandMapSpots.
class SpotIntake {
public:
    SpotIntake(SpotTable& table, const CountryTable& countries, const BandScores& worked)
        : table_(table), countries_(countries), worked_(worked) {}

    // Files a spot (call, frequency in kHz as text, spot record) received at `now` in the table, and
    // returns the spot-list row to add. A frequency text that spotFrequencyMHz refuses files nothing and
    // returns nothing, so the table never changes half-way. The record is cut at its first line end.
    std::optional<SpotListRow> file(const QString& call, const QString& kHzText, const QString& record,
                                    const QDateTime& now);

private:
    SpotTable& table_;
    const CountryTable& countries_;
    const BandScores& worked_;
};
