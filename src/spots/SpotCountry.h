#pragma once

#include <QString>

class CountryTable;

// The country of a spotted call by its longest matching prefix, or empty when none matches. Unlike the
// entry line's lookup, letter case matters: the table's prefixes are capitals and so are cluster calls.
// A portable call is looked up by what follows the "/" when that is more than one character and less
// than half the call. KG4 calls longer than five characters are the USA's (only two-letter suffixes
// are Guantanamo Bay).
QString LookupSpotCountry(const CountryTable& table, const QString& call);
