#include "support/StationSlots.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "logging/StationHandshake.h"

namespace StationSlots {

QByteArray live(const char* token, qint64 heartbeatMs, qint64 intervalMs, qint64 pid, const QByteArray& boot,
                const char* host) {
    return QByteArray("TARNEL-STATION live ") + token + ' ' + QByteArray::number(heartbeatMs) + ' ' +
           QByteArray::number(intervalMs) + ' ' + QByteArray::number(pid) + ' ' + boot + ' ' + host;
}

QByteArray reading(const char* token, qint64 heartbeatMs, qint64 intervalMs) {
    return live(token, heartbeatMs, intervalMs).replace(" live ", " read ");
}

QByteArray freed(qint64 pid, const char* host) {
    return QByteArray("TARNEL-STATION free ") + QByteArray::number(pid) + ' ' + host;
}

QByteArray thisBoot() {
    QFile file("/proc/sys/kernel/random/boot_id");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

void write(const QString& sideFile, int slot, const QByteArray& record) {
    QFile file(sideFile);
    if (!file.open(QIODevice::ReadWrite)) return;
    if (file.size() < StationHandshake::kSlots * StationHandshake::kSlotBytes)
        file.resize(StationHandshake::kSlots * StationHandshake::kSlotBytes);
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
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(slot) * StationHandshake::kSlotBytes;
    range.l_len = StationHandshake::kSlotBytes;
    held_ = ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
}

Holder::~Holder() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace StationSlots
