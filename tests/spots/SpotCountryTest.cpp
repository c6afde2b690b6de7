#include <gtest/gtest.h>

#include "logging/CountryTable.h"
#include "spots/SpotCountry.h"

namespace {

// A small table in the country file's order: digits before letters, prefixes sorted.
CountryTable sampleTable() {
    std::vector<CountryRow> rows;
    for (const auto& [prefix, country] :
         std::vector<std::pair<const char*, const char*>>{{"3DA", "Swaziland"},
                                                          {"4X", "Israel"},
                                                          {"9A", "Croatia"},
                                                          {"CT", "Portugal"},
                                                          {"DL", "Germany"},
                                                          {"EA", "Spain"},
                                                          {"F", "France"},
                                                          {"G", "England"},
                                                          {"K", "USA"},
                                                          {"KG4", "Guantanamo Bay"},
                                                          {"KH6", "Hawaii"},
                                                          {"VE", "Canada"},
                                                          {"VP2E", "Anguilla"},
                                                          {"W", "USA"},
                                                          {"ZL", "New Zealand"},
                                                          {"ZS", "South Africa"}})
        rows.push_back(CountryRow{QLatin1String(prefix), QLatin1String(country), {}});
    return CountryTable::of(rows);
}

}  // namespace

TEST(LookupSpotCountry, LongestPrefixOfTheCall) {
    const CountryTable table = sampleTable();
    struct Case {
        const char* call;
        const char* country;
    };
    for (const Case& c : {
             Case{"DL1ABC", "Germany"}, Case{"KH6XX", "Hawaii"}, Case{"K1ABC", "USA"},
             Case{"VP2EAA", "Anguilla"}, Case{"ZS6AA", "South Africa"},
             Case{"4X1AB", "Israel"},  // a digit first: found among the rows before the letters
             Case{"3DA0XY", "Swaziland"}, Case{"KG4AB", "Guantanamo Bay"},  // two letters after KG4
             Case{"KG4ABC", "USA"},                                         // more than five characters
             Case{"DL1ABC/W3", "USA"},                                      // looked up as W3
             Case{"KH6/K1ABC", "Hawaii"},                                   // looked up whole
             Case{"K1ABC/P", "USA"},  // one character after the "/": whole
             Case{"dl1abc", ""},      // letter case matters
             Case{"QQ1AA", ""}, Case{"", ""},
             Case{"~X", ""},  // past "Z": the start row stays inside the table
         }) {
        EXPECT_EQ(LookupSpotCountry(table, QLatin1String(c.call)), QLatin1String(c.country)) << c.call;
    }
}

TEST(LookupSpotCountry, AnEmptyTableFindsNothing) {
    EXPECT_EQ(LookupSpotCountry(CountryTable(), QStringLiteral("DL1ABC")), "");
}

TEST(LookupSpotCountry, FindsEveryLetterInALargeTable) {
    // Many rows per letter, so the start row is estimated and stepped back in blocks.
    std::vector<CountryRow> rows;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int n = 0; n < 40; ++n)
            rows.push_back(CountryRow{QStringLiteral("%1%2").arg(QChar(letter)).arg(n, 2, 10, QChar(u'0')),
                                      QStringLiteral("Land %1%2").arg(QChar(letter)).arg(n),
                                      {}});
    const CountryTable table = CountryTable::of(rows);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (int n : {0, 17, 39}) {
            const QString call = QStringLiteral("%1%2XY").arg(QChar(letter)).arg(n, 2, 10, QChar(u'0'));
            EXPECT_EQ(LookupSpotCountry(table, call), QStringLiteral("Land %1%2").arg(QChar(letter)).arg(n))
                << call.toStdString();
        }
    }
}
