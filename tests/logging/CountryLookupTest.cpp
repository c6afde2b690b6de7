/*
 * Checks how a call sign is resolved to a country and how typed text is completed to a row of the
 * country table. A call is first reduced to the part that counts when it has a slash, then matched
 * against the table's prefixes, with a special rule for calls beginning with KG4. Row numbers
 * count from 1 in table order and 0 means no row, so adding or moving a row in sampleTable changes
 * the numbers the tests expect.
 */
#include <gtest/gtest.h>

#include "logging/CountryLookup.h"
#include "logging/CountryTable.h"

namespace {

CountryRow prefixRow(const char* prefix, const char* country) {
    // The continent and the position are fillers; these tests compare only countries and row
    // numbers.
    return CountryRow{prefix, country, "EU", 0, 0};
}

// Sorted as the provisioned file is: by prefix, letter case ignored, digits before letters.
CountryTable sampleTable() {
    return CountryTable::of(
        {prefixRow("1A", "Sov Mil Order of Malta"), prefixRow("3A", "Monaco"), prefixRow("4X", "Israel"),
         prefixRow("9A", "Croatia"), prefixRow("DA", "Germany"), prefixRow("DL", "Germany"),
         prefixRow("EA", "Spain"), prefixRow("F", "France"), prefixRow("G", "England"), prefixRow("K", "USA"),
         prefixRow("KG4", "Guantanamo Bay"), prefixRow("KH6", "Hawaii"), prefixRow("MM", "Scotland"),
         prefixRow("VE", "Canada"), prefixRow("VE3", "Canada"), prefixRow("W", "USA"),
         prefixRow("ZL", "New Zealand"), prefixRow("ZS", "South Africa")});
}

std::string countryOf(const CountryTable& table, const char* call) {
    const auto match = lookupCountry(table, QString::fromLatin1(call));
    return match ? match->country.toStdString() : "Not Found";
}

}  // namespace

TEST(CountryLookup, PortableCallsAreWorkedFromWhatFollowsTheSlash) {
    struct Case {
        const char* call;
        const char* looked;
    };
    // A slash alone does not decide: with a single character after it the call stays whole, and so
    // do VE3/W1ABC and K1/VE3.
    for (Case c : {Case{"W1ABC/VE3", "VE3"}, Case{"W1ABC/MM", "MM"}, Case{"W1ABC/P", "W1ABC/P"},
                   Case{"VE3/W1ABC", "VE3/W1ABC"}, Case{"DL1ABC", "DL1ABC"}, Case{"K1/VE3", "K1/VE3"}}) {
        EXPECT_EQ(portableLookupCall(c.call), QString(c.looked)) << c.call;
    }
}

TEST(CountryLookup, TheLongestMatchingPrefixNamesTheCountry) {
    const CountryTable table = sampleTable();
    struct Case {
        const char* call;
        const char* country;
    };
    // KH6XX fits both K and KH6, and the longer prefix wins. Calls that begin with neither a
    // letter nor a digit must end in no match as well.
    for (Case c :
         {Case{"K1ABC", "USA"}, Case{"KH6XX", "Hawaii"}, Case{"DL1ABC", "Germany"}, Case{"dl1abc", "Germany"},
          Case{"W1ABC/VE3", "Canada"}, Case{"W1ABC/MM", "Scotland"}, Case{"W1ABC/P", "USA"},
          Case{"1A0KM", "Sov Mil Order of Malta"}, Case{"9A1A", "Croatia"}, Case{"ZS6A", "South Africa"},
          Case{"QQ1A", "Not Found"}, Case{"[1A", "Not Found"}, Case{"~", "Not Found"}}) {
        EXPECT_EQ(countryOf(table, c.call), c.country) << c.call;
    }
    EXPECT_EQ(countryOf(CountryTable::of({}), "K1ABC"), "Not Found");
}

TEST(CountryLookup, KG4CallsOfFourOrSixAndMoreCharactersAreUSA) {
    const CountryTable table = sampleTable();
    struct Case {
        const char* call;
        const char* country;
    };
    // The length counts the whole call, slash included: KG4AB has five characters and stays
    // Guantanamo Bay, while KG4AB/P has seven and becomes USA.
    for (Case c : {Case{"KG4AB", "Guantanamo Bay"}, Case{"KG4", "Guantanamo Bay"}, Case{"KG4A", "USA"},
                   Case{"KG4ABC", "USA"}, Case{"KG4AB/P", "USA"}, Case{"kg4abc", "USA"}}) {
        EXPECT_EQ(countryOf(table, c.call), c.country) << c.call;
    }
    const auto usa = lookupCountry(table, "KG4ABC");
    ASSERT_TRUE(usa);
    // The KG4 prefix itself is row 11, but the rule leads to row 10, the K row.
    EXPECT_EQ(usa->row, 10) << "the first USA row gives continent and position";

    const CountryTable withoutUsa = CountryTable::of({prefixRow("KG4", "Guantanamo Bay")});
    const auto ruled = lookupCountry(withoutUsa, "KG4ABC");
    ASSERT_TRUE(ruled);
    EXPECT_EQ(ruled->country, "USA");
    // The rule still names USA when the table has no such row, so a caller can get a country
    // together with row 0.
    EXPECT_EQ(ruled->row, 0);
}

TEST(CountryLookup, OfTwoRowsWithOnePrefixTheScanDirectionPicksOne) {
    // The K run lies before the estimate for "K", so the scan runs downward and meets the later row first.
    std::vector<CountryRow> rows = {prefixRow("K", "first"), prefixRow("K", "second")};
    // The twenty Z rows only lengthen the table, so that the estimated start for K falls beyond
    // row 2.
    for (int i = 0; i < 20; ++i) rows.push_back(prefixRow("Z", "Zed"));
    EXPECT_EQ(countryOf(CountryTable::of(rows), "K1A"), "second");
    // Starting from the table's first row the scan runs upward and meets the earlier row first.
    EXPECT_EQ(countryOf(CountryTable::of({prefixRow("A", "first"), prefixRow("A", "second")}), "A1A"),
              "first");
}

TEST(CountryLookup, CompletionTakesTheLastCountryThatBeginsWithTheText) {
    const CountryTable table = sampleTable();
    struct Case {
        const char* typed;
        int row;
    };
    // The text is compared with country names, not prefixes: "G" gives Guantanamo Bay in row 11,
    // which comes after Germany and England... in row order. "ge" fits rows 5 and 6 and takes 6;
    // an empty text fits every name and takes the last row, 18.
    for (Case c : {Case{"G", 11}, Case{"ge", 6}, Case{"En", 9}, Case{"Ca", 15}, Case{"u", 16}, Case{"Xy", 0},
                   Case{"", 18}}) {
        EXPECT_EQ(completionRow(table, c.typed), c.row) << c.typed;
    }
}
