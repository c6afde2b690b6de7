/*
 * Answers which logged calls begin with the text typed so far, and whether a given call is already
 * logged on a band. PossibleDupes keeps an index by band and first character. Its list lets follow
 * bring the index up to date, then scans one run, where packed heads rule calls out cheaply and
 * the full keys or the log's own rows confirm a match. Keys refer to log rows by index, so the log
 * passed in must be the one indexed. findDuplicate uses no index and reads the rows in order.
 */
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
    // A call longer than 15 characters or with a character beyond ASCII is not whole: its key is
    // only a cut copy, and list compares the log row instead.
    key.whole = call.size() <= qsizetype(key.text.size());
    key.length = quint8(std::min(call.size(), qsizetype(key.text.size())));
    for (qsizetype i = 0; i < key.length; ++i) {
        const char16_t c = call[i].unicode();
        key.whole = key.whole && c < 128;
        key.text[size_t(i)] = char((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
}

// The first eight characters of a key, one byte each; shorter keys are padded with zero bytes, which
// no call holds.
template <class Key>
quint64 headOf(const Key& key) {
    // The first character takes the lowest byte, so the low bytes of a call's head equal the head
    // of its beginning: "W1" packs to 0x3157, and "W1ABC" masked with 0xFFFF gives the same
    // number.
    quint64 head = 0;
    for (size_t i = 0; i < std::min<size_t>(key.length, 8); ++i)
        head |= quint64(quint8(key.text[i])) << (8 * i);
    return head;
}

// The run of a call's first character, as fillKey upper-cases it.
size_t runOf(const QString& call) {
    const char16_t c = call.isEmpty() ? 0 : call[0].unicode();
    if (c >= 128) return 0;
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

}  // namespace

QString PossibleDupes::list(const LogArrays& log, const QString& band, const QString& typed) {
    follow(log);
    const Band* rows = nullptr;
    for (const Band& b : bands_)
        if (CaseBlind::equals(b.name, band)) rows = &b;
    if (!rows || typed.isEmpty()) return QString();
    const Run& run = rows->runs[runOf(typed)];

    Key wanted;
    fillKey(wanted, typed);
    // A beginning of up to eight plain characters is looked for by its packed head, one number per call;
    // only a head that matches, or the head 0 of a call that is not plain, needs the full comparison.
    const quint64 wantedHead = wanted.whole && wanted.length <= 8 ? headOf(wanted) : 0;
    // Two typed characters give 0xFFFF. Eight or more need their own case, because shifting a
    // 64-bit number by 64 is undefined.
    const quint64 mask = wanted.length >= 8 ? ~quint64(0) : (quint64(1) << (8 * wanted.length)) - 1;
    const quint64* heads = run.heads.data();
    const Key* keys = run.keys.data();
    const size_t count = run.keys.size();
    std::vector<int> matches;
    qsizetype length = 0;
    for (size_t k = 0; k < count; ++k) {
        if (wantedHead != 0 && heads[k] != 0 && (heads[k] & mask) != wantedHead) continue;
        const Key& key = keys[k];
        const bool match = (key.whole && wanted.whole)
                               ? startsWithKey(key, wanted)
                               : CaseBlind::startsWith(log.rows[size_t(key.row)].calls, typed);
        if (!match) continue;
        matches.push_back(key.row);
        length += log.rows[size_t(key.row)].calls.size() + 1;
        if (length > kListLength) break;
    }
    QString list;
    list.reserve(length);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) list += log.rows[size_t(*it)].calls + u' ';
    return list;
}

void PossibleDupes::follow(const LogArrays& log) {
    // A change to rows already indexed is noticed only through a new revision or a smaller count;
    // otherwise just the rows after indexedRows_ are added.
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
    if (!band) {
        band = &bands_.emplace_back();
        band->name = row.uband;
    }
    Run& run = band->runs[runOf(row.calls)];
    Key& key = run.keys.emplace_back();
    fillKey(key, row.calls);
    key.row = index;
    // Keys and heads must grow together, since list reads both at the same position.
    run.heads.push_back(key.whole ? headOf(key) : 0);
}

bool lacksEarlyDigit(const QString& call) {
    // "/" comes just before "0" in character order, so one range covers both. A place past the end
    // counts as no digit, so "D" alone returns true.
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
