#pragma once

#include <QByteArray>
#include <QDateTime>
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
// damage the log. So each station holds a lock that shows it runs and keeps its host, process, boot, the
// order in which it joined, whether it writes the log and a heartbeat time in a slot of its own in a side
// file. A live station whose lock this station cannot see means that the computers do not share locks.
// Among stations that cannot see each other's locks, those of the one that joined first (ties broken by
// the lower token) write and every other reads: a station joins reading, starts writing only when no
// station it cannot see writes and none of them joined before the first of its own, and stops when a
// writing station it cannot see joined before it. So the stations that came first go on writing, and no
// two stations that cannot see each other both write.
//
// A station is taken for ended only when that is known: it freed its slot; it ran on this boot of this
// computer and its process is gone; it ran on this computer before this computer booted again; its lock was
// seen and is gone; or the operator, asked about a station whose heartbeat has stood still, confirms that
// its computer is switched off. Silence alone proves nothing: a suspended laptop or a computer cut off from
// the share goes on writing when it comes back.
//
// The side file is never the log itself: closing any other descriptor of the database would drop SQLite's
// own locks. Locks are open-file-description locks on the side file's own descriptor, so reading the file
// through a fresh descriptor (which a network share needs to show what other computers wrote) leaves them
// alone.
class StationHandshake {
public:
    static constexpr int kSlots = 32;
    static constexpr int kSlotBytes = 256;
    // Until its first heartbeat a station announces the longest refresh interval, so that no other station
    // takes it for silent too early.
    static constexpr std::chrono::milliseconds kLongestInterval{60000};

    // The side file of the log at `logPath`.
    static QString sideFileOf(const QString& logPath);
    // Where the station with `token` holds the lock that shows it runs: one byte of its own beyond the slots,
    // so that a lock on a slot, held by whoever wrote there last, is never taken for another station's.
    static qint64 runningLockOf(const QByteArray& token);

    // The computer a station runs on, as its record names it: host name, boot (processes of the same boot
    // can be asked whether they are still there) and machine.
    struct Computer {
        QByteArray host, boot, machine;
        // This computer, as the system names it.
        static Computer thisOne();
    };

    // A station on `computer`, which is this one but for a tool that plays stations of several computers on
    // one machine.
    explicit StationHandshake(Computer computer = Computer::thisOne());
    ~StationHandshake();
    StationHandshake(const StationHandshake&) = delete;
    StationHandshake& operator=(const StationHandshake&) = delete;

    // Takes a free or reclaimed slot of `sideFile` (created when missing, as writable as the log beside it),
    // writes this station into it as reading and checks the others. Two stations that cannot see each
    // other's locks may take one slot, or two slots, at the same moment; the later record shows within
    // `settle`, which the station waits out (through `pause`) before it trusts its slot and what it read of
    // the others. The outcome is the verdict: none when the station may write.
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

    // A station in the way of this one's writing whose lock this station cannot see and whose heartbeat has
    // stood still: it may have stopped, or be asleep or cut off from the share and about to write again.
    // Only the operator can tell.
    struct Silence {
        QByteArray token;
        QString station;      // "pc2 (process 17)"
        QDateTime lastHeard;  // its last heartbeat, UTC, by its own clock
    };
    // The silent stations the operator has not been asked about since their last heartbeat; each silence is
    // handed out once.
    std::vector<Silence> takeSilences();
    // The operator confirms that the computer of the silent station `token` is switched off: it has ended,
    // unless it has beaten since. The others are checked again, and this station may start writing.
    void confirmEnded(const QByteArray& token);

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
        // LocksUnseen: how long their heartbeat must stand still before the operator is asked about them.
        std::chrono::seconds askedAfter{0};
    };
    // What the operator is told of an obstacle: every text of the handshake is made here.
    static WriteRefusal refusalOf(const Obstacle& obstacle);

    // Waits while a newly written slot settles; tests put another station's doing there.
    std::function<void(std::chrono::milliseconds)> pause;
    // Creates the side file where none is (open(2) with O_CREAT | O_EXCL): the descriptor, or -1 with errno
    // set. Tests put a share's answer there.
    std::function<int(const QByteArray& path)> createFile;

    struct Record;

private:
    // What this station remembers of another station between checks.
    struct Watch {
        qint64 heartbeat = 0;
        std::chrono::milliseconds since{0};  // when this heartbeat was first seen
        bool seenHeld = false;               // its running lock was seen
        // Of the current heartbeat: it stands in this station's way and has stood still, the operator was
        // asked about it, the operator confirmed that its computer is off.
        bool silent = false;
        bool asked = false;
        bool confirmedOff = false;
        QString station{};
    };

    // Gives up the slot, keeping the verdict that says why.
    void release();
    // Opens the side file, creating it as writable as the log, at its full size: the descriptor, or -1.
    int openFile() const;
    bool sameFile() const;
    std::optional<std::vector<Record>> readSlots(QString& error) const;
    // Takes the slot `preferred` when it can, else a free or ended one from a random start; slot_ stays -1
    // when none can be taken. The result is the error of a share that refuses locks, else 0.
    int takeSlot(const std::vector<Record>& records, int preferred);
    bool retake();
    bool rangeHeld(qint64 start, qint64 length) const;
    bool tryLock(qint64 start, qint64 length) const;
    void unlock(qint64 start, qint64 length) const;
    bool writeSlot(int slot, const QByteArray& record) const;
    bool writeOwnRecord();
    bool hasEnded(const Record& record, const Watch* watch) const;
    void reclaim(int slot, const Record& record);
    void evaluate(bool heartbeat, bool mayStartWriting);
    // The side file could not be `failedTo` ("read", "written"...) for the reason `error`.
    Obstacle stationFileFailed(const char* failedTo, const QString& error) const;

    Computer computer_;
    QString path_;
    const Clock* clock_ = nullptr;
    int fd_ = -1;
    int slot_ = -1;
    QByteArray token_;
    qint64 arrival_ = 0;  // one more than the latest arrival of the stations live at the join
    std::chrono::milliseconds interval_ = kLongestInterval;
    bool writing_ = false;                 // what this station's record says
    bool othersUnseen_ = false;            // the last check found live stations whose locks it cannot see
    std::map<QByteArray, Watch> watched_;  // by token
    std::optional<Obstacle> obstacle_;
};
