#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "spots/MapScale.h"
#include "spots/SpectrumStrips.h"

struct SpotTable;

// Text colours of the spot labels on both maps (Windows colour values), by whole seconds since reception.
namespace SpotAgeColors {
constexpr quint32 Fresh = 0x80FFFF;   // below 10 minutes: light yellow
constexpr quint32 Recent = 0xFFFFFF;  // below 30 minutes: white
constexpr quint32 Older = 0xC0C0C0;   // below an hour: silver
}  // namespace SpotAgeColors

// A spot an hour old or more is not shown, and since the slots hold the spots in order of arrival, the
// maps stop at the first such spot.
inline constexpr qint64 kSpotShownSeconds = 3600;

// The text colour of a spot `ageSeconds` old; nothing once it is too old to be shown. A negative age (the
// clock was set back) counts as fresh.
std::optional<quint32> spotAgeColor(qint64 ageSeconds);

// The tooltip of a spot label: the call, two spaces, the frequency in MHz ("#.000"), two spaces and the
// UTC time of reception ("hh:mm:ss"), the local reception time moved by the station's UTC offset.
QString spotTooltip(const QString& call, float mhz, const QDateTime& receivedLocal, float utcOffsetHours);

// A spot label a map shows, newest first.
struct ShownSpot {
    int slot = 0;
    int strip = 0;     // the spectrum map's strip; 0 on the band map
    double along = 0;  // its place on the axis, 0 at the shown low edge and 1 at the high edge
    quint32 color = SpotAgeColors::Fresh;
    QString caption;  // the slot's SpotLabel
    QString tooltip;
};

// The spots the band map shows: slots from the newest down whose frequency lies strictly inside the scale's
// shown edges (compared in single precision); the first of them an hour old ends the walk. Slots outside
// the scale, the empty and deleted ones among them, are passed over whatever their age.
std::vector<ShownSpot> bandMapSpots(const SpotTable& table, const MapScale& scale, const QDateTime& now,
                                    float utcOffsetHours);

// The spots the spectrum map shows: slots from the newest down on a strip; every slot's age is tested, so
// the first spot an hour old ends the walk wherever it lies, and so does the first slot that never held one.
std::vector<ShownSpot> spectrumMapSpots(const SpotTable& table,
                                        const std::array<MapScale, kSpectrumStripCount>& scales,
                                        const QDateTime& now, float utcOffsetHours);
