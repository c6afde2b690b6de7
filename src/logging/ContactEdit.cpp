/*
 * Turns typed dates and times into the log's text forms, and finds contacts in the in-memory log
 * by comparing values over rows 1 to LogCount().
 */
#include "logging/ContactEdit.h"

#include "logging/LogMoment.h"

namespace ContactEdit {

std::optional<QString> storedDate(const QString& typed) {
    const std::optional<QDate> date = parseLogDate(typed);
    if (!date) return std::nullopt;
    return date->toString(QStringLiteral("yyyy/MM/dd"));
}

std::optional<QString> storedTime(const QString& typed) {
    const std::optional<QTime> time = parseLogTime(typed);
    if (!time) return std::nullopt;
    // Two colons mean that seconds were typed: "12:30:00" is stored with them, "12:30" without.
    const bool withSeconds = typed.count(u':') == 2;
    return time->toString(withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

std::vector<int> duplicateRows(const LogArrays& log, int skipRow, const QString& call, const QString& band) {
    std::vector<int> rows;
    for (int i = 1; i <= log.LogCount(); ++i) {
        if (i == skipRow) continue;
        const LogRow& r = log.row(i);
        if (r.uband == band && r.calls == call) rows.push_back(i);
    }
    return rows;
}

int currentRow(const LogArrays& log, int hint, const LogRow& contact) {
    auto holds = [&](int i) {
        const LogRow& r = log.row(i);
        return r.calls == contact.calls && r.uband == contact.uband && r.fldtime == contact.fldtime &&
               r.flddate == contact.flddate;
    };
    // Among identical contacts the hinted row wins over an earlier one. The range is tested before
    // holds() reads the row, since the log may have shrunk since the hint was taken.
    if (hint >= 1 && hint <= log.LogCount() && holds(hint)) return hint;
    for (int i = 1; i <= log.LogCount(); ++i)
        if (holds(i)) return i;
    return 0;
}

}  // namespace ContactEdit
