#pragma once

#include <QString>
#include <optional>

class CountryTable;

// The country a call belongs to: the row of the prefix table that gives continent and position (0 when
// the country was named by rule and the table has no row for it) and the country's name.
struct CountryMatch {
    int row = 0;
    QString country;
};

// The part of a call that names its country. A portable call "W1ABC/VE3" is worked from VE3: what follows
// the first "/" counts when it is more than one character and less than half the call; "W1ABC/P" and
// "VE3/W1ABC" are looked up whole.
QString portableLookupCall(const QString& call);

// The country of `call` by its longest matching prefix (letter case ignored), or nothing when no prefix
// matches. Only the run of rows that share the call's first character is read, which is why the table
// must be sorted by prefix. KG4 calls of four or of six and more characters are the USA's (Guantanamo
// Bay stations have two letters after KG4).
std::optional<CountryMatch> lookupCountry(const CountryTable& table, const QString& call);

// The last row whose country name begins with `typed`, 0 when none does.
int completionRow(const CountryTable& table, const QString& typed,
                  Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);
