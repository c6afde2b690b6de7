/*
 * Writes control bytes to printer ports through ppdev ioctls. writeControl() takes the lock, gets
 * a descriptor from claimedDevice() and writes to it. On the first use of an address
 * claimedDevice() finds the path with devicePath(), then opens and claims the device; later writes
 * take the descriptor from the map. The destructor releases and closes what the map holds.
 */
#include "platform/PpdevParallelPort.h"
#include "platform/PlainChars.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace {

// Upper case is for the hexadecimal digits: 956 reads "956 (&H3BC)".
QString addressText(int baseAddress) {
    return QStringLiteral("%1 (&H%2)").arg(baseAddress).arg(baseAddress, 0, 16).toUpper();
}

// Addresses are read as decimal only, and entries without "=", a valid number or a device are
// skipped. The loop runs to the end, so the last matching entry wins.
QString pathFromEnvironment(int baseAddress) {
    QString path;
    for (const QString& entry : qEnvironmentVariable("TARNEL_PARPORT").split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0) continue;
        bool isNumber = false;
        const int address = entry.left(equals).trimmed().toInt(&isNumber, 10);
        const QString device = entry.mid(equals + 1).trimmed();
        if (isNumber && address == baseAddress && !device.isEmpty()) path = device;
    }
    return path;
}

}  // namespace

PpdevParallelPort::PpdevParallelPort(QString kernelParportFolder)
    : kernelParportFolder_(std::move(kernelParportFolder)) {
}

PpdevParallelPort::~PpdevParallelPort() {
    // Takes no lock, so no write may still be running when the object goes.
    for (const auto& [address, descriptor] : descriptors_) {
        ::ioctl(descriptor, PPRELEASE);
        ::close(descriptor);
    }
}

QString PpdevParallelPort::devicePath(int baseAddress) const {
    if (QString path = pathFromEnvironment(baseAddress); !path.isEmpty()) return path;
    // Each parportN folder has a base-addr file: the base address and the extended one, in decimal.
    const QDir folder(kernelParportFolder_);
    for (const QString& port : folder.entryList({QStringLiteral("parport*")}, QDir::Dirs, QDir::Name)) {
        QFile baseFile(folder.filePath(port + QStringLiteral("/base-addr")));
        if (!baseFile.open(QIODevice::ReadOnly)) continue;
        // simplified() turns tabs and the line end into single spaces or nothing, so "888", tab,
        // "1912" splits into two numbers and the first is compared.
        const QList<QByteArray> numbers = baseFile.readAll().simplified().split(' ');
        bool isNumber = false;
        // toInt() gives 0 for unreadable text; isNumber keeps that from matching address 0.
        if (numbers.first().toInt(&isNumber) == baseAddress && isNumber)
            return QStringLiteral("/dev/") + port;
    }
    return QString();
}

// The caller must hold mutex_, since this reads and changes the map. A failure is not remembered,
// so the next write tries again.
Status PpdevParallelPort::claimedDevice(int baseAddress, int& descriptor) {
    if (const auto known = descriptors_.find(baseAddress); known != descriptors_.end()) {
        descriptor = known->second;
        return Status::ok();
    }
    const QString path = devicePath(baseAddress);
    if (path.isEmpty())
        return Status::failed(
            QStringLiteral("No printer port has the address %1. Set TARNEL_PARPORT, for example "
                           "\"%2=/dev/parport0\".")
                .arg(addressText(baseAddress))
                .arg(baseAddress));
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (opened < 0)
        return Status::failed(QStringLiteral("The printer port %1 (%2) could not be opened: %3.")
                                  .arg(addressText(baseAddress), path, systemErrorText(errno)));
    if (::ioctl(opened, PPCLAIM) != 0) {
        // Saved first because close() may change errno.
        const int error = errno;
        ::close(opened);
        return Status::failed(QStringLiteral("The printer port %1 (%2) could not be claimed: %3.")
                                  .arg(addressText(baseAddress), path, systemErrorText(error)));
    }
    // Stored only once claimed, so the destructor never releases an unclaimed device.
    descriptors_[baseAddress] = opened;
    descriptor = opened;
    return Status::ok();
}

Status PpdevParallelPort::writeControl(int baseAddress, quint8 value) {
    // Held across lookup and write, so two threads cannot both open the same port.
    std::lock_guard lock(mutex_);
    int descriptor = -1;
    if (Status claimed = claimedDevice(baseAddress, descriptor); !claimed) return claimed;
    unsigned char control = value;
    if (::ioctl(descriptor, PPWCONTROL, &control) != 0)
        return Status::failed(QStringLiteral("The printer port %1 could not be written: %2.")
                                  .arg(addressText(baseAddress), systemErrorText(errno)));
    return Status::ok();
}
