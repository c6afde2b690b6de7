/*
 * Checks the Cabrillo text that cabrilloFile builds from a log and a filled entry sheet, together
 * with checkCabrilloEntry for the sheet and cabrilloContactsNotValid for the contacts. Tests
 * mostly take the complete sheet from multiTwo(), change what they are about and compare single
 * lines. They find a line by its index, which rests on a fixed layout: sixteen header lines at 0
 * to 15, contacts from 16 on, then the end line. A header line added or removed therefore shifts
 * the indexes used here.
 */
#include <gtest/gtest.h>

#include <QList>

#include "shell/CabrilloWriter.h"
#include "shell/ReportFixtures.h"

namespace {

using Op = CabrilloEntry::Operator;
using Tx = CabrilloEntry::Transmitters;
using Power = CabrilloEntry::Power;

// A complete sheet that checkCabrilloEntry accepts, so a test that changes one value knows what
// caused a refusal. allBands is left at its default.
CabrilloEntry multiTwo() {
    CabrilloEntry e;
    e.programTitle = "Ravlin's Tarnel Network Log 2.3";
    e.stationCall = "W1AW";
    e.stationSPC = "CT";
    e.stationMode = "CW";
    e.arrlSection = " CT ";
    e.op = Op::Multiple;
    e.transmitters = Tx::Two;
    e.power = Power::High;
    e.claimedScore = "1234";
    e.operators = "W1AW K1ZZ";
    e.club = "Yankee Clipper Contest Club";
    e.name = "Hiram Percy Maxim";
    e.address1 = "225 Main Street";
    e.address2 = "Newington, CT 06111";
    e.email = "w1aw@example.org";
    e.soapbox = "Good conditions on 20.";
    return e;
}

QList<QByteArray> linesOf(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    // Splitting at line feeds leaves an empty piece behind the last one. Anything else there means
    // that the file stops in the middle of a line.
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "the file ends with a line end";
    for (QByteArray& line : lines) {
        // Each line must end in carriage return and line feed; a bare line feed would fail here
        // before the return is cut off.
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        line.chop(1);
    }
    return lines;
}

QByteArray onlyQsoLine(const LogRow& row, const CabrilloEntry& entry = multiTwo()) {
    LogArrays log;
    log.rows = {row};
    const QList<QByteArray> lines = linesOf(cabrilloFile(log, entry));
    // 18 lines are sixteen of header, one contact and the end line. Otherwise a text comes back
    // that matches no expected line, so a wrong count fails the comparison instead of indexing
    // past the end.
    return lines.size() == 18 ? lines[16] : QByteArray("not one QSO line");
}

}  // namespace

TEST(CabrilloWriter, WritesTheHeaderAndEveryContactAtTheTemplatesColumns) {
    EXPECT_EQ(cabrilloFile(ReportFixtures::contestLog(), multiTwo()),
              ReportFixtures::expected("contest.log"));
}

TEST(CabrilloWriter, AnEmptyLogGivesTheSixteenHeaderLinesAndTheEnd) {
    // The category fields are left alone here, so the expected line also fixes their defaults:
    // single operator, all bands, low power.
    CabrilloEntry e;
    e.programTitle = "Ravlin's Tarnel Network Log 2.3";
    e.stationCall = "VE3XX";
    e.stationSPC = "ON";
    e.stationMode = "PH";
    e.claimedScore = "0";
    // Empty fields keep their line, with a blank after the colon, while the two spare SOAPBOX
    // lines have none. The operators line falls back to the station's call.
    const QByteArray expected =
        "START-OF-LOG: 2.0\r\nCREATED-BY: Ravlin's Tarnel Network Log 2.3\r\nARRL-SECTION: \r\n"
        "CONTEST: ARRL-DX-SSB\r\nCALLSIGN: VE3XX\r\nCATEGORY: SINGLE-OP ALL LOW\r\nCLAIMED-SCORE: 0\r\n"
        "OPERATORS: VE3XX\r\nCLUB: \r\nNAME: \r\nADDRESS: \r\nADDRESS: \r\nADDRESS: (e-mail) \r\nSOAPBOX: "
        "\r\n"
        "SOAPBOX:\r\nSOAPBOX:\r\nEND-OF-LOG:\r\n";
    EXPECT_EQ(cabrilloFile(LogArrays(), e), expected);
}

TEST(CabrilloWriter, CategoryLine) {
    struct Case {
        Op op;
        Tx tx;
        bool all;
        const char* band;
        Power power;
        const char* line;
    };
    for (const Case& c : {
             // The transmitters count only for a multioperator entry, so Single with Two is still
             // SINGLE-OP. A single band is trimmed, put in capitals and given its "M" if that is
             // missing: " 20m" becomes 20M and "160" becomes 160M. With all bands on, a leftover
             // "40M" is ignored.
             Case{Op::Multiple, Tx::Two, true, "", Power::High, "CATEGORY: MULTI-TWO ALL HIGH"},
             Case{Op::Multiple, Tx::One, true, "", Power::Low, "CATEGORY: MULTI-ONE ALL LOW"},
             Case{Op::Multiple, Tx::Multiple, true, "", Power::Low, "CATEGORY: MULTI-MULTI ALL LOW"},
             Case{Op::Single, Tx::Two, true, "", Power::Low, "CATEGORY: SINGLE-OP ALL LOW"},
             Case{Op::SingleAssisted, Tx::None, false, "15M", Power::Qrp,
                  "CATEGORY: SINGLE-OP-ASSISTED 15M QRP"},
             Case{Op::Single, Tx::None, false, " 20m", Power::High, "CATEGORY: SINGLE-OP 20M HIGH"},
             Case{Op::Single, Tx::None, false, "160", Power::Low, "CATEGORY: SINGLE-OP 160M LOW"},
             Case{Op::Single, Tx::None, true, "40M", Power::Low, "CATEGORY: SINGLE-OP ALL LOW"},
         }) {
        CabrilloEntry e = multiTwo();
        e.op = c.op;
        e.transmitters = c.tx;
        e.allBands = c.all;
        e.singleBand = c.band;
        e.power = c.power;
        EXPECT_EQ(linesOf(cabrilloFile(LogArrays(), e))[5], c.line);
    }
}

TEST(CabrilloWriter, OnlyModeCwExactlyIsTheCwContestAndTheModeColumnIsAsStored) {
    const LogRow row{"DL1ABC", "59", "KW", "59", "Germany", "2012/02/18", "00:05:30", "20", "2"};
    struct Case {
        const char* mode;
        const char* contest;
        const char* qso;
    };
    // The match is exact, so "cw" falls under the SSB contest although its own column still says
    // cw. The ADIF export, in contrast, takes "ph" for phone.
    for (const Case& c : {
             Case{"CW", "CONTEST: ARRL-DX-CW",
                  "QSO: 14000 CW 2012-02-18 0005 W1AW          59  CT     DL1ABC        59      KW 2"},
             Case{"PH", "CONTEST: ARRL-DX-SSB",
                  "QSO: 14000 PH 2012-02-18 0005 W1AW          59  CT     DL1ABC        59      KW 2"},
             Case{"cw", "CONTEST: ARRL-DX-SSB",
                  "QSO: 14000 cw 2012-02-18 0005 W1AW          59  CT     DL1ABC        59      KW 2"},
         }) {
        CabrilloEntry e = multiTwo();
        e.stationMode = c.mode;
        LogArrays log;
        log.rows = {row};
        const QList<QByteArray> lines = linesOf(cabrilloFile(log, e));
        EXPECT_EQ(lines[3], c.contest);
        EXPECT_EQ(lines[16], c.qso);
    }
}

TEST(CabrilloWriter, OperatorsNameTheStationUnlessTyped) {
    // Only a really empty field is replaced by the station's call. Two typed blanks are kept and
    // stand behind the usual one after the colon.
    for (auto [typed, line] : {std::pair{"", "OPERATORS: W1AW"}, std::pair{"  ", "OPERATORS:   "},
                               std::pair{"K1ZZ N1XX", "OPERATORS: K1ZZ N1XX"}}) {
        CabrilloEntry e = multiTwo();
        e.operators = typed;
        EXPECT_EQ(linesOf(cabrilloFile(LogArrays(), e))[7], line);
    }
}

TEST(CabrilloWriter, AnEntryALogCheckerWouldRejectIsRefused) {
    struct Case {
        const char* what;
        // Applied to a new multiTwo() in each round, so changes do not add up from case to case.
        std::function<void(CabrilloEntry&)> change;
        bool accepted;
    };
    for (const Case& c : {
             Case{"the sheet as filled", [](CabrilloEntry&) {}, true},
             Case{"no own call", [](CabrilloEntry& e) { e.stationCall = ""; }, false},
             Case{"no own state", [](CabrilloEntry& e) { e.stationSPC = " "; }, false},
             Case{"multioperator without transmitters", [](CabrilloEntry& e) { e.transmitters = Tx::None; },
                  false},
             Case{"single operator without transmitters",
                  [](CabrilloEntry& e) {
                      e.op = Op::Single;
                      // The same missing choice that is refused for a multioperator entry; a
                      // single operator has no use for it.
                      e.transmitters = Tx::None;
                  },
                  true},
             Case{"single band 6M",
                  [](CabrilloEntry& e) {
                      // All bands must be switched off too, since the single band is not used
                      // while it is on.
                      e.allBands = false;
                      e.singleBand = "6M";
                  },
                  false},
             Case{"single band empty",
                  [](CabrilloEntry& e) {
                      e.allBands = false;
                      e.singleBand = "";
                  },
                  false},
             Case{"single band 80m",
                  [](CabrilloEntry& e) {
                      e.allBands = false;
                      // Small letters are accepted, in line with the capitals that the category
                      // line writes.
                      e.singleBand = "80m";
                  },
                  true},
             Case{"single band ALL",
                  [](CabrilloEntry& e) {
                      e.allBands = false;
                      e.singleBand = "ALL";
                  },
                  false},
         }) {
        CabrilloEntry e = multiTwo();
        c.change(e);
        const Status s = checkCabrilloEntry(e);
        EXPECT_EQ(s.isOk(), c.accepted) << c.what;
        // A refusal has to carry a text that can be shown to the operator.
        if (!s) {
            EXPECT_FALSE(s.description().isEmpty()) << c.what;
        }
    }
}

TEST(CabrilloWriter, AnOverlongFieldMovesRightBehindABlankOnTheSameLine) {
    // Values the entry line never takes, but an edit or an append may bring.
    const QByteArray line = onlyQsoLine(
        {"VP2MAA/PORTABLE", "59999", "1500000", "5999", "Montserrat", "2012/02/18", "00:05", "20", "1"});
    // Different reports show which goes where: rsts, 5999, stands behind the own call and rstr,
    // 59999, behind the worked one. 5999 fills its four columns, so a blank is added and CT starts
    // one column late, but the worked call is back at its usual column. That call has 15
    // characters for 14 columns, so the report after it starts two columns late.
    EXPECT_EQ(line, "QSO: 14000 CW 2012-02-18 0005 W1AW          5999 CT    VP2MAA/PORTABLE 59999 1500000 1");

    CabrilloEntry longCall = multiTwo();
    longCall.stationCall = "VE3XYZ/VY0ABCDE";
    // The 15 characters of the own call push the report and CT two columns to the right. The
    // padding after CT shrinks by as much, so DL1ABC and what follows stand where they do in an
    // ordinary line.
    EXPECT_EQ(
        onlyQsoLine({"DL1ABC", "599", "KW", "599", "Germany", "2012/02/18", "00:05", "20", "1"}, longCall),
        "QSO: 14000 CW 2012-02-18 0005 VE3XYZ/VY0ABCDE 599 CT   DL1ABC        599     KW 1");
}

TEST(CabrilloWriter, LineBreaksInValuesBecomeBlanks) {
    CabrilloEntry e = multiTwo();
    // A carriage return with its line feed becomes one blank, not two; the two lines below cover
    // each of them alone.
    e.soapbox = "Great fun\r\nSee you next year";
    e.name = "Hiram\nMaxim";
    e.club = "A\rB";
    LogArrays log;
    log.rows = {{"DL1\r\nABC", "599", "K\nW", "599", "Germany", "2012/02/18", "00:05:30", "20", "1"}};
    const QList<QByteArray> lines = linesOf(cabrilloFile(log, e));
    // A break left inside a value would add a line and shift the indexes, so the count is checked
    // before they are used.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[13], "SOAPBOX: Great fun See you next year");
    EXPECT_EQ(lines[9], "NAME: Hiram Maxim");
    EXPECT_EQ(lines[8], "CLUB: A B");
    EXPECT_EQ(lines[16], "QSO: 14000 CW 2012-02-18 0005 W1AW          599 CT     DL1 ABC       599    K W 1");
}

TEST(CabrilloWriter, DatesAndTimesStoredInAnotherFormAreWrittenInTheFilesForm) {
    struct Case {
        const char* date;
        const char* time;
        const char* written;  // columns 15 to 29
    };
    // Year first with slashes or dashes and month first with slashes are all read, as are times
    // without seconds. Single digits are padded, so 7:5 becomes 0705.
    for (const Case& c : {
             Case{"2012/02/18", "00:05:30", "2012-02-18 0005"},
             Case{"2012/2/8", "9:05:00", "2012-02-08 0905"},
             Case{"2012-02-18", "23:59", "2012-02-18 2359"},
             Case{"02/18/2012", "7:5", "2012-02-18 0705"},
         }) {
        const QByteArray line =
            onlyQsoLine({"DL1ABC", "599", "KW", "599", "Germany", c.date, c.time, "20", "1"});
        // "QSO: 14000 CW " takes 14 characters. The next 15 are the date of ten, a blank and the
        // time of four.
        EXPECT_EQ(line.mid(14, 15), c.written) << c.date << " " << c.time;
    }
}

TEST(CabrilloWriter, FrequencyByBandAndTextOutsideLatin1) {
    struct Case {
        const char* band;
        const char* columns1To11;
    };
    // The frequency is right-aligned in five columns, so 1800 gets one more blank in front. An
    // unknown or empty band leaves the five columns blank instead of dropping them.
    for (const Case& c : {Case{"160", "QSO:  1800 "}, Case{"80", "QSO:  3500 "}, Case{"10", "QSO: 28000 "},
                          Case{"6", "QSO:       "}, Case{"", "QSO:       "}}) {
        const QByteArray line =
            onlyQsoLine({"DL1ABC", "599", "KW", "599", "Germany", "2012/02/18", "00:05", c.band, "1"});
        EXPECT_EQ(line.left(11), c.columns1To11) << c.band;
        // The mode must stay at the same column even when there is no frequency, or the rest of
        // the line would shift.
        EXPECT_EQ(line.mid(11, 2), "CW") << c.band;
    }
    CabrilloEntry e = multiTwo();
    e.name = QString::fromUtf8("Zoë €");
    // "ë" is a single byte in Latin-1; "€" is not part of it and becomes "?".
    EXPECT_EQ(linesOf(cabrilloFile(LogArrays(), e))[9], "NAME: Zo\xEB ?");
}

TEST(CabrilloWriter, CountsTheContactsALogCheckerWouldReject) {
    // Starts from a row that passes and applies one change, so each rejected row has a single
    // fault. Lambdas without captures convert to the plain function pointer taken here.
    auto with = [](void (*change)(LogRow&)) {
        LogRow r{"DL1ABC", "599", "KW", "599", "Germany", "2012/02/18", "00:05:30", "20", "1"};
        change(r);
        return r;
    };
    LogArrays log;
    log.rows = {
        with([](LogRow&) {}),
        with([](LogRow& r) { r.uband = "17"; }),
        with([](LogRow& r) { r.rsts = ""; }),
        with([](LogRow& r) { r.rstr = " "; }),
        with([](LogRow& r) { r.powers = ""; }),
        with([](LogRow& r) { r.calls = ""; }),
        with([](LogRow& r) { r.flddate = "18 Feb"; }),
        with([](LogRow& r) { r.fldtime = ""; }),
        with([](LogRow& r) { r.uband = "160"; }),
    };
    // Seven of nine: the untouched row and the one moved to 160 pass. A report of one blank counts
    // as missing, just like an empty one.
    EXPECT_EQ(cabrilloContactsNotValid(log), 7);
}
