/*
 * Stands in for the RealtimeKit service on a private system bus. The constructor writes a
 * configuration, starts dbus-daemon with it, points DBUS_SYSTEM_BUS_ADDRESS at the printed address
 * and registers this object under the service's name. Calls to MakeThreadRealtime then arrive over
 * the bus and are either recorded or refused. If a step of the setup fails, the constructor
 * returns early without setting running_.
 */
#include "support/FakeRealtimeKit.h"

#include <sys/resource.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>

#include "support/EventWait.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

// A bus for this user alone, open to every name and message.
QByteArray busConfiguration(const QString& socketPath) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <listen>unix:path=" +
           QFile::encodeName(socketPath) +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\"/>\n"
           "    <allow receive_sender=\"*\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

FakeRealtimeKit::FakeRealtimeKit(Service service) {
    const QString configuration = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(busConfiguration(folder_.filePath(QStringLiteral("system_bus_socket")))) < 0)
        return;
    // Closing writes out the buffered text, which the daemon is about to read. With --nofork the
    // daemon stays the process that daemon_ holds, so the destructor's terminate() reaches it.
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    // The daemon prints its address once it listens.
    if (!daemon_.waitForStarted() || !waitUntil([this] { return daemon_.canReadLine(); }, 10000)) return;
    const QString address = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    systemBus_ = std::make_unique<ScopedEnvironment>("DBUS_SYSTEM_BUS_ADDRESS", address);

    // The object's address keeps the names of two live instances apart in Qt's table of
    // connections.
    connectionName_ = QStringLiteral("fake-realtimekit-%1").arg(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected()) return;
    // With Absent, the bus runs but nobody owns the name, so callers meet a missing service.
    running_ = service == Service::Absent ||
               (bus.registerService(kService) &&
                bus.registerObject(kPath, this,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
}

FakeRealtimeKit::~FakeRealtimeKit() {
    // The name is empty when the constructor gave up before connecting.
    if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
    daemon_.terminate();
    daemon_.waitForFinished();
}

void FakeRealtimeKit::MakeThreadRealtime(qulonglong thread, uint priority) {
    // The caller is this very process, whose limit is the one the service would look up.
    rlimit runTime{};
    getrlimit(RLIMIT_RTTIME, &runTime);
    // The hard limit counts, so a caller must lower it to runTimeBoundUs or less before asking; an
    // unlimited one is refused. A refused request is not recorded.
    if (refuseAll || runTime.rlim_max == RLIM_INFINITY || runTime.rlim_max > rlim_t(runTimeBoundUs) ||
        priority > uint(highestPriority)) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Operation not permitted"));
        return;
    }
    requests_.push_back({thread, priority});
}
