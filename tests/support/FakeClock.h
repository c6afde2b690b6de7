#pragma once

#include "platform/Clock.h"

// A clock that stands still until a test moves it. Local time is the wall clock; UTC is local minus
// the zone's offset east of UTC.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime local = QDateTime(QDate(2012, 2, 18), QTime(21, 30, 10), Qt::UTC),
                       int zoneSecondsEast = -5 * 3600)
        : local_(local), zoneSecondsEast_(zoneSecondsEast) {}

    QDateTime now() const override { return local_; }
    QDateTime utcNow() const override { return local_.addSecs(-zoneSecondsEast_); }
    std::chrono::milliseconds steady() const override { return steady_; }

    void set(QDateTime local) { local_ = local; }
    void setZone(int secondsEast) { zoneSecondsEast_ = secondsEast; }
    void advance(std::chrono::milliseconds ms) {
        steady_ += ms;
        local_ = local_.addMSecs(ms.count());
    }

private:
    QDateTime local_;
    int zoneSecondsEast_;
    std::chrono::milliseconds steady_{1000000};
};
