#pragma once

#include <QByteArray>
#include <QString>

// The stations' side file of a log as another computer would leave it: records written straight into
// slots, and slot locks held by a descriptor of the test's own (a station whose lock this one can see).
namespace StationSlots {

// A live station's record: its token, heartbeat (ms since the epoch, UTC), refresh interval, process, boot,
// host, the order in which it joined (before any station that joins in a test) and computer.
QByteArray live(const char* token, qint64 heartbeatMs, qint64 intervalMs = 60000, qint64 pid = 4242,
                const QByteArray& boot = "0b1c2d3e-other-computer", const QByteArray& host = "pc2",
                qint64 arrival = 0, const QByteArray& machine = "4f5a6b7c-other-machine");
// The same of a station that only reads the log.
QByteArray reading(const char* token, qint64 heartbeatMs, qint64 intervalMs = 60000, qint64 arrival = 0);
QByteArray freed(qint64 pid, const char* host);
// This computer's boot, host name and machine id, as a station of this computer records them.
QByteArray thisBoot();
QByteArray thisHost();
QByteArray thisMachine();

// Writes `record` into slot `slot` of the side file, padded as the program pads it.
void write(const QString& sideFile, int slot, const QByteArray& record);
// The record of a slot, without its padding.
QByteArray read(const QString& sideFile, int slot);
// Whether any slot holds a live station's record.
bool anyLive(const QString& sideFile);

// Holds the locks of a slot, as the running station whose record it holds does, until destroyed.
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
