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

SharedLog::SharedLog() {
    LogConnection.setWriteCheck([this] { return handshake.check(); });
}

Status SharedLog::open(const QString& path, const Clock& clock) {
    close();
    path_ = path;
    volume = LogVolume::of(path);
    // This station takes its place among the others before it reads the log at all: a connection that
    // may write rolls back, as abandoned, the journal of a station writing whose lock it cannot see.
    if (writableDatabase(path))
        handshake.join(StationHandshake::sideFileOf(path), clock, volume.isShared() ? kSettleOnShare : 0ms);
    const Status s = LogConnection.open(
        path, handshake.verdict() ? LogDatabase::Access::ReadOnly : LogDatabase::Access::ReadWrite);
    // A log this station cannot write, or that is damaged, is never written from here.
    if (!s || LogConnection.readOnly() || LogConnection.damage()) handshake.leave();
    if (!s) return s;
    LogConnection.addMissingIndexes();
    return Status::ok();
}

void SharedLog::close() {
    LogConnection.close();
    handshake.leave();
}

void SharedLog::heartbeat(std::chrono::milliseconds refreshInterval) {
    handshake.beat(refreshInterval);
    followHandshake();
}

// A station that only reads the log holds a connection that cannot write, so that nothing it reads is
// ever rolled back; one that may write again gets the log checked whole on a connection that can.
void SharedLog::followHandshake() {
    if (!handshake.joined()) return;
    const LogDatabase::Access wanted =
        handshake.verdict() ? LogDatabase::Access::ReadOnly : LogDatabase::Access::ReadWrite;
    if (LogConnection.isOpen() && LogConnection.access() == wanted) return;
    // A log held by the others past the wait is read meanwhile, and tried again at the next refresh.
    if (!LogConnection.open(path_, wanted) && wanted == LogDatabase::Access::ReadWrite)
        LogConnection.open(path_, LogDatabase::Access::ReadOnly);
    if (LogConnection.damage()) handshake.leave();
}

void SharedLog::tellWriteRefusal(Prompter& prompter) {
    const std::optional<WriteRefusal>& refusal =
        LogConnection.damage() ? LogConnection.damage() : handshake.verdict();
    if (!refusal) {
        toldRefusal_.clear();
        return;
    }
    if (refusal->reason == toldRefusal_) return;
    toldRefusal_ = refusal->reason;
    prompter.message(refusal->message(), refusal->title, MsgButtons::Ok, MsgIcon::Critical);
}

void SharedLog::tellVolume(Prompter& prompter) {
    if (!volume.isShared() || toldVolumeOf_ == LogConnection.path()) return;
    toldVolumeOf_ = LogConnection.path();
    prompter.message(volume.notice(), QStringLiteral("Log File on a Network Share"), MsgButtons::Ok,
                     MsgIcon::Warning);
}

Status SharedLog::reload() {
    NetworkChangePending = false;
    std::vector<LogRow> earlier = std::move(log.rows);
    log.clear();
    log.rows.reserve(earlier.size() + 8);
    size_t next = 0;  // the earlier row the next one read is expected to be
    Status s = LogConnection.SelectLogByDateTime(
        [&](const LogRowView& read) {
            if (log.full()) return false;
            // A contact deleted since the earlier load leaves one row out; one inserted matches none.
            if (next + 1 < earlier.size() && !sameContact(earlier[next], read) &&
                sameContact(earlier[next + 1], read))
                ++next;
            const LogRow* before =
                next < earlier.size() && sameContact(earlier[next], read) ? &earlier[next++] : nullptr;
            const LogRow* above = log.rows.empty() ? nullptr : &log.rows.back();
            LogRow row;
            for (size_t c = 0; c < std::size(kColumns); ++c)
                row.*kColumns[c] = shared(read[c], before ? &(before->*kColumns[c]) : nullptr,
                                          above ? &(above->*kColumns[c]) : nullptr);
            log.rows.push_back(std::move(row));
            return true;
        },
        QStringLiteral("The log holds more contacts than the program can load."));
    if (s) {
        KnownRowCount = log.LogCount();
        s = scores.rebuild(log);
    }
    lastReloadFailed = !s;
    return s;
}

Status SharedLog::store(const NewContact& contact, bool newMultiplier) {
    if (Status room = roomForContact(log, scores, contact.band, newMultiplier); !room) return room;
    if (Status s = LogConnection.InsertContact(contact.tableRow()); !s)
        return Status::failed(QStringLiteral("Contact NOT logged: ") + s.description());
    KnownRowCount += 1;
    const LogRow row = contact.memoryRow();
    log.rows.push_back(row);
    // The room was checked above, so the count cannot be refused here.
    if (isScoringCountry(row.countryworked)) scores.addContact(contact.band, contact.country, newMultiplier);
    return Status::ok();
}

SharedLog::Refresh SharedLog::poll(bool callFieldEmpty, bool cwSending) {
    // While a message about the log is still open, ticks leave the log alone instead of stacking more.
    if (cwSending || reloadMessageOpen) return Refresh::Nothing;
    int polled = 0;
    if (!LogConnection.CountLogRows(polled)) return Refresh::ReloadNow;
    return afterCount(polled, callFieldEmpty);
}

SharedLog::Refresh SharedLog::afterCount(int polledRowCount, bool callFieldEmpty) {
    PolledRowCount = polledRowCount;
    if (polledRowCount != KnownRowCount) {
        NetworkChangePending = true;
        KnownRowCount = polledRowCount;
    }
    if (lastReloadFailed) NetworkChangePending = true;
    if (!NetworkChangePending) return Refresh::Nothing;
    return callFieldEmpty ? Refresh::ReloadNow : Refresh::Pending;
}

std::optional<QByteArray> SharedLog::backupText() const {
    if (lastReloadFailed) return std::nullopt;
    return BackupLog::bytes(log);
}
