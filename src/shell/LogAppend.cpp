/*
 * Brings contacts from a file into the open log in two separate steps: readContacts loads them all
 * into memory, and appendContacts filters and inserts them in one transaction. Because the file is
 * read completely first, a bad file is found before the log is touched. isSameFile tells a caller
 * whether the chosen file is the log itself.
 */
#include "shell/LogAppend.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <filesystem>

#include "logging/BackupLog.h"
#include "logging/DupeScan.h"
#include "logging/LogDatabase.h"

namespace LogAppend {

bool isDatabasePath(const QString& path) {
    return path.right(3).compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0;
}

bool isSameFile(const QString& path, const QString& logFilePath, const QString& workDir) {
    if (path.compare(logFilePath.trimmed(), Qt::CaseInsensitive) == 0) return true;
    // An empty name would resolve to the work folder itself and be compared as if it were a file.
    if (path.isEmpty() || logFilePath.trimmed().isEmpty()) return false;
    const QDir work(workDir);
    std::error_code error;
    // With the error argument a failed lookup, such as a file that does not exist, gives false and
    // throws no exception.
    return std::filesystem::equivalent(
        QFile::encodeName(work.absoluteFilePath(path)).toStdString(),
        QFile::encodeName(work.absoluteFilePath(logFilePath.trimmed())).toStdString(), error);
}

Status readContacts(const QString& path, std::vector<LogRow>& rows) {
    rows.clear();
    if (!isDatabasePath(path)) return BackupLog::read(path, rows);
    LogDatabase other;
    if (Status s = other.open(path, LogDatabase::Access::ReadOnly); !s) return s;
    // Collected apart from `rows`, so a database read that fails halfway leaves the caller's list
    // empty.
    std::vector<LogRow> read;
    Status s = other.SelectWholeLog(
        [&read](LogRow&& row) {
            // Tested before the row is stored: a file with exactly kCapacity contacts passes, and
            // one more row stops the read.
            if (int(read.size()) >= LogArrays::kCapacity) return false;
            read.push_back(std::move(row));
            return true;
        },
        QStringLiteral("The file holds more than the %1 contacts a log can hold.").arg(LogArrays::kCapacity));
    if (s) rows = std::move(read);
    return s;
}

Status appendContacts(LogDatabase& log, const std::vector<LogRow>& rows, bool eliminateDuplicates,
                      Outcome& outcome) {
    outcome = Outcome();
    // Counted apart from `outcome`, which stays at zero for both numbers unless the transaction
    // succeeds.
    Outcome counted;
    const Status s = log.inTransaction([&] {
        // Pointers into `rows`, which stays unchanged during the call. Choosing the rows before
        // inserting them lets the capacity be checked against the number really to be added,
        // without the skipped ones.
        std::vector<const LogRow*> toInsert;
        toInsert.reserve(rows.size());
        // Rows of this append that the shared table will hold before the next row is looked at.
        QSet<QString> appended;
        std::vector<LogRow> sameCall;
        for (const LogRow& row : rows) {
            if (eliminateDuplicates) {
                // The tab keeps call and band apart in the key. If the file holds K1ABC and k1abc
                // on the same band and the log has neither, the first row enters the set and the
                // second is skipped. The database query alone would miss this, since nothing has
                // been inserted yet.
                const QString key = row.calls.toCaseFolded() + u'\t' + row.uband.toCaseFolded();
                if (Status s = log.SelectContactsByCall(row.calls, sameCall); !s) return s;
                if (findDuplicate(sameCall, row.calls, row.uband) || appended.contains(key)) {
                    ++counted.skipped;
                    continue;
                }
                appended.insert(key);
            }
            toInsert.push_back(&row);
        }
        int count = 0;
        if (Status s = log.CountLogRows(count); !s) return s;
        // A log already above the capacity gives a room of 0, not a negative number. With room for
        // 2 and 3 rows to insert, the append fails before its first insert.
        const int room = std::max(0, LogArrays::kCapacity - count);
        if (int(toInsert.size()) > room)
            return Status::failed(
                QStringLiteral("The log holds %1 contacts and has room for %2 more, but the "
                               "file would add %3.")
                    .arg(count)
                    .arg(room)
                    .arg(toInsert.size()));
        for (const LogRow* row : toInsert) {
            // Returning the failed status out of the transaction gives up the rows inserted before
            // it as well.
            if (Status s = log.InsertContact(*row); !s) return s;
            ++counted.appended;
        }
        return Status::ok();
    });
    if (s) outcome = counted;
    return s;
}

}  // namespace LogAppend
