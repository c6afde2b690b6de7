/*
 * Checks the tally of contacts and countries for each band, built either from a whole log or one
 * contact at a time. A country counts once on each band where it scores, and the totals add up the
 * bands. Bands are addressed by index here, where 2 is 40 metres and 3 is 20 metres.
 */
#include <gtest/gtest.h>

#include "logging/BandScore.h"
#include "logging/LogArrays.h"
#include "support/LogFixture.h"

using LogFixture::row;

TEST(BandScore, RebuildCountsScoringContactsAndMultipliersPerBand) {
    LogArrays log;
    // On 20 metres the USA, Canada and "not found" rows score nothing, leaving DL1A, DL2A and G4A:
    // three contacts and two countries. Germany counts again on 40, so the totals are four
    // contacts and three multipliers.
    log.rows = {row("K1A", "USA", "20"),      row("VE3A", "canada", "20"),  row("X1", "not found", "20"),
                row("DL1A", "Germany", "20"), row("DL2A", "GERMANY", "20"), row("DL3A", "Germany", "40"),
                row("G4A", "England", "20"),  row("JA1", "Japan", "6"),     row("F5A", "France", "")};
    BandScores s;
    ASSERT_TRUE(s.rebuild(log));
    const BandScore& b20 = s.bands[3];
    EXPECT_EQ(b20.BandQsoCount, 3);
    EXPECT_EQ(b20.BandMultCount, 2);
    EXPECT_EQ(s.countries(3), (QStringList{"Germany", "England"})) << "the spelling met first is kept";
    EXPECT_EQ(s.bands[2].BandQsoCount, 1);
    EXPECT_EQ(s.bands[2].BandMultCount, 1);
    EXPECT_EQ(s.totalContacts(), 4) << "rows of other bands count nowhere";
    EXPECT_EQ(s.totalMultipliers(), 3);

    // Only the USA row is left, so a rebuild has to start from zero and not add to the earlier
    // counts.
    log.rows.resize(1);
    ASSERT_TRUE(s.rebuild(log));
    EXPECT_EQ(s.totalContacts(), 0);
    EXPECT_EQ(s.totalMultipliers(), 0);
    EXPECT_TRUE(s.countries(3).isEmpty()) << "slots left from the earlier rebuild mean nothing";
}

TEST(BandScore, BlanksAroundACountryDoNotMakeItAnother) {
    LogArrays log;
    // Blanks are ignored for the excluded countries as well: "USA " still scores nothing, which
    // keeps the count at three.
    log.rows = {row("DL1A", "Germany", "20"), row("DL2A", "Germany ", "20"), row("DL3A", " germany", "20"),
                row("K1A", "USA ", "20")};
    BandScores s;
    ASSERT_TRUE(s.rebuild(log));
    EXPECT_EQ(s.bands[3].BandQsoCount, 3);
    EXPECT_EQ(s.countries(3), QStringList{"Germany"});
    EXPECT_TRUE(s.hasCountry("20", "Germany  "));
}

TEST(BandScore, AddContactAndMultiplierLookups) {
    BandScores s;
    // The last argument says whether the contact brings a new country. With false only the contact
    // count rises, so the two Germany contacts make one multiplier.
    ASSERT_TRUE(s.addContact("20", "Germany", true));
    ASSERT_TRUE(s.addContact("20", "Germany", false));
    // A band outside the six is accepted with true but recorded nowhere, so the total stays at
    // two.
    ASSERT_TRUE(s.addContact("6", "Japan", true));
    EXPECT_EQ(s.bands[3].BandQsoCount, 2);
    EXPECT_EQ(s.bands[3].BandMultCount, 1);
    EXPECT_TRUE(s.hasCountry("20", "germany"));
    EXPECT_FALSE(s.hasCountry("40", "Germany"));
    EXPECT_FALSE(s.hasCountry("6", "Japan"));
    EXPECT_EQ(s.totalContacts(), 2);
}

TEST(BandScore, ABandHoldsAtMostTwoThousandCountries) {
    LogArrays log;
    // Makes 2001 different names, one more than fit. The rebuild reports failure and keeps the
    // first 2000; without the last row it fits exactly.
    for (int i = 0; i < 2001; ++i)
        log.rows.push_back(row("X", QString("Country %1").arg(i).toLatin1().constData(), "20"));
    BandScores s;
    EXPECT_FALSE(s.rebuild(log));
    EXPECT_EQ(s.bands[3].BandMultCount, 2000);

    log.rows.pop_back();
    ASSERT_TRUE(s.rebuild(log));
    EXPECT_FALSE(s.addContact("20", "One too many", true));
    EXPECT_EQ(s.bands[3].BandQsoCount, 2000) << "a refused contact changes nothing";
    // A full band still takes contacts with a country it already has, because they need no new
    // slot.
    EXPECT_TRUE(s.addContact("20", "Country 5", false));
}
