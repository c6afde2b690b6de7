#include "logging/StationHandshake.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <thread>

#include "platform/Clock.h"
#include "platform/PlainChars.h"

using std::chrono::milliseconds;

namespace {

constexpr qint64 kFileBytes = qint64(StationHandshake::kSlots) * StationHandshake::kSlotBytes;
constexpr char kMagic[] = "TARNEL-STATION";
constexpr milliseconds kClockAllowance{60000};
constexpr int kStaleIntervals = 3;
constexpr int kStillIntervals = 2;
constexpr milliseconds kStillAllowance{10000};

const QString kNotWrittenTitle = QStringLiteral("Log File Not Written");
const QString kShareAdvice = QStringLiteral(
    "Share the log from one station's own disk over SMB with byte-range locks or over NFS with its lock "
    "service (the README says how), then open it again with Setup.");

// A host name as a slot may hold it: one word of printable characters.
QByteArray hostWord(const QString& host) {
    QByteArray word;
    for (const QChar c : host.left(64)) {
        const char16_t u = c.unicode();
        word += (u > ' ' && u < 0x7f) ? char(u) : '?';
    }
    return word.isEmpty() ? QByteArrayLiteral("?") : word;
}

const QByteArray& thisHost() {
    static const QByteArray host = hostWord(QSysInfo::machineHostName());
    return host;
}

// Which boot of which computer a process runs in: processes of the same boot can be asked whether they
// are still there.
const QByteArray& thisBoot() {
    static const QByteArray boot = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        const QByteArray id = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        return hostWord(QString::fromLatin1(id));
    }();
    return boot;
}

QByteArray padded(QByteArray record) {
    record.truncate(StationHandshake::kSlotBytes - 1);
    record.append(StationHandshake::kSlotBytes - 1 - record.size(), ' ');
    record.append('\n');
    return record;
}

// What a slot holds once its station is gone: the process and host that freed it.
QByteArray freeRecord() {
    return padded(QByteArray(kMagic) + " free " + QByteArray::number(::getpid()) + ' ' + thisHost());
}

bool parseNumber(const QByteArray& text, qint64& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

// "the station on pc2 (process 17)", or "the stations on pc2 (process 17), pc3 (process 9) and ...".
QString stations(QStringList names) {
    if (names.size() == 1) return QStringLiteral("the station on ") + names[0];
    const QString last = names.takeLast();
    return QStringLiteral("the stations on %1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

struct flock slotRange(int slot, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(slot) * StationHandshake::kSlotBytes;
    range.l_len = StationHandshake::kSlotBytes;
    return range;
}

}  // namespace

// One slot as read: a live station (writing the log or only reading it), a slot freed (by its station or
// by one that reclaimed it), or nothing readable.
struct StationHandshake::Record {
    enum class State { Empty, Live, Free } state = State::Empty;
    bool writes = false;
    QByteArray token;
    qint64 heartbeat = 0;  // ms since the epoch, UTC, by the station's own clock
    qint64 interval = 0;   // ms
    qint64 pid = 0;
    QByteArray boot;
    QByteArray host;

    static Record parse(QByteArray bytes) {
        Record r;
        const qsizetype end = bytes.indexOf('\n');
        if (end >= 0) bytes.truncate(end);
        const QList<QByteArray> f = bytes.simplified().split(' ');
        if (f.size() == 8 && f[0] == kMagic && (f[1] == "live" || f[1] == "read") &&
            parseNumber(f[3], r.heartbeat) && parseNumber(f[4], r.interval) && parseNumber(f[5], r.pid) &&
            r.interval > 0) {
            r.state = State::Live;
            r.writes = f[1] == "live";
            r.token = f[2];
            r.boot = f[6];
            r.host = f[7];
        } else if (f.size() == 4 && f[0] == kMagic && f[1] == "free" && parseNumber(f[2], r.pid)) {
            r.state = State::Free;
            r.host = f[3];
        }
        return r;
    }

    QString station() const {
        return QStringLiteral("%1 (process %2)").arg(QString::fromLatin1(host)).arg(pid);
    }
};

QString StationHandshake::sideFileOf(const QString& logPath) {
    return logPath + QStringLiteral(".stations");
}

StationHandshake::StationHandshake() : pause([](milliseconds ms) { std::this_thread::sleep_for(ms); }) {
}

StationHandshake::~StationHandshake() {
    leave();
}

WriteRefusal StationHandshake::refusalOf(const Obstacle& o) {
    using enum Obstacle::Kind;
    const QString notWritten = QStringLiteral(", so this station writes nothing to the log.");
    switch (o.kind) {
        case StationFileFailed:
        case LocksRefused:
        case AllPlacesHeld: {
            const QString reason =
                o.kind == StationFileFailed
                    ? QStringLiteral("The station file '%1' beside the log cannot be %2 (%3)")
                          .arg(o.file, QLatin1String(o.failedTo), o.error)
                : o.kind == LocksRefused
                    ? QStringLiteral("The share of the log refuses file locks (%1)").arg(o.error)
                    : QStringLiteral("All %1 places of the station file '%2' are held by running stations")
                          .arg(kSlots)
                          .arg(o.file);
            return WriteRefusal{
                kNotWrittenTitle, reason + notWritten,
                QStringLiteral("Without it this station cannot tell whether the other stations "
                               "see its file locks, and two stations writing at once unseen "
                               "would damage the log.  ") +
                    kShareAdvice};
        }
        case PlaceOverwritten:
        case PlaceFreed:
        case PlaceTaken: {
            const QString by =
                o.kind == PlaceOverwritten
                    ? QStringLiteral(
                          "Another station has overwritten this station's place in the station file")
                : o.kind == PlaceFreed
                    ? QStringLiteral("The station on %1 has freed this station's place in the station file")
                          .arg(o.stations.value(0))
                    : QStringLiteral("The station on %1 has taken this station's place in the station file")
                          .arg(o.stations.value(0));
            return WriteRefusal{
                kNotWrittenTitle, by + notWritten,
                QStringLiteral(
                    "That station could not see this station's file lock: the computers do not "
                    "share file locks on this share, and two stations writing at once would damage "
                    "the log.  This station still shows the log as the others write it, but stores, "
                    "changes and deletes no contact.  ") +
                    kShareAdvice};
        }
        case LocksUnseen:
            return WriteRefusal{
                kNotWrittenTitle,
                QStringLiteral(
                    "This station cannot see the file locks of %1, so it writes nothing to the log.")
                    .arg(stations(o.stations)),
                QStringLiteral(
                    "The computers do not share file locks on this share, and two stations writing "
                    "at once would damage the log.  This station still shows the log as the others "
                    "write it, but stores, changes and deletes no contact.  ") +
                    kShareAdvice +
                    QStringLiteral(
                        "  If that station has just stopped without closing the log, writing resumes "
                        "by itself once its heartbeat has stood still for %1 seconds.")
                        .arg(o.resumesAfter.count())};
    }
    return WriteRefusal{};
}

std::optional<WriteRefusal> StationHandshake::verdict() const {
    if (!obstacle_) return std::nullopt;
    return refusalOf(*obstacle_);
}

StationHandshake::Obstacle StationHandshake::stationFileFailed(const char* failedTo,
                                                               const QString& error) const {
    return Obstacle{
        .kind = Obstacle::Kind::StationFileFailed, .file = path_, .failedTo = failedTo, .error = error};
}

void StationHandshake::join(const QString& sideFile, const Clock& clock, milliseconds settle) {
    leave();
    path_ = sideFile;
    clock_ = &clock;
    interval_ = kLongestInterval;
    writing_ = false;
    obstacle_.reset();

    fd_ = ::open(QFile::encodeName(sideFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 ||
        (info.st_size < kFileBytes && ::ftruncate(fd_, kFileBytes) != 0)) {
        obstacle_ = stationFileFailed("used", systemErrorText(errno));
        release();
        return;
    }

    QString error;
    const std::optional<std::vector<Record>> records = readSlots(error);
    if (!records) {
        obstacle_ = stationFileFailed("read", error);
        release();
        return;
    }
    // Stations that start together would all try the first slots.
    const int start = int(QRandomGenerator::global()->bounded(kSlots));
    int lockError = 0;
    for (int k = 0; k < kSlots && slot_ < 0; ++k) {
        const int i = (start + k) % kSlots;
        const Record& r = (*records)[size_t(i)];
        // A live slot stays its station's, seen or not; one that has ended is taken over.
        if (r.state == Record::State::Live && (lockHeld(i) || !hasEnded(r, nullptr))) continue;
        if (tryLock(i)) {
            slot_ = i;
        } else if (errno != EAGAIN && errno != EACCES) {
            lockError = errno;
            break;
        }
    }
    if (slot_ < 0) {
        obstacle_ = lockError
                        ? Obstacle{.kind = Obstacle::Kind::LocksRefused, .error = systemErrorText(lockError)}
                        : Obstacle{.kind = Obstacle::Kind::AllPlacesHeld, .file = sideFile};
        release();
        return;
    }

    token_ = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    if (!writeOwnRecord()) {
        obstacle_ = stationFileFailed("written", systemErrorText(errno));
        release();
        return;
    }
    if (settle > milliseconds(0)) pause(settle);
    evaluate(false, true);
}

void StationHandshake::leave() {
    release();
    obstacle_.reset();
}

void StationHandshake::release() {
    if (fd_ < 0) return;
    if (slot_ >= 0) {
        QString error;
        const std::optional<std::vector<Record>> records = readSlots(error);
        // A slot another station has taken meanwhile is left as that station wrote it.
        if (records && (*records)[size_t(slot_)].token == token_) writeSlot(slot_, freeRecord());
    }
    // Closing the descriptor gives up the slot's lock.
    ::close(fd_);
    fd_ = -1;
    slot_ = -1;
    token_.clear();
    watched_.clear();
}

void StationHandshake::beat(milliseconds interval) {
    if (!joined()) return;
    interval_ = interval;
    evaluate(true, true);
}

std::optional<WriteRefusal> StationHandshake::check() {
    if (joined()) evaluate(false, false);
    return verdict();
}

// The side file as the share holds it now: a descriptor of its own, since a network share shows what other
// computers wrote only to a file opened afresh.
std::optional<std::vector<StationHandshake::Record>> StationHandshake::readSlots(QString& error) const {
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = systemErrorText(errno);
        return std::nullopt;
    }
    QByteArray bytes(kFileBytes, '\0');
    qint64 read = 0;
    while (read < kFileBytes) {
        const ssize_t n = ::pread(fd, bytes.data() + read, size_t(kFileBytes - read), off_t(read));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = systemErrorText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        read += n;
    }
    ::close(fd);
    std::vector<Record> records;
    records.reserve(kSlots);
    for (int i = 0; i < kSlots; ++i) records.push_back(Record::parse(bytes.mid(i * kSlotBytes, kSlotBytes)));
    return records;
}

bool StationHandshake::lockHeld(int slot) const {
    struct flock range = slotRange(slot, F_WRLCK);
    // A lock that cannot be asked about counts as held: no station is reclaimed on a guess.
    if (::fcntl(fd_, F_OFD_GETLK, &range) != 0) return true;
    return range.l_type != F_UNLCK;
}

bool StationHandshake::tryLock(int slot) const {
    struct flock range = slotRange(slot, F_WRLCK);
    return ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
}

void StationHandshake::unlock(int slot) const {
    struct flock range = slotRange(slot, F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &range);
}

bool StationHandshake::writeSlot(int slot, const QByteArray& record) const {
    const off_t at = off_t(slot) * kSlotBytes;
    qint64 written = 0;
    while (written < record.size()) {
        const ssize_t n =
            ::pwrite(fd_, record.constData() + written, size_t(record.size() - written), at + off_t(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    // The other computers read the slot from the share, not from this one's cache.
    return ::fdatasync(fd_) == 0;
}

bool StationHandshake::writeOwnRecord() {
    const qint64 now = clock_->utcNow().toMSecsSinceEpoch();
    return writeSlot(
        slot_, padded(QByteArray(kMagic) + (writing_ ? " live " : " read ") + token_ + ' ' +
                      QByteArray::number(now) + ' ' + QByteArray::number(qint64(interval_.count())) + ' ' +
                      QByteArray::number(::getpid()) + ' ' + thisBoot() + ' ' + thisHost()));
}

// Whether a live record whose lock this station finds free belongs to a station that has ended. Without a
// watch (at the join) only the record's own time and a process of this computer can tell.
bool StationHandshake::hasEnded(const Record& r, const Watch* watch) const {
    if (watch && watch->seenHeld) return true;
    if (r.boot == thisBoot() && ::kill(pid_t(r.pid), 0) != 0 && errno == ESRCH) return true;
    const milliseconds interval(r.interval);
    const milliseconds age(clock_->utcNow().toMSecsSinceEpoch() - r.heartbeat);
    if (std::chrono::abs(age) > kStaleIntervals * interval + kClockAllowance) return true;
    return watch && clock_->steady() - watch->since > kStillIntervals * interval + kStillAllowance;
}

void StationHandshake::reclaim(int slot, const Record& r) {
    if (!tryLock(slot)) return;
    QString error;
    const std::optional<std::vector<Record>> again = readSlots(error);
    // A station that took the slot between the read and the lock keeps it.
    if (again && (*again)[size_t(slot)].token == r.token) writeSlot(slot, freeRecord());
    unlock(slot);
}

void StationHandshake::evaluate(bool heartbeat, bool mayStartWriting) {
    QString error;
    const std::optional<std::vector<Record>> records = readSlots(error);
    if (!records) {
        obstacle_ = stationFileFailed("read", error);
        return;
    }

    const Record& own = (*records)[size_t(slot_)];
    if (own.token != token_) {
        using enum Obstacle::Kind;
        obstacle_ = Obstacle{.kind = own.state == Record::State::Empty  ? PlaceOverwritten
                                     : own.state == Record::State::Free ? PlaceFreed
                                                                        : PlaceTaken,
                             .stations = {own.station()}};
        return;
    }
    if (heartbeat && !writeOwnRecord()) {
        obstacle_ = stationFileFailed("written", systemErrorText(errno));
        return;
    }

    const milliseconds now = clock_->steady();
    std::map<QByteArray, Watch> watched;
    QStringList unseen, unseenWriting;
    milliseconds longestStill{0};
    for (int i = 0; i < kSlots; ++i) {
        const Record& r = (*records)[size_t(i)];
        if (i == slot_ || r.state != Record::State::Live) continue;
        Watch watch = watched_.count(r.token) ? watched_[r.token] : Watch{r.heartbeat, now, false};
        if (watch.heartbeat != r.heartbeat) watch = Watch{r.heartbeat, now, watch.seenHeld};
        if (lockHeld(i)) {
            watch.seenHeld = true;
        } else if (hasEnded(r, &watch)) {
            reclaim(i, r);
            continue;
        } else {
            unseen << r.station();
            if (r.writes) unseenWriting << r.station();
            longestStill =
                std::max(longestStill, kStillIntervals * milliseconds(r.interval) + kStillAllowance);
        }
        watched[r.token] = watch;
    }
    watched_ = std::move(watched);

    // A station that only reads cannot harm the log, so one that writes goes on beside it; one that reads
    // starts writing only at a refresh and only when it can see every other station's lock.
    if (writing_ ? unseenWriting.isEmpty() : unseen.isEmpty()) {
        if (writing_ || mayStartWriting) {
            if (!writing_) {
                writing_ = true;
                writeOwnRecord();
            }
            obstacle_.reset();
        }
        return;
    }
    if (writing_) {
        writing_ = false;
        writeOwnRecord();
    }
    obstacle_ = Obstacle{.kind = Obstacle::Kind::LocksUnseen,
                         .stations = unseen,
                         .resumesAfter = std::chrono::duration_cast<std::chrono::seconds>(longestStill)};
}
