/*
 * Prepares a new contact for storing: it builds the row in its two forms, stamps it with UTC text
 * and checks for room. roomForContact() changes nothing itself and reports the first limit
 * reached.
 */
#include "logging/NewContact.h"

#include "logging/BandScore.h"
#include "logging/Bands.h"
#include "logging/StationTime.h"

LogRow NewContact::tableRow() const {
    // The values are matched to LogRow's fields by position.
    return LogRow{call, rstr, power, rsts, country.trimmed(), date, time, band, transmitter};
}

LogRow NewContact::memoryRow() const {
    LogRow row = tableRow();
    row.calls = row.calls.trimmed();
    return row;
}

ContactMoment contactMomentAt(const QDateTime& local, float utcOffsetHours) {
    const QDateTime utc = utcFromLocal(local, utcOffsetHours);
    return {utc.toString(QStringLiteral("yyyy/MM/dd")), utc.toString(QStringLiteral("HH:mm:ss"))};
}

Status roomForContact(const LogArrays& log, const BandScores& scores, const QString& band,
                      bool newMultiplier) {
    if (log.full())
        return Status::failed(
            QStringLiteral("The log is full (%1 contacts).  Contact NOT logged!").arg(LogArrays::kCapacity));
    const int index = bandIndex(band);
    // Only a new multiplier needs a free place, so a full band still takes countries already
    // counted. A band without an index skips this check.
    if (newMultiplier && index >= 0 && scores.bands[size_t(index)].BandMultCount >= BandScore::kCapacity)
        return Status::failed(QStringLiteral("No room for another country on %1 m (%2).  Contact NOT logged!")
                                  .arg(band)
                                  .arg(BandScore::kCapacity));
    return Status::ok();
}
