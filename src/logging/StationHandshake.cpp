#include "logging/StationHandshake.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <thread>
#include <tuple>

#include "platform/Clock.h"
#include "platform/PlainChars.h"

using std::chrono::milliseconds;

namespace {

constexpr qint64 kFileBytes = qint64(StationHandshake::kSlots) * StationHandshake::kSlotBytes;
constexpr char kMagic[] = "TARNEL-STATION";
constexpr char kSideSuffix[] = ".stations";
constexpr int kStillIntervals = 2;
constexpr milliseconds kStillAllowance{10000};
// The stations' running locks lie far beyond the slots, one byte each, placed by the token.
constexpr qint64 kRunningLocks = qint64(1) << 32;
constexpr quint64 kRunningLockRange = quint64(1) << 30;
// How often a joining station looks for another slot when a station it cannot see took its own at the
// same moment.
constexpr int kJoinTries = 3;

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

// An identity this computer could not read, which therefore matches nothing.
bool known(const QByteArray& word) {
    return word != "?";
}

QByteArray wordOfFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    return hostWord(QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : ""));
}

QByteArray padded(QByteArray record) {
    record.truncate(StationHandshake::kSlotBytes - 1);
    record.append(StationHandshake::kSlotBytes - 1 - record.size(), ' ');
    record.append('\n');
    return record;
}

// What a slot holds once its station is gone: the process and host that freed it.
QByteArray freeRecord(const QByteArray& host) {
    return padded(QByteArray(kMagic) + " free " + QByteArray::number(::getpid()) + ' ' + host);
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

struct flock rangeOf(qint64 start, qint64 length, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(start);
    range.l_len = off_t(length);
    return range;
}

qint64 slotStart(int slot) {
    return qint64(slot) * StationHandshake::kSlotBytes;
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
    qint64 arrival = 0;  // the order in which the stations joined
    QByteArray machine;

    static Record parse(QByteArray bytes) {
        Record r;
        const qsizetype end = bytes.indexOf('\n');
        if (end >= 0) bytes.truncate(end);
        const QList<QByteArray> f = bytes.simplified().split(' ');
        if (f.size() == 10 && f[0] == kMagic && (f[1] == "live" || f[1] == "read") &&
            parseNumber(f[3], r.heartbeat) && parseNumber(f[4], r.interval) && parseNumber(f[5], r.pid) &&
            parseNumber(f[8], r.arrival) && r.interval > 0) {
            r.state = State::Live;
            r.writes = f[1] == "live";
            r.token = f[2];
            r.boot = f[6];
            r.host = f[7];
            r.machine = f[9];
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

namespace {

// Whether station `a` joined before station `b`; stations that joined at the same moment go by token.
bool before(const StationHandshake::Record& a, const StationHandshake::Record& b) {
    return std::tie(a.arrival, a.token) < std::tie(b.arrival, b.token);
}

}  // namespace

QString StationHandshake::sideFileOf(const QString& logPath) {
    return logPath + QLatin1String(kSideSuffix);
}

qint64 StationHandshake::runningLockOf(const QByteArray& token) {
    // FNV-1a: the same place on every computer.
    quint64 hash = 14695981039346656037ull;
    for (const char c : token) hash = (hash ^ quint8(c)) * 1099511628211ull;
    return kRunningLocks + qint64(hash % kRunningLockRange);
}

StationHandshake::Computer StationHandshake::Computer::thisOne() {
    // Which boot of which computer a process runs in, and which computer this is, whatever it is called:
    // two computers may well share a host name.
    static const Computer computer{.host = hostWord(QSysInfo::machineHostName()),
                                   .boot = wordOfFile("/proc/sys/kernel/random/boot_id"),
                                   .machine = wordOfFile("/etc/machine-id")};
    return computer;
}

StationHandshake::StationHandshake(Computer computer)
    : pause([](milliseconds ms) { std::this_thread::sleep_for(ms); }),
      createFile([](const QByteArray& path) {
          return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      }),
      computer_(std::move(computer)) {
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
                        "  If that station has stopped without closing the log, you are asked whether "
                        "its computer is switched off once its heartbeat has stood still for %1 seconds.")
                        .arg(o.askedAfter.count())};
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
    othersUnseen_ = false;
    obstacle_.reset();

    fd_ = openFile();
    if (fd_ < 0) {
        obstacle_ = stationFileFailed("used", systemErrorText(errno));
        release();
        return;
    }
    QString error;
    std::optional<std::vector<Record>> records = readSlots(error);
    if (!records) {
        obstacle_ = stationFileFailed("read", error);
        release();
        return;
    }
    arrival_ = 1;
    for (const Record& r : *records) {
        if (r.state == Record::State::Live) arrival_ = std::max(arrival_, r.arrival + 1);
    }
    token_ = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    if (!tryLock(runningLockOf(token_), 1)) {
        obstacle_ = Obstacle{.kind = Obstacle::Kind::LocksRefused, .error = systemErrorText(errno)};
        release();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        if (const int lockError = takeSlot(*records, -1); slot_ < 0) {
            obstacle_ = lockError ? Obstacle{.kind = Obstacle::Kind::LocksRefused,
                                             .error = systemErrorText(lockError)}
                                  : Obstacle{.kind = Obstacle::Kind::AllPlacesHeld, .file = sideFile};
            release();
            return;
        }
        if (!writeOwnRecord()) {
            obstacle_ = stationFileFailed("written", systemErrorText(errno));
            release();
            return;
        }
        if (settle > milliseconds(0)) pause(settle);
        if (attempt == kJoinTries || !(records = readSlots(error))) break;
        // A station that cannot see this one's locks took the same slot at the same moment, and its record
        // came later: while this one has not started, it moves to another slot.
        const Record& own = (*records)[size_t(slot_)];
        if (own.state != Record::State::Live || own.token == token_) break;
        unlock(slotStart(slot_), kSlotBytes);
        slot_ = -1;
    }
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
        if (records && (*records)[size_t(slot_)].token == token_)
            writeSlot(slot_, freeRecord(computer_.host));
    }
    // Closing the descriptor gives up its locks.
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

std::vector<StationHandshake::Silence> StationHandshake::takeSilences() {
    std::vector<Silence> silences;
    for (auto& [token, watch] : watched_) {
        if (!watch.silent || watch.asked) continue;
        watch.asked = true;
        silences.push_back(
            Silence{token, watch.station, QDateTime::fromMSecsSinceEpoch(watch.heartbeat, Qt::UTC)});
    }
    return silences;
}

void StationHandshake::confirmEnded(const QByteArray& token) {
    const auto watch = watched_.find(token);
    if (!joined() || watch == watched_.end() || !watch->second.asked) return;
    watch->second.confirmedOff = true;
    evaluate(false, true);
}

int StationHandshake::openFile() const {
    const QByteArray name = QFile::encodeName(path_);
    int fd = createFile(name);
    if (fd >= 0) {
        // Whoever may write the log joins beside it, whichever user came first: the file takes the log's
        // group, where this user may give it (a member of the group may), and the log's permissions.
        struct stat log {};
        if (path_.endsWith(QLatin1String(kSideSuffix)) &&
            ::stat(QFile::encodeName(path_.chopped(int(qstrlen(kSideSuffix)))).constData(), &log) == 0) {
            [[maybe_unused]] const int grouped = ::fchown(fd, uid_t(-1), log.st_gid);
            ::fchmod(fd, log.st_mode & 0666);
        }
    } else {
        // Another station made it first. A share may say so otherwise than with EEXIST (sshfs answers
        // the loser of the race with EPERM), so the file there now is what counts.
        const int createError = errno;
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = createError;
    }
    struct stat info {};
    if (fd >= 0 &&
        (::fstat(fd, &info) != 0 || (info.st_size < kFileBytes && ::ftruncate(fd, kFileBytes) != 0))) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether the file at the path is still the one this station holds its locks in. A file that cannot be
// looked at for another reason than its absence counts as the same: the reading fails on its own.
bool StationHandshake::sameFile() const {
    struct stat open {
    }, named{};
    if (::stat(QFile::encodeName(path_).constData(), &named) != 0) return errno != ENOENT;
    return ::fstat(fd_, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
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

int StationHandshake::takeSlot(const std::vector<Record>& records, int preferred) {
    // Stations that start together would all try the first slots.
    const int start = preferred >= 0 ? preferred : int(QRandomGenerator::global()->bounded(kSlots));
    for (int k = 0; k < kSlots; ++k) {
        const int i = (start + k) % kSlots;
        const Record& r = records[size_t(i)];
        // A live slot stays its station's, seen or not; one that has ended is taken over.
        if (r.state == Record::State::Live && r.token != token_ &&
            (rangeHeld(slotStart(i), kSlotBytes) || !hasEnded(r, nullptr)))
            continue;
        if (tryLock(slotStart(i), kSlotBytes)) {
            slot_ = i;
            return 0;
        }
        if (errno != EAGAIN && errno != EACCES) return errno;
    }
    return 0;
}

// Writes this station's place again after the side file lost it: in place while the file at the path is
// the one this station holds its locks in, else in the file now there, to which the station moves.
bool StationHandshake::retake() {
    QString error;
    if (sameFile()) {
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || (info.st_size < kFileBytes && ::ftruncate(fd_, kFileBytes) != 0))
            return false;
        const std::optional<std::vector<Record>> records = writeOwnRecord() ? readSlots(error) : std::nullopt;
        if (records && (*records)[size_t(slot_)].token == token_) return true;
        // A share may show a file deleted and made anew elsewhere under the old one's name.
    }
    const int fd = openFile();
    if (fd < 0) return false;
    // The old file's locks go with it; they would stand in the way where the share shows both as one.
    ::close(fd_);
    fd_ = fd;
    const int preferred = slot_;
    slot_ = -1;
    const std::optional<std::vector<Record>> records = readSlots(error);
    if (!records || !tryLock(runningLockOf(token_), 1)) return false;
    if (const int lockError = takeSlot(*records, preferred); slot_ < 0) {
        errno = lockError ? lockError : EBUSY;
        return false;
    }
    return writeOwnRecord();
}

bool StationHandshake::rangeHeld(qint64 start, qint64 length) const {
    struct flock range = rangeOf(start, length, F_WRLCK);
    // A lock that cannot be asked about counts as held: no station is reclaimed on a guess.
    if (::fcntl(fd_, F_OFD_GETLK, &range) != 0) return true;
    return range.l_type != F_UNLCK;
}

bool StationHandshake::tryLock(qint64 start, qint64 length) const {
    struct flock range = rangeOf(start, length, F_WRLCK);
    return ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
}

void StationHandshake::unlock(qint64 start, qint64 length) const {
    struct flock range = rangeOf(start, length, F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &range);
}

bool StationHandshake::writeSlot(int slot, const QByteArray& record) const {
    const off_t at = off_t(slotStart(slot));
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
                      QByteArray::number(::getpid()) + ' ' + computer_.boot + ' ' + computer_.host + ' ' +
                      QByteArray::number(arrival_) + ' ' + computer_.machine));
}

// Whether a live record whose running lock this station finds free belongs to a station known to have
// ended. Its heartbeat tells nothing: a computer asleep or cut off from the share keeps the last one.
bool StationHandshake::hasEnded(const Record& r, const Watch* watch) const {
    if (watch && watch->seenHeld) return true;
    // A process of this boot of this computer can be asked whether it is still there.
    if (known(computer_.boot) && r.boot == computer_.boot)
        return ::kill(pid_t(r.pid), 0) != 0 && errno == ESRCH;
    // Its computer is this one, which has booted again since.
    if (known(computer_.machine) && r.machine == computer_.machine && r.host == computer_.host) return true;
    return watch && watch->confirmedOff;
}

void StationHandshake::reclaim(int slot, const Record& r) {
    if (!tryLock(slotStart(slot), kSlotBytes)) return;
    QString error;
    const std::optional<std::vector<Record>> again = readSlots(error);
    // A station that took the slot between the read and the lock keeps it.
    if (again && (*again)[size_t(slot)].token == r.token) writeSlot(slot, freeRecord(computer_.host));
    unlock(slotStart(slot), kSlotBytes);
}

void StationHandshake::evaluate(bool heartbeat, bool mayStartWriting) {
    QString error;
    std::optional<std::vector<Record>> records = readSlots(error);
    // No station leaves a slot without a record, nor deletes or replaces the side file: something else lost
    // it (a person, a sync tool, a restore). Where this station can see the others' locks, nothing of the
    // others' doing is lost, and it writes its place again and goes on; where it cannot, a station it
    // cannot see may have done it, and the share is to blame.
    if (!othersUnseen_ &&
        (!sameFile() || (records && (*records)[size_t(slot_)].state == Record::State::Empty))) {
        if (!retake()) {
            obstacle_ = stationFileFailed("written", systemErrorText(errno));
            release();
            return;
        }
        records = readSlots(error);
    }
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
    std::vector<const Record*> seen, unseen;
    for (int i = 0; i < kSlots; ++i) {
        const Record& r = (*records)[size_t(i)];
        if (i == slot_ || r.state != Record::State::Live) continue;
        const auto earlier = watched_.find(r.token);
        Watch watch =
            earlier != watched_.end() ? earlier->second : Watch{.heartbeat = r.heartbeat, .since = now};
        // A new heartbeat ends whatever was asked or confirmed of the silence before it.
        if (watch.heartbeat != r.heartbeat)
            watch = Watch{.heartbeat = r.heartbeat, .since = now, .seenHeld = watch.seenHeld};
        watch.silent = false;
        watch.station = r.station();
        if (rangeHeld(runningLockOf(r.token), 1)) {
            watch.seenHeld = true;
            seen.push_back(&r);
        } else if (hasEnded(r, &watch)) {
            reclaim(i, r);
            continue;
        } else {
            unseen.push_back(&r);
        }
        watched[r.token] = watch;
    }
    othersUnseen_ = !unseen.empty();

    // One group of stations that see each other's locks writes: a writer gives way only to a writing station
    // it cannot see that joined before it; a reader waits for every writing station it cannot see, and where
    // none writes, joins its own stations' writing, or starts when none it cannot see joined before the
    // first of its own.
    const auto writes = [](const Record* r) { return r->writes; };
    const bool unseenWrites = std::any_of(unseen.begin(), unseen.end(), writes);
    const bool seenWrites = std::any_of(seen.begin(), seen.end(), writes);
    const Record* first = &own;
    for (const Record* r : seen) {
        if (before(*r, *first)) first = r;
    }
    QStringList blocking;
    milliseconds askedAfter{0};
    for (const Record* r : unseen) {
        const bool blocks = writing_       ? r->writes && before(*r, own)
                            : unseenWrites ? r->writes
                                           : !seenWrites && before(*r, *first);
        if (!blocks) continue;
        blocking << r->station();
        const milliseconds still = kStillIntervals * milliseconds(r->interval) + kStillAllowance;
        askedAfter = std::max(askedAfter, still);
        // A process of this boot is known to run; of another computer only the operator knows.
        Watch& watch = watched[r->token];
        watch.silent = r->boot != computer_.boot && now - watch.since > still;
    }
    watched_ = std::move(watched);

    if (blocking.isEmpty()) {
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
                         .stations = blocking,
                         .askedAfter = std::chrono::duration_cast<std::chrono::seconds>(askedAfter)};
}
