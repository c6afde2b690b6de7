#include "logging/CountryLookup.h"

#include <algorithm>
#include <cmath>

#include "logging/CountryTable.h"
#include "platform/CaseBlind.h"

namespace {

// First characters are compared as the table is sorted: upper-cased, by code.
char16_t firstKey(const QString& text) {
    if (text.isEmpty()) return 0;
    const char16_t c = text.front().unicode();
    if (c < 128) return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
    return QChar::toUpper(c);
}

int usaRow(const CountryTable& table) {
    for (int j = 1; j <= table.CountryCount(); ++j)
        if (table.row(j).Country.compare(QLatin1String("USA"), Qt::CaseInsensitive) == 0) return j;
    return 0;
}

}  // namespace

QString portableLookupCall(const QString& call) {
    const qsizetype slash = call.indexOf(u'/');
    if (slash < 0) return call;
    const qsizetype after = call.size() - slash - 1;
    if (after > 1 && double(after) < double(call.size()) / 2) return call.right(after);
    return call;
}

std::optional<CountryMatch> lookupCountry(const CountryTable& table, const QString& call) {
    const QString lookup = portableLookupCall(call);
    const int count = table.CountryCount();
    if (lookup.isEmpty() || count == 0) return std::nullopt;
    const char16_t first = firstKey(lookup);

    // Only the run of rows that begin with the call's first character can match. The lookup has always
    // scanned it from a start row estimated from the letter's place in the alphabet (kept inside the
    // table, so a character after "Z" finds nothing); that scan's direction decides which of two equal
    // prefixes counts. The run itself is found by halving, since the table is sorted.
    auto keyOf = [&table](int j) { return firstKey(table.row(j).Prefix); };
    auto firstRowAbove = [&](auto above) {
        int lo = 1, hi = count + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (above(keyOf(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const int runStart = firstRowAbove([first](char16_t key) { return key >= first; });
    const int runEnd = firstRowAbove([first](char16_t key) { return key > first; });
    const int code = std::max<int>(first, 'A');
    const int start = std::clamp(int(std::floor(count * ((code - 64) / 26.0))), 1, count);
    const bool downward = keyOf(start) > first;

    int best = 0;
    qsizetype bestLength = 0;
    for (int n = 0; n < runEnd - runStart; ++n) {
        const int j = downward ? runEnd - 1 - n : runStart + n;
        const QString& prefix = table.row(j).Prefix;
        if (prefix.size() > bestLength && CaseBlind::startsWith(lookup, prefix)) {
            best = j;
            bestLength = prefix.size();
        }
    }
    if (best == 0) return std::nullopt;

    if (call.left(3).compare(QLatin1String("KG4"), Qt::CaseInsensitive) == 0 &&
        (call.size() == 4 || call.size() > 5))
        return CountryMatch{usaRow(table), QStringLiteral("USA")};
    return CountryMatch{best, table.row(best).Country};
}

int completionRow(const CountryTable& table, const QString& typed, Qt::CaseSensitivity letterCase) {
    for (int j = table.CountryCount(); j >= 1; --j)
        if (table.row(j).Country.startsWith(typed, letterCase)) return j;
    return 0;
}
