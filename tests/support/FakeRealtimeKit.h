#pragma once

#include <QDBusContext>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/ScopedEnvironment.h"

// RealtimeKit as the test's own: the service on a system bus of its own (a dbus-daemon started with a
// configuration written here), which DBUS_SYSTEM_BUS_ADDRESS names for as long as this lives, so that
// the machine's own bus is never reached. It answers as the real service does: the most priority and
// real-time run time it grants, and a refusal for a process whose RLIMIT_RTTIME is not within that time.
// It records each thread it makes real-time, and makes none: the test's threads keep their scheduling.
// Its answers come from the event loop of the thread that made it.
class FakeRealtimeKit : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(qlonglong RTTimeUSecMax READ RTTimeUSecMax)
    Q_PROPERTY(int MaxRealtimePriority READ MaxRealtimePriority)
public:
    struct Request {
        quint64 thread;
        quint32 priority;
        bool operator==(const Request&) const = default;
    };
    enum class Service { Serving, Absent };

    // With Service::Absent the bus runs without the service on it.
    explicit FakeRealtimeKit(Service service = Service::Serving);
    ~FakeRealtimeKit() override;

    // The bus is up, and the service on it unless Absent. False when dbus-daemon is not installed.
    bool isRunning() const { return running_; }

    qlonglong runTimeBoundUs = 200000;
    int highestPriority = 20;
    bool refuseAll = false;
    const std::vector<Request>& requests() const { return requests_; }

public Q_SLOTS:
    void MakeThreadRealtime(qulonglong thread, uint priority);

private:
    qlonglong RTTimeUSecMax() const { return runTimeBoundUs; }
    int MaxRealtimePriority() const { return highestPriority; }

    QTemporaryDir folder_;
    QProcess daemon_;
    std::unique_ptr<ScopedEnvironment> systemBus_;
    QString connectionName_;
    bool running_ = false;
    std::vector<Request> requests_;
};
