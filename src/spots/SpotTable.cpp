/*
 * Keeps the latest spots in parallel arrays, where one index addresses the same spot in call,
 * frequency, time and label, so these four must move together.
 */
#include "spots/SpotTable.h"

#include "spots/CallPrefix.h"

const QDateTime SpotTable::kNeverReceived(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

SpotTable::SpotTable() {
    SpotTime.fill(kNeverReceived);
}

void SpotTable::file(const QString& call, float mhz, const QDateTime& receivedAt) {
    // Runs upwards so that a slot is copied down before it is overwritten.
    for (size_t i = 1; i < kUsedSlots; ++i) {
        SpotCall[i - 1] = SpotCall[i];
        SpotFreq[i - 1] = SpotFreq[i];
        SpotTime[i - 1] = SpotTime[i];
        SpotLabel[i - 1] = SpotLabel[i];
    }
    SpotCall[kNewestSlot] = call;
    SpotFreq[kNewestSlot] = mhz;
    SpotTime[kNewestSlot] = receivedAt;
    SpotLabel[kNewestSlot] = CallPrefix(call);

    // A deleted slot still counts, so a third spot of a call never reaches back past the second.
    for (int i = kNewestSlot - 1; i >= 0; --i) {
        if (SpotCall[size_t(i)].compare(call, Qt::CaseInsensitive) == 0) {
            SpotFreq[size_t(i)] = 0;
            break;
        }
    }
}

// secsTo() compares moments in UTC, so kNeverReceived and local times mix correctly.
qint64 SpotTable::ageSeconds(int slot, const QDateTime& now) const {
    return SpotTime[size_t(slot)].secsTo(now);
}
