/*
 * Chooses which spots each map shows and prepares their colour, caption, tooltip and place on the
 * axis. Both walks run from the newest slot down and share spotAgeColor, whose empty result ends
 * them, and shownSpot, which fills the parts common to both maps. They differ in whether position
 * or age is tested first.
 */
#include "spots/MapSpots.h"

#include "logging/StationTime.h"
#include "spots/SpotTable.h"

std::optional<quint32> spotAgeColor(qint64 ageSeconds) {
    // The limits belong to the older group: 599 seconds is Fresh, 600 is Recent, 1800 is Older and
    // 3600 gives nothing.
    if (ageSeconds < 600) return SpotAgeColors::Fresh;
    if (ageSeconds < 1800) return SpotAgeColors::Recent;
    if (ageSeconds < kSpotShownSeconds) return SpotAgeColors::Older;
    return std::nullopt;
}

QString spotTooltip(const QString& call, float mhz, const QDateTime& receivedLocal, float utcOffsetHours) {
    return call + QLatin1String("  ") + mapFrequencyText(double(mhz)) + QLatin1String("  ") +
           utcFromLocal(receivedLocal, utcOffsetHours).toString(QStringLiteral("HH:mm:ss"));
}

namespace {

ShownSpot shownSpot(const SpotTable& table, int slot, quint32 color, float utcOffsetHours) {
    ShownSpot spot;
    spot.slot = slot;
    spot.color = color;
    spot.caption = table.SpotLabel[size_t(slot)];
    spot.tooltip = spotTooltip(table.SpotCall[size_t(slot)], table.SpotFreq[size_t(slot)],
                               table.SpotTime[size_t(slot)], utcOffsetHours);
    return spot;
}

}  // namespace

std::vector<ShownSpot> bandMapSpots(const SpotTable& table, const MapScale& scale, const QDateTime& now,
                                    float utcOffsetHours) {
    std::vector<ShownSpot> shown;
    // Narrowed to the precision of the stored frequencies. A spot at 14.2 is held in float
    // slightly below the double 14.2 and would otherwise count as inside a map ending there.
    const float lo = float(scale.low()), hi = float(scale.high());
    for (int slot = SpotTable::kNewestSlot; slot >= 0; --slot) {
        const float f = table.SpotFreq[size_t(slot)];
        // Passing this test also proves the scale has a width, so along() below does not divide by
        // zero.
        if (!(lo < f && f < hi)) continue;
        const std::optional<quint32> color = spotAgeColor(table.ageSeconds(slot, now));
        if (!color) break;
        ShownSpot spot = shownSpot(table, slot, *color, utcOffsetHours);
        spot.along = scale.along(double(f));
        shown.push_back(std::move(spot));
    }
    return shown;
}

std::vector<ShownSpot> spectrumMapSpots(const SpotTable& table,
                                        const std::array<MapScale, kSpectrumStripCount>& scales,
                                        const QDateTime& now, float utcOffsetHours) {
    std::vector<ShownSpot> shown;
    for (int slot = SpotTable::kNewestSlot; slot >= 0; --slot) {
        const std::optional<quint32> color = spotAgeColor(table.ageSeconds(slot, now));
        // Age comes before the strip test here, so an old spot on no strip still ends the walk.
        if (!color) break;
        const float f = table.SpotFreq[size_t(slot)];
        const int strip = spectrumStripOf(f);
        if (strip < 0) continue;
        ShownSpot spot = shownSpot(table, slot, *color, utcOffsetHours);
        spot.strip = strip;
        spot.along = scales[size_t(strip)].along(double(f));
        shown.push_back(std::move(spot));
    }
    return shown;
}
