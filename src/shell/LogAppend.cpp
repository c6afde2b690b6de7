#include "shell/LogAppend.h"

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "logging/LogDatabase.h"
#include "platform/SequentialFile.h"

namespace LogAppend {

bool isDatabasePath(const QString& path) {
    return path.right(3).compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0;
}

bool isSameFile(const QString& path, const QString& logFilePath, const QString& workDir) {
    if (path.compare(logFilePath.trimmed(), Qt::CaseInsensitive) == 0) return true;
    if (path.isEmpty() || logFilePath.trimmed().isEmpty()) return false;
    const QDir work(workDir);
    std::error_code error;
    return std::filesystem::equivalent(
        QFile::encodeName(work.absoluteFilePath(path)).toStdString(),
        QFile::encodeName(work.absoluteFilePath(logFilePath.trimmed())).toStdString(), error);
}

Status readContacts(const QString& path, std::vector<LogRow>& rows) {
    rows.clear();
    if (isDatabasePath(path)) {
        LogDatabase other;
        if (Status s = other.open(path); !s) return s;
        return other.SelectWholeLog([&rows](LogRow&& row) {
            rows.push_back(std::move(row));
            return true;
        });
    }
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        while (!in.atEnd()) {
            LogRow r;
            for (QString* item : {&r.calls, &r.rstr, &r.powers, &r.rsts, &r.countryworked, &r.flddate,
                                  &r.fldtime, &r.uband, &r.trn})
                *item = in.text();
            rows.push_back(std::move(r));
        }
    } catch (const SequentialError& e) {
        rows.clear();
        return Status::failed(QString::fromStdString(e.what()));
    }
    return Status::ok();
}

Status appendContacts(LogDatabase& log, const std::vector<LogRow>& rows, bool eliminateDuplicates,
                      Outcome& outcome) {
    outcome = Outcome();
    std::vector<LogRow> sameCall;
    for (const LogRow& row : rows) {
        if (eliminateDuplicates) {
            if (Status s = log.SelectContactsByCall(row.calls, sameCall); !s) return s;
            const bool duplicate = std::any_of(sameCall.begin(), sameCall.end(), [&row](const LogRow& held) {
                return held.calls.compare(row.calls, Qt::CaseInsensitive) == 0 &&
                       held.uband.compare(row.uband, Qt::CaseInsensitive) == 0;
            });
            if (duplicate) {
                ++outcome.skipped;
                continue;
            }
        }
        if (Status s = log.InsertContact(row); !s) return s;
        ++outcome.appended;
    }
    return Status::ok();
}

}  // namespace LogAppend
