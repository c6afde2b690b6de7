#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "logging/WriteRefusal.h"

class Clock;

// The stations' handshake beside a shared log. SQLite keeps the log safe only while every station sees the
// file locks of every other; shares that keep locks on the computer that takes them (sshfs, WebDAV, sync
// folders, SMB without byte-range locks, NFS without its lock service) let two stations write at once and
// damage the log. So each station that writes the log holds a lock on a slot of its own in a side file and
// keeps its host, process, whether it writes the log and a heartbeat time there. A live station whose slot
// this station could lock means that the computers do not share locks. A station joins reading only, and
// starts writing only when it can see the lock of every other live station; one that writes stops when
// it finds a writing station whose lock it cannot see. So the stations that came first go on writing,
// a station that cannot see them reads the log without ever writing it, and no two stations that cannot
// see each other both write.
//
// The side file is never the log itself: closing any other descriptor of the database would drop SQLite's
// own locks. Slot locks are open-file-description locks on the side file's own descriptor, so reading the
// file through a fresh descriptor (which a network share needs to show what other computers wrote) leaves
// them alone.
//
// A slot is live while its heartbeat is fresh: no further from this station's clock than three of its
// station's refresh intervals and a minute more (clocks of different computers differ), and not watched by
// this station standing still for longer than two of those intervals and ten seconds. A slot that is not
// live, or whose lock this station once saw held and now finds free, belongs to a station that has ended;
// when its lock is free it is reclaimed. Before each write and at each refresh the station also makes sure
// that its own slot is still its own: another station that took it could not see its lock.
class StationHandshake {
public:
    static constexpr int kSlots = 32;
    static constexpr int kSlotBytes = 256;
    // Until its first heartbeat a station announces the longest refresh interval, so that no other station
    // takes it for ended too early.
    static constexpr std::chrono::milliseconds kLongestInterval{60000};

    // The side file of the log at `logPath`.
    static QString sideFileOf(const QString& logPath);

    StationHandshake();
    ~StationHandshake();
    StationHandshake(const StationHandshake&) = delete;
    StationHandshake& operator=(const StationHandshake&) = delete;

    // Takes a free or reclaimed slot of `sideFile` (created when missing), writes this station into it as
    // reading and checks the others. Two stations that cannot see each other's locks may take one slot, or
    // two slots, at the same moment; the later record shows within `settle`, which the station waits out
    // (through `pause`) before it trusts its slot and what it read of the others. The outcome is the
    // verdict: none when the station may write.
    void join(const QString& sideFile, const Clock& clock, std::chrono::milliseconds settle);
    // Marks the slot free and gives up its lock; no verdict is left.
    void leave();
    bool joined() const { return slot_ >= 0; }
    // The slot this station holds, -1 when none.
    int slot() const { return slot_; }

    // At each refresh: this station's heartbeat, announcing its refresh interval, and the others checked;
    // a station that reads starts writing here once nothing stands in its way.
    void beat(std::chrono::milliseconds interval);
    // Checks the others and this station's own slot again, before a write: the refusal, if any. A station
    // may stop writing here, but starts only at a heartbeat, so that the log is opened afresh for it.
    std::optional<WriteRefusal> check();
    // The outcome of the last join, beat or check, as the operator is told it; nullopt when the log may be
    // written.
    std::optional<WriteRefusal> verdict() const;

    // Why a station writes nothing to the log, with the facts that decided it.
    struct Obstacle {
        enum class Kind {
            StationFileFailed,  // the side file `file` could not be `failedTo` ("used", "read", "written")
            LocksRefused,       // the share refuses file locks
            AllPlacesHeld,      // every place of the side file `file` is held by a running station
            PlaceOverwritten,   // this station's place holds no station's record
            PlaceFreed,         // the station `stations[0]` freed this station's place
            PlaceTaken,         // the station `stations[0]` took this station's place
            LocksUnseen,        // the locks of the live `stations` cannot be seen
        };
        Kind kind;
        QString file{};
        const char* failedTo = "";
        QString error{};  // the system's description of the failure
        QStringList stations{};
        // LocksUnseen: how long their heartbeat must stand still before writing resumes by itself.
        std::chrono::seconds resumesAfter{0};
    };
    // What the operator is told of an obstacle: every text of the handshake is made here.
    static WriteRefusal refusalOf(const Obstacle& obstacle);

    // Waits while a newly written slot settles; tests put another station's doing there.
    std::function<void(std::chrono::milliseconds)> pause;

    struct Record;

private:
    // What this station remembers of another station's slot between checks.
    struct Watch {
        qint64 heartbeat = 0;
        std::chrono::milliseconds since{0};  // when this heartbeat was first seen
        bool seenHeld = false;
    };

    // Gives up the slot, keeping the verdict that says why.
    void release();
    std::optional<std::vector<Record>> readSlots(QString& error) const;
    bool lockHeld(int slot) const;
    bool tryLock(int slot) const;
    void unlock(int slot) const;
    bool writeSlot(int slot, const QByteArray& record) const;
    bool writeOwnRecord();
    bool hasEnded(const Record& record, const Watch* watch) const;
    void reclaim(int slot, const Record& record);
    void evaluate(bool heartbeat, bool mayStartWriting);
    // The side file could not be `failedTo` ("read", "written"...) for the reason `error`.
    Obstacle stationFileFailed(const char* failedTo, const QString& error) const;

    QString path_;
    const Clock* clock_ = nullptr;
    int fd_ = -1;
    int slot_ = -1;
    QByteArray token_;
    std::chrono::milliseconds interval_ = kLongestInterval;
    bool writing_ = false;                 // what this station's record says
    std::map<QByteArray, Watch> watched_;  // by token
    std::optional<Obstacle> obstacle_;
};
