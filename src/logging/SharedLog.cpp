#include "logging/SharedLog.h"

#include <QFile>
#include <QFileInfo>

#include "logging/BackupLog.h"
#include "logging/NewContact.h"
#include "platform/Prompter.h"

using namespace std::chrono_literals;

namespace {

// On a share whose locks may not reach the other computers, two stations opening the log at once may take
// the same slot of the handshake; the later one's record shows well within this time.
constexpr std::chrono::milliseconds kSettleOnShare = 1s;

constexpr QString LogRow::*kColumns[] = {&LogRow::calls,   &LogRow::rstr,          &LogRow::powers,
                                         &LogRow::rsts,    &LogRow::countryworked, &LogRow::flddate,
                                         &LogRow::fldtime, &LogRow::uband,         &LogRow::trn};

bool sameContact(const LogRow& row, const LogRowView& read) {
    return row.fldtime == read[6] && row.calls == read[0];
}

// Whether this station may come to write the file: one it can write that starts as a database does. A
// mistyped path or another kind of file gets no station file beside it.
bool writableDatabase(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
           file.read(16) == QByteArray("SQLite format 3", 16);
}

// The text read, shared with an equal one already held where there is one, so that a reload of an
// unchanged log allocates nothing: most values are those of the row's earlier load or repeat the row
// above (reports, power, date, band).
QString shared(QStringView read, const QString* earlier, const QString* above) {
    if (earlier && *earlier == read) return *earlier;
    if (above && *above == read) return *above;
    return read.toString();
}

}  // namespace

SharedLog::SharedLog(VolumeReader volumeOf, StationHandshake::Computer computer)
    : volumeOf_(std::move(volumeOf)), handshake_(std::move(computer)) {
    connection_.setWriteCheck([this] { return handshake_.check(); });
}

Status SharedLog::open(const QString& path, const Clock& clock) {
    close();
    path_ = path;
    volume_ = volumeOf_(path);
    // This station takes its place among the others before it reads the log at all: a connection that
    // may write rolls back, as abandoned, the journal of a station writing whose lock it cannot see.
    if (writableDatabase(path))
        handshake_.join(StationHandshake::sideFileOf(path), clock, volume_.isShared() ? kSettleOnShare : 0ms);
    const Status s = connection_.open(
        path, handshake_.verdict() ? LogDatabase::Access::ReadOnly : LogDatabase::Access::ReadWrite);
    // A log this station cannot write, or that is damaged, is never written from here.
    if (!s || connection_.readOnly() || connection_.damage()) handshake_.leave();
    if (!s) return s;
    connection_.addMissingIndexes();
    return Status::ok();
}

void SharedLog::close() {
    connection_.close();
    handshake_.leave();
}

void SharedLog::heartbeat(std::chrono::milliseconds refreshInterval) {
    handshake_.beat(refreshInterval);
    followHandshake();
    connection_.recheck();
    if (connection_.damage()) handshake_.leave();
}

void SharedLog::askAboutSilentStations(Prompter& prompter) {
    for (const StationHandshake::Silence& silence : handshake_.takeSilences()) {
        // A word to type, so that neither Enter nor a call typed into the box takes over by mistake.
        const QString answer = prompter.input(
            QStringLiteral(
                "The station on %1 has not answered since %2 UTC.\r\n\r\nIf that computer is switched off, "
                "or the program on it has ended, this station can take over writing the log.  A computer "
                "that is only asleep or cut off from the network writes to the log again when it comes "
                "back, and this station writing beside it would damage the log.\r\n\r\nTo take over, "
                "please type: OFF")
                .arg(silence.station, silence.lastHeard.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
            QStringLiteral("Station Not Answering"), QString());
        if (answer.trimmed().compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
            handshake_.confirmEnded(silence.token);
            followHandshake();
        }
    }
}

// A station that only reads the log holds a connection that cannot write, so that nothing it reads is
// ever rolled back; one that may write again gets the log checked whole on a connection that can. Every
// change follows it too, and fails with the reason the log could not be opened for writing: the refresh
// that let this station write may have found the log held past the wait, or only readable for a moment.
Status SharedLog::followHandshake() {
    if (!handshake_.joined()) return Status::ok();
    const LogDatabase::Access wanted =
        handshake_.verdict() ? LogDatabase::Access::ReadOnly : LogDatabase::Access::ReadWrite;
    if (connection_.isOpen() && connection_.access() == wanted &&
        !(wanted == LogDatabase::Access::ReadWrite && connection_.readOnly()))
        return Status::ok();
    // A log held by the others past the wait is read meanwhile, and tried again at the next change or
    // refresh.
    const Status opened = connection_.open(path_, wanted);
    if (!opened && wanted == LogDatabase::Access::ReadWrite)
        connection_.open(path_, LogDatabase::Access::ReadOnly);
    if (connection_.damage()) handshake_.leave();
    return opened;
}

void SharedLog::tellWriteRefusal(Prompter& prompter) {
    const std::optional<WriteRefusal>& refusal =
        connection_.damage() ? connection_.damage() : handshake_.verdict();
    if (!refusal) {
        toldRefusal_.clear();
        return;
    }
    if (refusal->reason == toldRefusal_) return;
    toldRefusal_ = refusal->reason;
    prompter.message(refusal->message(), refusal->title, MsgButtons::Ok, MsgIcon::Critical);
}

void SharedLog::tellVolume(Prompter& prompter) {
    if (!volume_.isShared() || toldVolumeOf_ == connection_.path()) return;
    toldVolumeOf_ = connection_.path();
    prompter.message(volume_.notice(), QStringLiteral("Log File on a Network Share"), MsgButtons::Ok,
                     MsgIcon::Warning);
}

Status SharedLog::reload() {
    networkChangePending_ = false;
    std::vector<LogRow> earlier = std::move(log_.rows);
    log_.clear();
    log_.rows.reserve(earlier.size() + 8);
    size_t next = 0;  // the earlier row the next one read is expected to be
    Status s = connection_.SelectLogByDateTime(
        [&](const LogRowView& read) {
            if (log_.full()) return false;
            // A contact deleted since the earlier load leaves one row out; one inserted matches none.
            if (next + 1 < earlier.size() && !sameContact(earlier[next], read) &&
                sameContact(earlier[next + 1], read))
                ++next;
            const LogRow* before =
                next < earlier.size() && sameContact(earlier[next], read) ? &earlier[next++] : nullptr;
            const LogRow* above = log_.rows.empty() ? nullptr : &log_.rows.back();
            LogRow row;
            for (size_t c = 0; c < std::size(kColumns); ++c)
                row.*kColumns[c] = shared(read[c], before ? &(before->*kColumns[c]) : nullptr,
                                          above ? &(above->*kColumns[c]) : nullptr);
            log_.rows.push_back(std::move(row));
            return true;
        },
        QStringLiteral("The log holds more contacts than the program can load."));
    if (s) {
        knownRowCount_ = log_.LogCount();
        s = scores_.rebuild(log_);
    }
    lastReloadFailed_ = !s;
    return s;
}

void SharedLog::tellReloadFailure(Prompter& prompter) {
    if (reloadMessageOpen_) return;
    reloadMessageOpen_ = true;
    const std::optional<WriteRefusal> refusal =
        connection_.access() == LogDatabase::Access::ReadOnly ? handshake_.verdict() : std::nullopt;
    if (refusal)
        prompter.message(refusal->reason, refusal->title);
    else
        prompter.message(QStringLiteral("Error opening file."), QStringLiteral("File Error"));
    reloadMessageOpen_ = false;
}

Status SharedLog::store(const NewContact& contact, bool newMultiplier) {
    if (Status room = roomForContact(log_, scores_, contact.band, newMultiplier); !room) return room;
    Status s = followHandshake();
    if (s) s = connection_.InsertContact(contact.tableRow());
    if (!s) return Status::failed(QStringLiteral("Contact NOT logged: ") + s.description());
    knownRowCount_ += 1;
    const LogRow row = contact.memoryRow();
    log_.rows.push_back(row);
    // The room was checked above, so the count cannot be refused here.
    if (isScoringCountry(row.countryworked)) scores_.addContact(contact.band, contact.country, newMultiplier);
    return Status::ok();
}

Status SharedLog::contactsOfCall(const QString& call, std::vector<LogRow>& rows) {
    return connection_.SelectContactsByCall(call, rows);
}

Status SharedLog::updateContact(const LogRow& values, const QString& oldCall, const QString& oldBand,
                                const QString& oldTime, const QString& oldDate, int& changed) {
    if (Status s = followHandshake(); !s) return s;
    return connection_.UpdateContact(values, oldCall, oldBand, oldTime, oldDate, changed);
}

Status SharedLog::deleteContact(const QString& call, const QString& band, const QString& time,
                                const QString& date) {
    if (Status s = followHandshake(); !s) return s;
    return connection_.DeleteContact(call, band, time, date);
}

Status SharedLog::eraseAll() {
    Status s = followHandshake();
    if (s) s = connection_.DeleteAllContacts();
    if (!s) return s;
    log_.clear();
    return Status::ok();
}

Status SharedLog::changeTable(const std::function<Status(LogDatabase&)>& change) {
    if (Status s = followHandshake(); !s) return s;
    return change(connection_);
}

SharedLog::Refresh SharedLog::poll(bool callFieldEmpty, bool cwSending) {
    // While a message about the log is still open, ticks leave the log alone instead of stacking more.
    if (cwSending || reloadMessageOpen_) return Refresh::Nothing;
    int polled = 0;
    if (!connection_.CountLogRows(polled)) return Refresh::ReloadNow;
    return afterCount(polled, callFieldEmpty);
}

SharedLog::Refresh SharedLog::afterCount(int polledRowCount, bool callFieldEmpty) {
    polledRowCount_ = polledRowCount;
    if (polledRowCount != knownRowCount_) {
        networkChangePending_ = true;
        knownRowCount_ = polledRowCount;
    }
    if (lastReloadFailed_) networkChangePending_ = true;
    if (!networkChangePending_) return Refresh::Nothing;
    return callFieldEmpty ? Refresh::ReloadNow : Refresh::Pending;
}

bool SharedLog::takeBackupTurn() {
    if (refreshTicks_ <= 15) return false;
    refreshTicks_ = 0;
    return true;
}

std::optional<QByteArray> SharedLog::backupText() const {
    if (lastReloadFailed_) return std::nullopt;
    return BackupLog::bytes(log_);
}
