/*
 * Drives a TncLink against a pseudo-terminal whose far end the test holds, checking how lines are
 * put together, what is sent, the RTS and DTR lines, and opens that must fail. The fixture first
 * maps port kPort to the terminal's slave path through TARNEL_SERIAL_PORTS, so a link opened on
 * that port number reaches it. Bytes a test writes to `tnc` come back through the link's
 * readLines(), and what the link sends is read from `tnc`.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ClusterLines.h"
#include "SpotLinkSettings.h"
#include "spots/SpotLineIntake.h"
#include "spots/TncLink.h"
#include "support/EventWait.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

namespace {

constexpr int kPort = 5;
constexpr int kWaitMs = 5000;
using Line = LineEvent::Line;

// A TNC played on the far end of a pseudo-terminal that serves as serial port kPort.
class TncLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tnc.isOpen());
        // Set after the check above, since the slave path is of use only when the terminal is
        // open.
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(tnc.slavePath()));
    }

    // Polls as the window's timer does until `count` lines have come in.
    QStringList linesOf(TncLink& link, qsizetype count) {
        // Lines add up over the polls, since one readLines() may give only some of them. More than
        // `count` come back if the last poll brings extra, and fewer if the time runs out, so
        // callers check the result.
        QStringList lines;
        waitUntil(
            [&] {
                lines += link.readLines();
                return lines.size() >= count;
            },
            kWaitMs);
        return lines;
    }

    Pty tnc;
    std::unique_ptr<ScopedEnvironment> mapping;
};

const QByteArray kSpot = clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1();

}  // namespace

TEST_F(TncLinkTest, LinesArriveWholeAcrossReadsAndThroughTheIntake) {
    TncLink link;
    ASSERT_TRUE(link.open(tncOn(kPort)));
    ASSERT_TRUE(tnc.write("cmd:\r\n" + kSpot.left(30)));
    // The 30 characters of the spot have no line end yet, so only the prompt may come out.
    EXPECT_EQ(linesOf(link, 1), QStringList{"cmd:"});
    // Completes the first spot with a bare CR and ends the second with a bare LF; with the CR LF
    // above, three kinds of line end are covered.
    ASSERT_TRUE(tnc.write(kSpot.mid(30) + "\r" + kSpot + "\n"));
    const QStringList lines = linesOf(link, 2);
    ASSERT_EQ(lines.size(), 2);

    // The same spot twice: the intake's repeat test lets it through once.
    QStringList calls;
    SpotLineIntake intake([&](const QString& call, const QString&, const QString&) { calls << call; });
    for (const QString& line : lines) intake.takeTncLine(line);
    EXPECT_EQ(calls, QStringList{"DL1ABC"});
}

TEST_F(TncLinkTest, APartLineWaitsOverACloseForTheNextOpen) {
    TncLink link;
    ASSERT_TRUE(link.open(tncOn(kPort)));
    ASSERT_TRUE(tnc.write("cmd:\r\n" + kSpot.left(40)));  // one write: the part comes with the whole line
    // Without this wait the close could come before the link had read the 40 characters.
    ASSERT_EQ(linesOf(link, 1), QStringList{"cmd:"});
    link.close();
    ASSERT_TRUE(link.open(tncOn(kPort)));
    ASSERT_TRUE(tnc.write(kSpot.mid(40) + "\r\n"));
    // A link that dropped its part line on close would give only the text after the first 40
    // characters.
    EXPECT_EQ(linesOf(link, 1), QStringList{QString::fromLatin1(kSpot)});
}

TEST_F(TncLinkTest, TypedLinesAndTheCommandCharacterGoOut) {
    TncLink link;
    ASSERT_TRUE(link.open(tncOn(kPort)));
    ASSERT_TRUE(link.sendLine("C VE7CC"));
    ASSERT_TRUE(link.sendLine(""));
    ASSERT_TRUE(link.sendCommandCharacter("03"));
    ASSERT_TRUE(link.sendCommandCharacter("1b"));
    EXPECT_FALSE(link.sendCommandCharacter(""));
    EXPECT_FALSE(link.sendCommandCharacter("G1"));
    // 7 characters and a CR, a lone CR for the empty line, then the two command bytes: 8 + 1 + 2 =
    // 11.
    EXPECT_EQ(tnc.readCount(11, kWaitMs), QByteArray("C VE7CC\r\r\x03\x1b"));
}

TEST(TncCommandCharacter, OneOrTwoHexadecimalDigits) {
    struct Case {
        const char* hex;
        std::optional<char> character;
    };
    // The last two would pass a lenient parser such as strtol, which skips blanks and takes a
    // sign.
    for (const Case& c : {Case{"03", '\x03'}, Case{"3", '\x03'}, Case{"1B", '\x1b'}, Case{"1b", '\x1b'},
                          Case{"", std::nullopt}, Case{"123", std::nullopt}, Case{"G", std::nullopt},
                          Case{" 3", std::nullopt}, Case{"+3", std::nullopt}}) {
        EXPECT_EQ(TncLink::commandCharacter(QLatin1String(c.hex)), c.character) << c.hex;
    }
}

TEST_F(TncLinkTest, HandshakingAndPowerLines) {
    ASSERT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
    struct Case {
        const char* what;
        TncHandshaking handshaking;
        TncPower power;
        bool rts;
        bool dtr;
    };
    for (const Case& c :
         {Case{"no handshaking, no power", TncHandshaking::None, TncPower::None, false, false},
          Case{"RTS handshaking raises RTS", TncHandshaking::Rts, TncPower::None, true, false},
          Case{"RTS and Xon/Xoff", TncHandshaking::RtsXonXoff, TncPower::None, true, false},
          Case{"power from RTS", TncHandshaking::None, TncPower::Rts, true, false},
          Case{"power from DTR", TncHandshaking::XonXoff, TncPower::Dtr, false, true}}) {
        // Begun before the open so that it catches the line changes the open makes, and anew for
        // each case.
        const LineRecording recording;
        TncLink link;
        ASSERT_TRUE(link.open(tncOn(kPort, c.handshaking, c.power))) << c.what;
        const LineLog log = recording.log();
        EXPECT_EQ(log.keyedAtEnd(Line::Rts), c.rts) << c.what;
        EXPECT_EQ(log.keyedAtEnd(Line::Dtr), c.dtr) << c.what;
        link.close();
        // Asks for the log again now that the link is closed: a line raised by the open must be
        // down.
        EXPECT_FALSE(recording.log().keyedAtEnd(Line::Rts)) << c.what;
        EXPECT_FALSE(recording.log().keyedAtEnd(Line::Dtr)) << c.what;
    }
}

TEST_F(TncLinkTest, ABadPortOrSettingsFailTheOpen) {
    struct Case {
        const char* what;
        quint8 port;
        const char* baud;
    };
    for (const Case& c : {Case{"port 0", 0, "9600"}, Case{"a port with no device", 9, "9600"},
                          Case{"no speed chosen", kPort, ""}}) {
        // Port 5 still leads to the working terminal, so the last case differs from a good open
        // only in its empty speed, while port 9 leads to a path that does not exist.
        ScopedEnvironment missing("TARNEL_SERIAL_PORTS",
                                  QStringLiteral("%1=%2;9=/nonexistent/tty").arg(kPort).arg(tnc.slavePath()));
        PackSpotSettings s = tncOn(kPort);
        s.TNCCommPort = c.port;
        s.TNCBaud = QLatin1String(c.baud);
        TncLink link;
        EXPECT_FALSE(link.open(s)) << c.what;
        EXPECT_FALSE(link.isOpen()) << c.what;
        EXPECT_TRUE(link.readLines().isEmpty()) << c.what;
    }
}
