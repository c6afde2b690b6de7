#include "keying/RealtimeKit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kInterface = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kDefaultSystemBus = QStringLiteral("unix:path=/var/run/dbus/system_bus_socket");
// The keyer waits for the answer before its first character: a service that hangs must not hold it long.
constexpr int kAnswerWaitMs = 1000;

std::optional<qlonglong> property(const QDBusConnection& bus, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, kAnswerWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong value = reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Bounds the run time of the process's real-time threads between blocking calls (RLIMIT_RTTIME) to
// `bound` microseconds at most.
bool limitRealTimeTo(qlonglong bound) {
    if (bound <= 0) return false;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
    limit.rlim_max = std::min(limit.rlim_max, rlim_t(bound));
    limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

}  // namespace

bool RealtimeKit::makeThisThreadRealtime(int priority) {
    // A connection of this thread's own, opened for the request: the variable is read as it stands now.
    const QString name = QStringLiteral("realtimekit-%1").arg(gettid());
    const QDBusConnection bus = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS", kDefaultSystemBus), name);
    const auto disconnect = qScopeGuard([&name] { QDBusConnection::disconnectFromBus(name); });
    if (!bus.isConnected()) return false;

    const std::optional<qlonglong> highest = property(bus, QStringLiteral("MaxRealtimePriority"));
    const std::optional<qlonglong> timeBound = property(bus, QStringLiteral("RTTimeUSecMax"));
    if (!highest || *highest < 1 || !timeBound || !limitRealTimeTo(*timeBound)) return false;

    QDBusMessage make =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("MakeThreadRealtime"));
    make << qulonglong(gettid()) << uint(std::clamp<qlonglong>(priority, 1, *highest));
    return bus.call(make, QDBus::Block, kAnswerWaitMs).type() == QDBusMessage::ReplyMessage;
}
