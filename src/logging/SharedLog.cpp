#include "logging/SharedLog.h"

#include "logging/BackupLog.h"
#include "logging/NewContact.h"

Status SharedLog::reload() {
    NetworkChangePending = false;
    log.clear();
    Status s = LogConnection.SelectLogByDateTime(
        [this](LogRow&& row) {
            if (log.full()) return false;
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
