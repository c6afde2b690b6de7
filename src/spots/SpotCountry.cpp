#include "spots/SpotCountry.h"

#include <algorithm>
#include <cmath>

#include "logging/CountryLookup.h"
#include "logging/CountryTable.h"

namespace {

QChar firstOf(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

}  // namespace

QString LookupSpotCountry(const CountryTable& table, const QString& call) {
    const QString lookup = portableLookupCall(call);
    const int count = table.CountryCount();
    if (lookup.isEmpty() || count == 0) return QString();
    const QChar first = lookup.front();

    // Start where the call's letter would begin if the prefixes spread evenly over A to Z, then step
    // back in blocks of five to the start of that letter's rows. The estimate is kept inside the table:
    // a character after "Z" would otherwise point past its end.
    const int code = std::max<int>(first.unicode(), 'A');
    int row = std::clamp(int(std::floor(count * ((code - 64) / 26.0))), 1, count);
    while (firstOf(table.row(row).Prefix) == first && row > 1) row = std::max(row - 5, 1);

    const bool downward = firstOf(table.row(row).Prefix) > first;
    QString country;
    qsizetype bestLength = 0;
    bool found = false;
    for (int j = row; j >= 1 && j <= count; j += downward ? -1 : 1) {
        const QString& prefix = table.row(j).Prefix;
        if (prefix.size() > bestLength && lookup.startsWith(prefix)) {
            found = true;
            bestLength = prefix.size();
            country = table.row(j).Country;
        }
        const QChar rowFirst = firstOf(prefix);
        if (downward ? rowFirst < first : rowFirst > first) break;
    }
    if (found && lookup.startsWith(QLatin1String("KG4")) && lookup.size() > 5) return QStringLiteral("USA");
    return country;
}
