/*
 * Checks the ADIF text that adifFile builds in memory from a log, a DXCC table and the operator's
 * settings. The helpers hold everything steady except the value under test: answers() supplies
 * settings with a fixed export time, contact() a complete row, and records() checks the header and
 * returns what follows it. Expected records are spelled out byte by byte, because each tag carries
 * the length of its value and the blanks and line ends between tags count too. The last test
 * covers the separate count of invalid contacts.
 */
#include <gtest/gtest.h>

#include "logging/DxccTable.h"
#include "shell/AdifWriter.h"
#include "shell/ReportFixtures.h"

namespace {

// Must agree with answers(): the same program title, and its 21:30:10 on 18 February 2012 written
// in the twelve-hour form as 9:30:10 PM, with no leading zero on month or hour.
const QByteArray kHeader =
    "ADIF Export from Ravlin's Tarnel Network Log 2.3\r\nLog exported on: 2/18/2012 9:30:10 "
    "PM\r\n\r\n<EOH>\r\n\r\n";

AdifSettings answers(const char* power = "100", const char* comment = "International DX Contest") {
    AdifSettings s;
    s.programTitle = "Ravlin's Tarnel Network Log 2.3";
    s.exportedAt = QDateTime(QDate(2012, 2, 18), QTime(21, 30, 10));
    s.stationMode = "CW";
    // Decoded as UTF-8 so that a test can pass characters outside ASCII in a plain literal.
    s.power = QString::fromUtf8(power);
    s.comment = QString::fromUtf8(comment);
    return s;
}

DxccTable fixtureTable() {
    DxccTable t;
    // ASSERT cannot be used in a function that returns a value, so a table that fails to load is
    // reported here and the test goes on.
    EXPECT_TRUE(t.loadFile(ReportFixtures::path("ADIFCnt.txt")));
    return t;
}

// The records written for `rows`, header left off.
QByteArray records(const std::vector<LogRow>& rows, const AdifSettings& settings = answers()) {
    LogArrays log;
    log.rows = rows;
    const QByteArray file = adifFile(log, fixtureTable(), settings);
    EXPECT_TRUE(file.startsWith(kHeader));
    return file.mid(kHeader.size());
}

LogRow contact(const char* call, const char* country, const char* band, const char* date = "2012/02/18",
               const char* time = "00:05:30") {
    // Values stand in LogRow's order: calls, rstr, powers, rsts, countryworked, flddate, fldtime,
    // uband, trn. Both reports are 599, which is why the expected RST tags below are alike.
    return {call, "599", "100", "599", country, date, time, band, "1"};
}

}  // namespace

TEST(AdifWriter, WritesTheHeaderAndOneRecordPerContact) {
    EXPECT_EQ(adifFile(ReportFixtures::contestLog(), fixtureTable(), answers()),
              ReportFixtures::expected("contest.adi"));
}

TEST(AdifWriter, AnEmptyLogGivesTheHeaderAlone) {
    EXPECT_EQ(adifFile(LogArrays(), fixtureTable(), answers()), kHeader);
}

TEST(AdifWriter, PhoneStationsExportSsb) {
    // The phone mode is recognised in either letter case, and an empty mode is exported as CW.
    for (auto [stationMode, tag] : {std::pair{"PH", "<Mode:3>SSB"}, std::pair{"ph", "<Mode:3>SSB"},
                                    std::pair{"CW", "<Mode:2>CW"}, std::pair{"", "<Mode:2>CW"}}) {
        AdifSettings s = answers();
        s.stationMode = stationMode;
        EXPECT_TRUE(records({contact("DL1ABC", "Germany", "20")}, s).contains(tag)) << stationMode;
    }
}

TEST(AdifWriter, TheOperatorsAnswersLeaveTheirTagsOutWhenEmpty) {
    const LogRow dl = contact("DL1ABC", "Germany", "20");
    // The stored band 20 gets its "M" before the length is taken, hence <Band:3>20M. The last tag
    // of this line is followed by the line end without a blank.
    const QByteArray line1 = "<Call:6>DL1ABC <Qso_Date:8:d>20120218 <Band:3>20M <Mode:2>CW\r\n";
    struct Case {
        const char* power;
        const char* comment;
        // Ends in a line break only when there is a comment. Without one the line ends in a blank,
        // and <eor> follows on the same line.
        QByteArray line2;
    };
    for (const Case& c : {
             // Trailing blanks are cut before the length is counted, so "100  " has length 3. An
             // answer of blanks alone counts as empty and drops the tag, as the last case shows.
             Case{"100  ", "Test",
                  "<Tx_Pwr:3>100 <Time_On:4>0005 <DXCC:3>230 <RST_Sent:3>599 <RST_Rcvd:3>599 "
                  "<Comment:4>Test\r\n"},
             Case{"", "Test",
                  "<Time_On:4>0005 <DXCC:3>230 <RST_Sent:3>599 <RST_Rcvd:3>599 <Comment:4>Test\r\n"},
             Case{"100", "", "<Tx_Pwr:3>100 <Time_On:4>0005 <DXCC:3>230 <RST_Sent:3>599 <RST_Rcvd:3>599 "},
             Case{"   ", "", "<Time_On:4>0005 <DXCC:3>230 <RST_Sent:3>599 <RST_Rcvd:3>599 "},
         }) {
        // The same contact twice must give two equal records: the export drops no duplicates, and
        // nothing from the first record leaks into the second.
        EXPECT_EQ(records({dl, dl}, answers(c.power, c.comment)),
                  (line1 + c.line2 + "<eor>\r\n\r\n").repeated(2))
            << c.power << "|" << c.comment;
    }
    // Nothing at all on the second line: "<eor>" stands alone there.
    const LogRow bare{"DL1ABC", "", "", "", "", "", "-5", "20", ""};
    // The time has to be "-5" here, because an empty time would still write <Time_On:4>0000.
    EXPECT_EQ(records({bare}, answers("", "")), "<Call:6>DL1ABC <Band:3>20M <Mode:2>CW\r\n<eor>\r\n\r\n");
}

TEST(AdifWriter, TimesDatesBandsAndStates) {
    struct Case {
        LogRow row;
        QByteArray line1, line2;
    };
    const QByteArray rst = "<RST_Sent:3>599 <RST_Rcvd:3>599 ";
    for (const Case& c : {
             // "hawaii" finds its number despite the small letter, and 23:59:59 loses its seconds
             // rather than being rounded. In the next case the unreadable date drops only its own
             // tag, 9:42:17 is padded to 0942, and Alaska gets its state although no DXCC number
             // is written for it. Further down, 2012/2/8 is padded to 20120208 and 12:5:00 to
             // 1205, and an empty call leaves out the call tag.
             Case{contact("KH6XX", "hawaii", "160", "2012/02/18", "23:59:59"),
                  "<Call:5>KH6XX <Qso_Date:8:d>20120218 <Band:4>160M <Mode:2>CW\r\n",
                  "<Time_On:4>2359 <DXCC:3>110 <State:2>HI " + rst},
             Case{contact("KL7AA", "Alaska", "20", "not a date", "9:42:17"),
                  "<Call:5>KL7AA <Band:3>20M <Mode:2>CW\r\n", "<Time_On:4>0942 <State:2>AK " + rst},
             // An empty band writes no band tag rather than a bare "M".
             Case{contact("DL1ABC", "Germany", "", "2012/2/8", "12:5:00"),
                  "<Call:6>DL1ABC <Qso_Date:8:d>20120208 <Mode:2>CW\r\n",
                  "<Time_On:4>1205 <DXCC:3>230 " + rst},
             Case{contact("", "Germany", "20", "2012/02/18", ""),
                  "<Qso_Date:8:d>20120218 <Band:3>20M <Mode:2>CW\r\n", "<Time_On:4>0000 <DXCC:3>230 " + rst},
             Case{contact("DL1ABC", "Germany", "20", "2012/02/18", "-5"),
                  "<Call:6>DL1ABC <Qso_Date:8:d>20120218 <Band:3>20M <Mode:2>CW\r\n", "<DXCC:3>230 " + rst},
         }) {
        EXPECT_EQ(records({c.row}, answers("", "")), c.line1 + c.line2 + "<eor>\r\n\r\n")
            << c.row.calls.toStdString();
    }
}

TEST(AdifWriter, AContactWithoutADxccNumberGetsNoneNotThePreviousOnes) {
    // The contact with a number comes first, so a value kept from one record to the next would
    // show up in the three after it and raise the count above 1.
    const QByteArray out = records({contact("DL1ABC", "Germany", "20"), contact("XX9XX", "XX", "20"),
                                    contact("YY9YY", "", "20"), contact("VP2MAA", "Montserrat", "20")},
                                   answers("", ""));
    EXPECT_EQ(out.count("<DXCC:"), 1);
    EXPECT_TRUE(out.contains("<DXCC:3>230"));
}

TEST(AdifWriter, LengthsCountTheBytesWritten) {
    // The length is 13: five for "Grüße", one blank, one "?", one blank, two for "73", one blank
    // and two for the emoji. Counted in UTF-8 it would be 19. The expected literal is split after
    // \xDF because the "e" behind it would otherwise be read as another hex digit.
    const QByteArray out = records({contact("DL1ABC", "Germany", "20")}, answers("100", "Grüße € 73 😀"));
    // "ü" and "ß" are one byte each in the file; "€" has no byte and is written as "?", the emoji (two
    // UTF-16 units) as "??".
    EXPECT_TRUE(
        out.contains("<Comment:13>Gr\xFC\xDF"
                     "e ? 73 ??\r\n"))
        << out.toStdString();
}

TEST(AdifWriter, ThePowerIsWrittenOnlyAsANumber) {
    const LogRow dl = contact("DL1ABC", "Germany", "20");
    struct Case {
        const char* answer;
        const char* tag;  // null when no power tag is written
    };
    // "KW" stands for 1000 in either letter case and with a blank behind it. A decimal fraction is
    // kept as typed, but a sign, a unit letter after digits or a point with no digit behind it
    // drops the tag.
    for (const Case& c : {Case{"KW", "<Tx_Pwr:4>1000 "}, Case{"kw ", "<Tx_Pwr:4>1000 "},
                          Case{"1500", "<Tx_Pwr:4>1500 "}, Case{"1.5", "<Tx_Pwr:3>1.5 "}, Case{"1K", nullptr},
                          Case{"abc", nullptr}, Case{"-5", nullptr}, Case{"5.", nullptr}}) {
        const QByteArray out = records({dl}, answers(c.answer, ""));
        if (c.tag) {
            EXPECT_TRUE(out.contains(c.tag)) << c.answer << ": " << out.toStdString();
        } else {
            // Searched without a length, so a power tag of whatever size would be found.
            EXPECT_FALSE(out.contains("<Tx_Pwr")) << c.answer << ": " << out.toStdString();
        }
    }
}

TEST(AdifWriter, CountsTheContactsALogCheckerWouldReject) {
    LogArrays log;
    // Four rows fail: band 17, the empty call, the unreadable date and the time "late". Band 160
    // passes. No DXCC table is handed to the count, so a country without a number cannot add to
    // it.
    log.rows = {contact("DL1ABC", "Germany", "20"),
                contact("DL1ABC", "Germany", "17"),
                contact("", "Germany", "20"),
                contact("DL1ABC", "Germany", "20", "not a date"),
                contact("DL1ABC", "Germany", "20", "2012/02/18", "late"),
                contact("G4ABC", "England", "160")};
    EXPECT_EQ(adifContactsNotValid(log), 4);
}
