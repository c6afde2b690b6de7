#pragma once

#include <QDateTime>
#include <cmath>

// Log times are UTC: the local wall clock plus the station's offset in hours (fractional offsets move
// by whole minutes), cut to the whole second.
inline QDateTime utcFromLocal(const QDateTime& local, float utcOffsetHours) {
    const QDateTime whole = local.addMSecs(-local.time().msec());
    return whole.addSecs(qint64(std::lround(double(utcOffsetHours) * 60.0)) * 60);
}
