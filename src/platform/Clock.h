#pragma once

#include <QDateTime>
#include <chrono>

// Time as the program sees it. Local date and time are wall-clock values without a zone (carried as
// Qt::UTC values and used naively), so that adding an offset never meets a daylight-saving jump, as with
// plain date values. Tests use a fake clock and never wait.
class Clock {
public:
    virtual ~Clock() = default;
    // The local wall-clock date and time.
    virtual QDateTime now() const = 0;
    // The operating system's UTC date and time.
    virtual QDateTime utcNow() const = 0;
    // A monotonic count for measuring intervals.
    virtual std::chrono::milliseconds steady() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override {
        const QDateTime local = QDateTime::currentDateTime();
        return QDateTime(local.date(), local.time(), Qt::UTC);
    }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    std::chrono::milliseconds steady() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};
