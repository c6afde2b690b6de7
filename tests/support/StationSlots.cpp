/*
 * Builds the text records of the stations' side file, places them in fixed-size slots and takes
 * the locks that go with a slot. A record is one line of blank-separated fields, which write()
 * pads to the slot's length and read() strips again. Holder looks up the record already in its
 * slot to learn which second lock to take, so a record must be written before its Holder is made.
 */
#include "support/StationSlots.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QSysInfo>

#include "logging/StationHandshake.h"

namespace StationSlots {

QByteArray live(const char* token, qint64 heartbeatMs, qint64 intervalMs, qint64 pid, const QByteArray& boot,
                const QByteArray& host, qint64 arrival, const QByteArray& machine) {
    return QByteArray("TARNEL-STATION live ") + token + ' ' + QByteArray::number(heartbeatMs) + ' ' +
           QByteArray::number(intervalMs) + ' ' + QByteArray::number(pid) + ' ' + boot + ' ' + host + ' ' +
           QByteArray::number(arrival) + ' ' + machine;
}

QByteArray reading(const char* token, qint64 heartbeatMs, qint64 intervalMs, qint64 arrival) {
    return live(token, heartbeatMs, intervalMs, 4242, "0b1c2d3e-other-computer", "pc2", arrival)
        .replace(" live ", " read ");
}

QByteArray freed(qint64 pid, const char* host) {
    return QByteArray("TARNEL-STATION free ") + QByteArray::number(pid) + ' ' + host;
}

namespace {

QByteArray firstLineOf(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool lock(int fd, qint64 start, qint64 length) {
    // Zeroed because an open-file-description lock requires l_pid to be 0.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(start);
    range.l_len = off_t(length);
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

}  // namespace

QByteArray thisBoot() {
    return firstLineOf("/proc/sys/kernel/random/boot_id");
}

QByteArray thisHost() {
    return QSysInfo::machineHostName().toLatin1();
}

QByteArray thisMachine() {
    return firstLineOf("/etc/machine-id");
}

void write(const QString& sideFile, int slot, const QByteArray& record) {
    QFile file(sideFile);
    if (!file.open(QIODevice::ReadWrite)) return;
    // Only grows the file, so records in other slots survive.
    if (file.size() < StationHandshake::kSlots * StationHandshake::kSlotBytes)
        file.resize(StationHandshake::kSlots * StationHandshake::kSlotBytes);
    // Cut to leave one byte for the newline, so that a long record cannot run into the next slot.
    QByteArray bytes = record.left(StationHandshake::kSlotBytes - 1);
    bytes.append(StationHandshake::kSlotBytes - 1 - bytes.size(), ' ');
    bytes.append('\n');
    file.seek(qint64(slot) * StationHandshake::kSlotBytes);
    file.write(bytes);
}

QByteArray read(const QString& sideFile, int slot) {
    QFile file(sideFile);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    file.seek(qint64(slot) * StationHandshake::kSlotBytes);
    return file.read(StationHandshake::kSlotBytes).trimmed();
}

bool anyLive(const QString& sideFile) {
    for (int slot = 0; slot < StationHandshake::kSlots; ++slot) {
        const QByteArray record = read(sideFile, slot);
        if (record.startsWith("TARNEL-STATION live") || record.startsWith("TARNEL-STATION read")) return true;
    }
    return false;
}

Holder::Holder(const QString& sideFile, int slot) {
    fd_ = ::open(QFile::encodeName(sideFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    if (::ftruncate(fd_, StationHandshake::kSlots * StationHandshake::kSlotBytes) != 0) return;
    held_ = lock(fd_, qint64(slot) * StationHandshake::kSlotBytes, StationHandshake::kSlotBytes);
    // read() opens and closes the same file, which would drop an ordinary POSIX record lock of
    // this process but leaves this one, tied to the open file description behind fd_.
    // "TARNEL-STATION live T1 ..." gives "live" at 1 and the token "T1" at 2; a freed record has a
    // process number there and takes no second lock.
    const QList<QByteArray> record = read(sideFile, slot).simplified().split(' ');
    if (held_ && record.size() > 2 && record[1] != "free")
        held_ = lock(fd_, StationHandshake::runningLockOf(record[2]), 1);
}

Holder::~Holder() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace StationSlots
