/*
 * Checks how the packet spot settings are stored and interpreted. A file holds fourteen items, one
 * per line, and a read gives back both the filled settings and a result that tells a port out of
 * range from other failures. The tests either write a settings object and compare the exact bytes,
 * or put hand-made lines in a temporary folder and read them, so the order and quoting of the
 * items are fixed from both sides. The rest cover the source names, the joined line settings text
 * and the usual TNC values.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "spots/PackSpotSettings.h"

namespace {

// Puts the lines in the folder as they stand, so a text item must bring its own quotes. The folder
// removes its contents when it goes out of scope and must therefore outlive the use of the
// returned path.
QString fileOf(const QTemporaryDir& dir, const QStringList& lines) {
    const QString path = dir.filePath(PackSpotSettings::kFileName);
    EXPECT_TRUE(TextFiles::writeLines(path, lines));
    return path;
}

}  // namespace

TEST(PackSpotSettings, WritesTheFourteenItemsAndReadsThemBack) {
    QTemporaryDir dir;
    PackSpotSettings written;
    written.TNCBaud = "9600";
    written.TNCParity = "N";
    written.TNCDataBits = "8";
    written.TNCStopBits = "1";
    written.TNCCommPort = 5;
    written.TNCPower = TncPower::Rts;
    written.source = SpotSource::Tnc;
    written.convertToHex = true;
    written.TNCHandshaking = TncHandshaking::Rts;
    written.listDxOnly = true;
    written.showSpotList = true;
    written.tncCommandHex = "03";
    written.telnetPort = "7300";
    written.telnetHost = "dxc.example.org";
    const QString path = dir.filePath(PackSpotSettings::kFileName);
    ASSERT_TRUE(writePackSpotSettings(path, written));

    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    // Texts are quoted and numbers bare, and the two kinds of yes/no item differ: the hex
    // conversion and DX-only flags are 1 or 0, while the spot list flag is #TRUE# or #FALSE#. The
    // RTS power setting is the letter R, but RTS handshaking is the number 3.
    EXPECT_EQ(
        bytes,
        "\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n5\r\n\"R\"\r\n\"TNC\"\r\n1\r\n3\r\n1\r\n#TRUE#\r\n\"03\"\r\n"
        "\"7300\"\r\n\"dxc.example.org\"\r\n");

    PackSpotSettings read;
    ASSERT_TRUE(readPackSpotSettings(path, read));
    EXPECT_EQ(read.TNCSettings(), "9600,N,8,1");
    EXPECT_EQ(read.TNCCommPort, 5);
    EXPECT_EQ(read.TNCPower, TncPower::Rts);
    EXPECT_EQ(read.source, SpotSource::Tnc);
    EXPECT_TRUE(read.convertToHex);
    EXPECT_EQ(read.TNCHandshaking, TncHandshaking::Rts);
    EXPECT_TRUE(read.listDxOnly);
    EXPECT_TRUE(read.showSpotList);
    EXPECT_EQ(read.tncCommandHex, "03");
    EXPECT_EQ(read.telnetPort, "7300");
    EXPECT_EQ(read.telnetHost, "dxc.example.org");
}

TEST(PackSpotSettings, AFileWrittenBeforeTheTncWasEverOpenedStillOpensItsLink) {
    QTemporaryDir dir;
    // Empty texts and zeros stand for a TNC that was not set up. Port 0 has to pass the range
    // check, or a telnet user without a TNC could not load the settings at all.
    const QString path = fileOf(dir, {"\"\"", "\"\"", "\"\"", "\"\"", "0", "\"\"", "\"Telnet\"", "0", "0",
                                      "0", "#FALSE#", "\"\"", "\"7300\"", "\"dxc.example.org\""});
    PackSpotSettings read;
    ASSERT_TRUE(readPackSpotSettings(path, read));
    EXPECT_EQ(read.TNCCommPort, 0);
    EXPECT_EQ(read.TNCPower, TncPower::NotSet);
    EXPECT_EQ(read.TNCHandshaking, TncHandshaking::NotSet);
    EXPECT_EQ(read.source, SpotSource::Telnet);
    EXPECT_TRUE(opensLink(read.source));
    EXPECT_EQ(read.telnetHost, "dxc.example.org");

    // And it is written back as it was read.
    ASSERT_TRUE(writePackSpotSettings(path, read));
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    // An unset power setting goes back as an empty quoted text and unset handshaking as 0, so a
    // read followed by a write does not alter the file.
    EXPECT_EQ(bytes,
              "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n\"\"\r\n\"Telnet\"\r\n0\r\n0\r\n0\r\n#FALSE#\r\n\"\"\r\n"
              "\"7300\"\r\n\"dxc.example.org\"\r\n");
}

TEST(PackSpotSettings, BrokenFilesFailTheRead) {
    struct Case {
        const char* name;
        QStringList lines;
    };
    const QStringList good = {
        "\"9600\"", "\"N\"", "\"8\"", "\"1\"",   "1",      "\"N\"", "\"AGW Packet Engine\"",
        "0",        "1",     "0",     "#FALSE#", "\"03\"", "\"\"",  "\"\""};
    // Each variant departs from the good list in one respect: nine items instead of fourteen, port
    // 11 as the fifth item, or a quoted word as the eighth, where a bare number belongs.
    QStringList shortFile = good.mid(0, 9);
    QStringList badPort = good;
    badPort[4] = "11";
    QStringList wordForNumber = good;
    wordForNumber[7] = "\"yes\"";
    for (const Case& c : {Case{"too few items", shortFile}, Case{"a port above 10", badPort},
                          Case{"text where a number belongs", wordForNumber}}) {
        QTemporaryDir dir;
        PackSpotSettings read;
        EXPECT_FALSE(readPackSpotSettings(fileOf(dir, c.lines), read)) << c.name;
    }
    QTemporaryDir dir;
    PackSpotSettings read;
    EXPECT_FALSE(readPackSpotSettings(dir.filePath("missing.txt"), read));
    // A missing file fails the read and leaves the source at its initial value, which opens no
    // link.
    EXPECT_EQ(read.source, SpotSource::NotChosen);
}

TEST(PackSpotSettings, SourceTexts) {
    struct Case {
        const char* text;
        SpotSource source;
        bool link;
    };
    // Letter case does not matter, as "telnet" shows. Empty and unknown texts both become
    // NotChosen, which like None opens no link.
    for (const Case& c :
         {Case{"None", SpotSource::None, false}, Case{"TNC", SpotSource::Tnc, true},
          Case{"telnet", SpotSource::Telnet, true}, Case{"AGW Packet Engine", SpotSource::Agw, true},
          Case{"", SpotSource::NotChosen, false}, Case{"Packet", SpotSource::NotChosen, false}}) {
        EXPECT_EQ(spotSourceOf(QLatin1String(c.text)), c.source) << c.text;
        EXPECT_EQ(opensLink(c.source), c.link) << c.text;
    }
    EXPECT_EQ(spotSourceText(SpotSource::Agw), "AGW Packet Engine");
    EXPECT_EQ(spotSourceText(SpotSource::NotChosen), "");
}

TEST(PackSpotSettings, SettingsTextDropsTrailingSpacesOfTheSpeed) {
    PackSpotSettings s;
    s.TNCBaud = "19200  ";
    s.TNCParity = "E";
    s.TNCDataBits = "7";
    s.TNCStopBits = "2";
    EXPECT_EQ(s.TNCSettings(), "19200,E,7,2");
    // An empty speed still keeps its comma, so the other three values stay in their positions.
    s.TNCBaud = "";
    EXPECT_EQ(s.TNCSettings(), ",E,7,2");
}

TEST(PackSpotSettings, APortAboveTenIsToldApartFromABrokenFile) {
    const QStringList good = {
        "\"9600\"", "\"N\"", "\"8\"", "\"1\"",  "11",     "\"N\"",  "\"Telnet\"",
        "0",        "1",     "0",     "#TRUE#", "\"03\"", "\"23\"", "\"dxc.example.org\""};
    QTemporaryDir dir;
    PackSpotSettings read;
    const PackSpotRead whole = readPackSpotSettings(fileOf(dir, good), read);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(whole.portOutOfRange);
    // The port is item five and the host item fourteen, so a bad port must not stop the reading
    // early. The caller gets a failed result together with usable settings.
    EXPECT_EQ(read.telnetHost, "dxc.example.org") << "every item was read";

    QTemporaryDir brokenDir;
    const PackSpotRead broken = readPackSpotSettings(fileOf(brokenDir, good.mid(0, 9)), read);
    EXPECT_FALSE(broken);
    EXPECT_FALSE(broken.portOutOfRange);
}

// The starting values of speed, parity, data bits, stop bits, handshaking and command character
// all differ from the expected ones, so each check proves that the value was replaced. Port 4 and
// DTR power depend on the operator's wiring and must survive.
TEST(PackSpotSettings, ChoosingTheTncSelectsItsUsualSettingsKeepingPortAndPower) {
    PackSpotSettings s;
    s.TNCBaud = "1200";
    s.TNCParity = "E";
    s.TNCDataBits = "7";
    s.TNCStopBits = "2";
    s.TNCCommPort = 4;
    s.TNCPower = TncPower::Dtr;
    s.TNCHandshaking = TncHandshaking::XonXoff;
    s.tncCommandHex = "1B";
    s.selectTncDefaults();
    EXPECT_EQ(s.TNCSettings(), "9600,N,8,1");
    EXPECT_EQ(s.TNCHandshaking, TncHandshaking::Rts);
    EXPECT_EQ(s.tncCommandHex, "03");
    EXPECT_EQ(s.TNCCommPort, 4);
    EXPECT_EQ(s.TNCPower, TncPower::Dtr);
}
