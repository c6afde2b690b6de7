/*
 * Turns a spot's call and frequency text into a table entry and a list row. SpotIntake::file
 * converts the frequency first, then files the spot, looks up its country and stores the
 * multiplier status in the slot just filled. The status needs both the country and the frequency,
 * so it comes last.
 */
#include "spots/SpotIntake.h"

#include <cmath>
#include <limits>

#include "logging/BandScore.h"
#include "logging/Bands.h"
#include "platform/Numbers.h"
#include "spots/SpotCountry.h"
#include "spots/SpotLine.h"
#include "spots/SpotTable.h"

namespace {

// The contest bands as open intervals in MHz, in the order of kBands. A spot's status compares them in
// double precision, where the rig's band switch (bandOfFrequency) compares singles.
struct BandEdges {
    double lower, upper;
};
// Paired with kBands by index. Each edge lies 0.1 kHz outside the band, so a spot at exactly
// 14000.0 kHz, 14.0 MHz, still counts as inside.
constexpr BandEdges kBandEdges[] = {{1.7999, 2.0001},   {3.4999, 4.0001},   {6.9999, 7.3001},
                                    {13.9999, 14.3501}, {20.9999, 21.4501}, {27.9999, 29.7001}};

}  // namespace

std::optional<double> spotFrequencyMHz(const QString& kHzText) {
    const std::optional<double> kHz = toNumber(kHzText);
    if (!kHz) return std::nullopt;
    const double mhz = *kHz / 1000;
    // Table slots hold a float, so a larger value could not be narrowed in file().
    if (std::fabs(mhz) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return mhz;
}

bool isOwnCallSpot(const QString& spottedCall, const QString& StationCall) {
    // Without the empty test, a spot without a call would match a station call not yet entered.
    return !spottedCall.isEmpty() && spottedCall.compare(StationCall, Qt::CaseInsensitive) == 0;
}

QString NewMultCheck(double mhz, const QString& country, const BandScores& worked) {
    if (country.isEmpty() || country.compare(QLatin1String("USA"), Qt::CaseInsensitive) == 0 ||
        country.compare(QLatin1String("Canada"), Qt::CaseInsensitive) == 0)
        return QString();
    for (size_t band = 0; band < kBands.size(); ++band) {
        // The bands do not overlap, so the first match decides.
        if (mhz > kBandEdges[band].lower && mhz < kBandEdges[band].upper)
            return worked.hasCountry(kBands[band], country) ? QString() : QStringLiteral("New Multiplier!");
    }
    return QString();
}

std::optional<SpotListRow> SpotIntake::file(const QString& call, const QString& kHzText,
                                            const QString& record, const QDateTime& now) {
    const std::optional<double> mhz = spotFrequencyMHz(kHzText);
    if (!mhz) return std::nullopt;
    const QString cutRecord = firstLine(record);

    // Must precede the status: filing makes this spot the newest slot, which is written next.
    table_.file(call, float(*mhz), now);
    const QString country = LookupSpotCountry(countries_, call);
    table_.SpotStatus[SpotTable::kNewestSlot] = NewMultCheck(*mhz, country, worked_);
    return SpotListRow::of(call, *mhz, cutRecord, country, table_.SpotStatus[SpotTable::kNewestSlot]);
}
