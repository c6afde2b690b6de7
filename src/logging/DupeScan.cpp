#include "logging/DupeScan.h"

#include <algorithm>

#include "logging/LogMoment.h"
#include "platform/CaseBlind.h"

namespace {

constexpr qsizetype kListLength = 100;

template <class Key>
inline bool startsWithKey(const Key& key, const Key& start) {
    if (key.length < start.length) return false;
    for (size_t i = 0; i < start.length; ++i)
        if (key.text[i] != start.text[i]) return false;
    return true;
}

template <class Key>
void fillKey(Key& key, const QString& call) {
    key.whole = call.size() <= qsizetype(key.text.size());
    key.length = quint8(std::min(call.size(), qsizetype(key.text.size())));
    for (qsizetype i = 0; i < key.length; ++i) {
        const char16_t c = call[i].unicode();
        key.whole = key.whole && c < 128;
        key.text[size_t(i)] = char((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
}

}  // namespace

QString PossibleDupes::list(const LogArrays& log, const QString& band, const QString& typed) {
    follow(log);
    const Band* rows = nullptr;
    for (const Band& b : bands_)
        if (CaseBlind::equals(b.name, band)) rows = &b;
    if (!rows) return QString();

    Key wanted;
    fillKey(wanted, typed);
    std::vector<int> matches;
    qsizetype length = 0;
    for (const Key& key : rows->keys) {
        const QString& call = log.rows[size_t(key.row)].calls;
        const bool match =
            (key.whole && wanted.whole) ? startsWithKey(key, wanted) : CaseBlind::startsWith(call, typed);
        if (!match) continue;
        matches.push_back(key.row);
        length += call.size() + 1;
        if (length > kListLength) break;
    }
    QString list;
    list.reserve(length);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) list += log.rows[size_t(*it)].calls + u' ';
    return list;
}

void PossibleDupes::follow(const LogArrays& log) {
    if (log.revision != revision_ || log.LogCount() < indexedRows_) {
        bands_.clear();
        indexedRows_ = 0;
        revision_ = log.revision;
    }
    for (int i = indexedRows_ + 1; i <= log.LogCount(); ++i) add(log.row(i), i - 1);
    indexedRows_ = log.LogCount();
}

void PossibleDupes::add(const LogRow& row, int index) {
    Band* band = nullptr;
    for (Band& b : bands_)
        if (CaseBlind::equals(b.name, row.uband)) band = &b;
    if (!band) band = &bands_.emplace_back(Band{row.uband, {}});
    Key& key = band->keys.emplace_back();
    fillKey(key, row.calls);
    key.row = index;
}

bool lacksEarlyDigit(const QString& call) {
    auto early = [&](qsizetype i) { return i < call.size() && call[i] >= u'/' && call[i] <= u'9'; };
    return !early(1) && !early(2);
}

const LogRow* findDuplicate(const std::vector<LogRow>& rows, const QString& call, const QString& band) {
    for (const LogRow& row : rows)
        if (row.calls.compare(call, Qt::CaseInsensitive) == 0 &&
            row.uband.compare(band, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

QString duplicateMessage(const LogRow& row) {
    const auto date = parseLogDate(row.flddate);
    return QStringLiteral("Duplicate ") + row.calls + u' ' +
           (date ? date->toString(QStringLiteral("MM/dd/yyyy")) : row.flddate) + u' ' + row.fldtime +
           QStringLiteral(" ON ") + row.uband;
}
