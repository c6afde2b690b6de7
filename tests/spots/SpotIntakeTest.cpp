/*
 * Checks how a received spot becomes a row of the spot list and an entry in the spot table. The
 * small functions for frequency, own call and multiplier status are tested first, each by itself.
 * The later tests call file() on a fresh fixture, where the first accepted spot lands in slot 49,
 * and then look at the returned row, the table or both. A frequency that cannot be used gives no
 * row and leaves the table as it was.
 */
#include <gtest/gtest.h>

#include "ClusterLines.h"
#include "logging/BandScore.h"
#include "logging/CountryTable.h"
#include "spots/SpotIntake.h"
#include "spots/SpotTable.h"

namespace {

const QDateTime kNoon(QDate(2026, 2, 21), QTime(12, 0, 0), Qt::UTC);

const QString kLine = clusterLine("K1ABC", "14025.0", "DL1ABC");

// The rows keep their prefixes in sorted order, as the country lookup expects of its table.
CountryTable countries() {
    return CountryTable::of({CountryRow{"DL", "Germany", {}}, CountryRow{"G", "England", {}},
                             CountryRow{"K", "USA", {}}, CountryRow{"VE", "Canada", {}}});
}

// The intake is built from the three members above it and files into `table`, so it has to stay
// declared last: members are initialised in the order of their declaration.
struct IntakeFixture {
    SpotTable table;
    CountryTable table_countries = countries();
    BandScores worked;
    SpotIntake intake{table, table_countries, worked};
};

}  // namespace

TEST(SpotIntake, SpotFrequencyIsOnePlainNumberASlotCanHold) {
    struct Case {
        const char* text;
        std::optional<double> mhz;
    };
    for (const Case& c :
         {Case{"14025.0", 14.025}, Case{" 7005.5 ", 7.0055}, Case{"1e3", 1.0}, Case{"-5", -0.005},
          Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"14025.0x", std::nullopt},
          Case{"14,025", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt},
          Case{"1e40", 1e37}, Case{"1e42", std::nullopt},  // beyond single precision: refused, not overflowed
          Case{"1e300", std::nullopt}}) {
        // The text is in kHz and the result in MHz. The size limit applies after the division by
        // 1000: 1e40 kHz gives 1e37 MHz, which a float can hold, while 1e42 gives 1e39, above the
        // float maximum of about 3.4e38.
        const std::optional<double> mhz = spotFrequencyMHz(QLatin1String(c.text));
        // Stops at a mismatch, since both optionals are dereferenced below once one of them has a
        // value.
        ASSERT_EQ(mhz.has_value(), c.mhz.has_value()) << c.text;
        if (mhz) {
            EXPECT_DOUBLE_EQ(*mhz, *c.mhz) << c.text;
        }
    }
}

TEST(SpotIntake, OwnCallInAnyLetterCase) {
    EXPECT_TRUE(isOwnCallSpot("k1abc", "K1ABC"));
    EXPECT_FALSE(isOwnCallSpot("K1ABC/P", "K1ABC"));
    EXPECT_FALSE(isOwnCallSpot("", "")) << "a spot without a call names no one";
}

TEST(SpotIntake, NewMultiplierOnlyOnAContestBandForAnUnworkedForeignCountry) {
    BandScores worked;
    // The Germany rows rest on this contact: it blocks Germany on 20 in either letter case but
    // leaves it new on 40. England is not worked at all, so its rows differ by frequency alone.
    ASSERT_TRUE(worked.addContact("20", "Germany", true));
    struct Case {
        double mhz;
        const char* country;
        const char* status;
    };
    for (const Case& c : {
             Case{14.025, "England", "New Multiplier!"},
             Case{14.025, "Germany", ""},  // already worked on 20
             Case{14.025, "GERMANY", ""},
             Case{7.025, "Germany", "New Multiplier!"},  // not yet worked on 40
             Case{14.025, "USA", ""},
             Case{14.025, "canada", ""},
             Case{14.025, "", ""},
             Case{5.3, "England", ""},
             Case{50.1, "England", ""},
             Case{14.3501, "England", ""},  // the interval is open
             Case{1.8, "England", "New Multiplier!"},
             Case{29.7, "England", "New Multiplier!"},
         }) {
        EXPECT_EQ(NewMultCheck(c.mhz, QLatin1String(c.country), worked), QLatin1String(c.status))
            << c.mhz << " " << c.country;
    }
}

TEST(SpotIntake, TheUsualSpotLineGivesItsListRow) {
    IntakeFixture f;
    // The record is passed without its leading "DX ", which mid(3) removes, and with a line end
    // that must not show up in any column.
    const std::optional<SpotListRow> row =
        f.intake.file("DL1ABC", "14025.0", kLine.mid(3).trimmed() + QStringLiteral("\r\n"), kNoon);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Call, "DL1ABC");
    EXPECT_EQ(row->Frequency, "14.025");
    EXPECT_EQ(row->QTH, "Germany");
    EXPECT_EQ(row->Status, "New Multiplier!");
    EXPECT_EQ(row->Comments, "de K1ABC:  CQ TEST");
    EXPECT_EQ(row->Prefix, "");
    EXPECT_EQ(row->Time, "1230");
    EXPECT_EQ(row->From, "CT");
    // The same spot is also in the table, in slot 49, the place of the newest one, with the
    // frequency in MHz and the status shown in the row.
    EXPECT_EQ(f.table.SpotCall[49], "DL1ABC");
    EXPECT_FLOAT_EQ(f.table.SpotFreq[49], 14.025f);
    EXPECT_EQ(f.table.SpotTime[49], kNoon);
    EXPECT_EQ(f.table.SpotStatus[49], "New Multiplier!");
}

TEST(SpotIntake, ListRowFrequencyShowsTheDecimalsItNeeds) {
    struct Case {
        const char* kHz;
        const char* shown;
    };
    for (const Case& c : {Case{"14025", "14.025"}, Case{"7005.5", "7.0055"}, Case{"21000", "21"},
                          Case{"1830.25", "1.83025"}, Case{"0.5", "0.0005"}}) {
        // A fresh fixture for each case, so that no earlier spot can affect the row.
        IntakeFixture f;
        // An empty record still gives a row. The frequency carries no padding zeros: 21000 kHz
        // shows as "21", not "21.000".
        const std::optional<SpotListRow> row = f.intake.file("G3XYZ", QLatin1String(c.kHz), "", kNoon);
        ASSERT_TRUE(row) << c.kHz;
        EXPECT_EQ(row->Frequency, QLatin1String(c.shown)) << c.kHz;
    }
}

TEST(SpotIntake, AShortRecordGivesShortOrEmptyColumns) {
    IntakeFixture f;
    const std::optional<SpotListRow> row = f.intake.file("G3XYZ", "7005", "de W1AW:", kNoon);
    ASSERT_TRUE(row);
    // The two spaces that part the spotter from the comment stay even when there is no comment.
    EXPECT_EQ(row->Comments, "de W1AW:  ");
    EXPECT_EQ(row->Prefix, "");
    EXPECT_EQ(row->Time, "");
    EXPECT_EQ(row->From, "");
}

TEST(SpotIntake, TheRecordEndsAtItsFirstLineEnd) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        IntakeFixture f;
        const QString record =
            kLine.mid(3).trimmed() + QLatin1String(end) + QStringLiteral("DX de X: 7000.0  F5AB");
        // The text behind the line end is the start of another spot line. From must still come
        // from the first line, whichever of the three line ends closes it.
        const std::optional<SpotListRow> row = f.intake.file("DL1ABC", "14025.0", record, kNoon);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->From, "CT") << end;
    }
}

TEST(SpotIntake, AFrequencyThatIsNoUsableNumberChangesNothing) {
    for (const char* text : {"", "abc", "1e42"}) {
        IntakeFixture f;
        // A good spot goes in first. If the refused one moved the table at all, G3XYZ would turn
        // up in slot 48 instead of 49.
        f.intake.file("G3XYZ", "7005", "", kNoon);
        EXPECT_FALSE(f.intake.file("DL1ABC", QLatin1String(text), "", kNoon.addSecs(5))) << text;
        EXPECT_EQ(f.table.SpotCall[49], "G3XYZ") << text;
        EXPECT_TRUE(f.table.SpotCall[48].isEmpty()) << text;
    }
}
