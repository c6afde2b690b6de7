/*
 * Counts recent contacts in one backward walk that relies on rows standing in time order.
 */
#include "logging/Rates.h"

#include "logging/LogArrays.h"
#include "logging/LogMoment.h"

Rates countRates(const LogArrays& log, const QDateTime& utcNow) {
    int hour = 0, twenty = 0;
    for (int i = log.LogCount(); i >= 1; --i) {
        const LogRow& row = log.row(i);
        const auto moment = logMoment(row.flddate, row.fldtime);
        if (!moment) continue;
        const qint64 age = moment->secsTo(utcNow);
        // A contact dated after utcNow has a negative age and counts in both.
        if (age < 1200) ++twenty;
        if (age >= 3600) break;
        ++hour;
    }
    return Rates{hour, 3 * twenty};
}
