#pragma once

#include <QByteArray>
#include <QString>

// The stations' side file of a log as another computer would leave it: records written straight into
// slots, and slot locks held by a descriptor of the test's own (a station whose lock this one can see).
namespace StationSlots {

// A live station's record: its token, heartbeat (ms since the epoch, UTC), refresh interval, process, boot
// and host.
QByteArray live(const char* token, qint64 heartbeatMs, qint64 intervalMs = 60000, qint64 pid = 4242,
                const QByteArray& boot = "0b1c2d3e-other-computer", const char* host = "pc2");
// The same of a station that only reads the log.
QByteArray reading(const char* token, qint64 heartbeatMs, qint64 intervalMs = 60000);
QByteArray freed(qint64 pid, const char* host);
// This computer's boot, as a station of this computer records it.
QByteArray thisBoot();

// Writes `record` into slot `slot` of the side file, padded as the program pads it.
void write(const QString& sideFile, int slot, const QByteArray& record);
// The record of a slot, without its padding.
QByteArray read(const QString& sideFile, int slot);
// Whether any slot holds a live station's record.
bool anyLive(const QString& sideFile);

// Holds the lock of a slot, as a running station does, until destroyed.
class Holder {
public:
    Holder(const QString& sideFile, int slot);
    ~Holder();
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace StationSlots
