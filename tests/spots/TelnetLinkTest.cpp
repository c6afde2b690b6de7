/*
 * Drives the Telnet link against a fake cluster on the loopback address and checks how its text
 * becomes spots. The link gives out what it reads in two ways: as raw text, which feeds the
 * terminal even without a line end, and as whole lines, in which the intake looks for spots. The
 * fixture joins the two classes and records calls, text, failures and remote closings. Opening
 * only starts a connection, so the tests wait for its outcome, and writes that must be read
 * separately are sent one at a time.
 */
#include <gtest/gtest.h>

#include "ClusterLines.h"
#include "LoopbackPort.h"
#include "spots/SocketErrorText.h"
#include "spots/SpotLineIntake.h"
#include "spots/TelnetLink.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"

namespace {

// A Telnet link joined to a spot intake, as the spotting window joins them, with what reached the
// intake's hand-off recorded.
struct LinkFixture {
    FakeCluster cluster;
    TelnetLink link;
    QStringList spottedCalls;
    QString received;
    QStringList failures;
    int remoteCloses = 0;
    // Only the call is recorded; the other two values handed over do not matter to these tests.
    SpotLineIntake intake{
        [this](const QString& call, const QString&, const QString&) { spottedCalls << call; }};

    LinkFixture() {
        // The handlers hold this object's address, so a fixture must not be copied or moved once
        // built.
        QObject::connect(&link, &TelnetLink::textReceived, [this](const QString& text) {
            received += text;
            intake.takeTelnetText(text);
        });
        QObject::connect(&link, &TelnetLink::lineReceived,
                         [this](const QString& line) { intake.takeTelnetLine(line); });
        QObject::connect(&link, &TelnetLink::failed, [this](const QString& message) { failures << message; });
        QObject::connect(&link, &TelnetLink::closedByRemote, [this] { ++remoteCloses; });
    }

    bool connectToCluster() {
        // A successful open says only that the attempt has begun. The cluster must accept it and
        // the link must notice before anything can be sent.
        return link.open("127.0.0.1", QString::number(cluster.port())) && cluster.waitForClient() &&
               waitUntil([this] { return link.isConnected(); });
    }
    // Sends one write and waits until the link has read it, so the next write is a read of its own.
    void sendAndWait(const QByteArray& bytes) {
        // The wait ends as soon as any text is added, so a write has to yield at least one
        // character. A timeout is not reported here and shows up in the caller's checks.
        const qsizetype before = received.size();
        cluster.send(bytes);
        waitUntil([&] { return received.size() > before; });
    }
};

// Neither line carries a line end, so each test adds the one it wants to try.
const QByteArray kSpot = clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1();
const QByteArray kOther = clusterLine("W3LPL", "7005.5", "G3XYZ").toLatin1();

}  // namespace

TEST(TelnetLink, TheOperatorLogsInByHandThenSpotsArrive) {
    LinkFixture f;
    ASSERT_TRUE(f.connectToCluster());
    f.sendAndWait("Please enter your call: ");  // a prompt has no line end and still shows
    EXPECT_EQ(f.intake.terminal.text(), "Please enter your call: ");

    // The link adds CR LF to what the operator types.
    EXPECT_TRUE(f.link.sendLine("K1ABC"));
    ASSERT_TRUE(f.cluster.waitForReceived("K1ABC\r\n"));
    EXPECT_EQ(f.cluster.received(), "K1ABC\r\n");

    f.sendAndWait("Hello K1ABC, this is the cluster\r\n" + kSpot + "\r\n");
    EXPECT_EQ(f.spottedCalls, QStringList{"DL1ABC"});
    EXPECT_TRUE(f.intake.terminal.text().endsWith(kSpot + "\r\n"));
}

TEST(TelnetLink, ASpotRightAfterAnAnsweredPromptIsPosted) {
    LinkFixture f;
    ASSERT_TRUE(f.connectToCluster());
    f.sendAndWait("Please enter your call: ");
    EXPECT_TRUE(f.link.sendLine("K1ABC"));
    // The prompt ended without a line end, so taken simply the spot would be the tail of the
    // prompt's line. It must still be found after the answer.
    f.sendAndWait(kSpot + "\r\n");
    EXPECT_EQ(f.spottedCalls, QStringList{"DL1ABC"});
}

TEST(TelnetLink, ASpotWrittenAfterAPromptWithoutALineEndIsPosted) {
    struct Case {
        const char* name;
        QByteArray prompt;
        QByteArray spot;
    };
    // Here nothing is sent between prompt and spot, so only the incoming text can show where the
    // spot begins. The last case proves that this does not depend on capital letters.
    for (const Case& c : {
             Case{"the cluster's prompt", "W1AW de NODE-1 18-Dec-2026 0345Z >", kSpot + "\r\n"},
             Case{"an unanswered login prompt", "login: ", kSpot + "\r\n"},
             Case{"a spot in lower case", "W1AW de NODE-1 >", kSpot.toLower() + "\r\n"},
         }) {
        LinkFixture f;
        ASSERT_TRUE(f.connectToCluster()) << c.name;
        f.sendAndWait(c.prompt);
        f.sendAndWait(c.spot);
        EXPECT_EQ(f.spottedCalls.size(), 1) << c.name;
        // Compared in capitals, because the call may be handed over in the case in which it
        // arrived.
        EXPECT_EQ(f.spottedCalls.value(0).toUpper(), "DL1ABC") << c.name;
        // Separating the spot from the prompt must not change the terminal, which shows the bytes
        // as they came, with no line end put in.
        EXPECT_EQ(f.intake.terminal.text(), QString::fromLatin1(c.prompt + c.spot)) << c.name;
    }
}

TEST(TelnetLink, LinesAreWholeHoweverTheyArrive) {
    struct Case {
        const char* name;
        std::vector<QByteArray> writes;
        QStringList calls;
    };
    // The CR and LF case splits the pair between two reads, and the LF that opens the second must
    // not spoil the line after it. The over-long line loses the spot at its tail, but the next
    // line is read normally. The garbage needs its explicit length of 9 because it begins with a
    // zero byte.
    const std::vector<Case> cases = {
        {"several lines in one write", {kSpot + "\r\n" + kOther + "\r\n"}, {"DL1ABC", "G3XYZ"}},
        {"one line split over writes", {kSpot.left(20), kSpot.mid(20) + "\r\n"}, {"DL1ABC"}},
        {"CR and LF split over writes", {kSpot + "\r", "\n" + kOther + "\r\n"}, {"DL1ABC", "G3XYZ"}},
        {"LF-only lines", {kSpot + "\n" + kOther + "\n"}, {"DL1ABC", "G3XYZ"}},
        {"an over-long line is cut and its tail not read as a spot",
         {QByteArray(3000, 'x') + kSpot + "\r\n" + kOther + "\r\n"},
         {"G3XYZ"}},
        {"binary garbage between spots",
         {kSpot + "\r\n" + QByteArray("\0\x01\xff\xfe\x1b[2J\x07", 9) + "\r\n" + kOther + "\r\n"},
         {"DL1ABC", "G3XYZ"}},
    };
    for (const Case& c : cases) {
        LinkFixture f;
        ASSERT_TRUE(f.connectToCluster()) << c.name;
        for (const QByteArray& write : c.writes) f.sendAndWait(write);
        EXPECT_EQ(f.spottedCalls, c.calls) << c.name;
        // Control characters other than CR, LF and tab must not reach the terminal, whatever the
        // cluster sends.
        for (const QChar ch : f.intake.terminal.text())
            EXPECT_TRUE(ch >= u' ' || ch == u'\r' || ch == u'\n' || ch == u'\t') << c.name;
    }
}

TEST(TelnetLink, AFloodIsTakenPieceByPieceToItsLastLine) {
    LinkFixture f;
    ASSERT_TRUE(f.connectToCluster());
    QByteArray flood;
    QStringList calls;
    // The calls are numbered, so a lost, doubled or misplaced line shows up in the comparison of
    // the lists.
    for (int i = 0; i < 500; ++i) {
        calls << QStringLiteral("DL%1AA").arg(i);
        flood += clusterLine("K1ABC", "14025.0", calls.last()).toLatin1() + "\r\n";
    }
    f.cluster.send(flood);
    ASSERT_TRUE(waitUntil([&] { return f.spottedCalls.size() == calls.size(); }));
    EXPECT_EQ(f.spottedCalls, calls);
    // The raw text must also be complete, not only the spots found in it.
    EXPECT_EQ(f.received, QString::fromLatin1(flood));
}

TEST(TelnetLink, NothingIsSentBeforeTheConnectionIsEstablished) {
    TelnetLink link;
    // The link was never opened, so the line is refused and not kept for later.
    EXPECT_FALSE(link.sendLine("K1ABC"));
    EXPECT_EQ(TelnetLink::notEstablishedText(),
              "**  Connection not yet established.  Please wait a moment and try again.\r\n\r\n");
    EXPECT_EQ(TelnetLink::attemptingText("dxc.example.org", 7300),
              "Attempting connection to: dxc.example.org:7300\r\n\r\n");
}

TEST(TelnetLink, APortTextThatIsNoPortFailsAtOnce) {
    // Valid ports run from 1 to 65535, so 0 and 65536 are the values just outside. The error is
    // returned by open itself, with no need for the event loop.
    for (const char* port : {"", "abc", "0", "65536", "23.5", "-23"}) {
        TelnetLink link;
        const Status opened = link.open("127.0.0.1", QLatin1String(port));
        EXPECT_FALSE(opened) << port;
        EXPECT_EQ(opened.description(), "ERROR: The property value is invalid.") << port;
        EXPECT_FALSE(link.isConnected()) << port;
    }
}

TEST(TelnetLink, ARefusedConnectionIsReportedInTheUsualWords) {
    const quint16 closedPort = unusedLoopbackPort();
    ASSERT_NE(closedPort, 0);
    LinkFixture f;
    // Unlike a bad port text, a refusal is not known when open returns: open succeeds and the
    // failure follows as a signal.
    ASSERT_TRUE(f.link.open("127.0.0.1", QString::number(closedPort)));
    ASSERT_TRUE(waitUntil([&] { return !f.failures.isEmpty(); }));
    EXPECT_EQ(f.failures, QStringList{"ERROR: Connection is forcefully rejected."});
    EXPECT_FALSE(f.link.isConnected());
}

TEST(TelnetLink, TheClusterClosingEndsTheLinkAfterItsLastText) {
    LinkFixture f;
    ASSERT_TRUE(f.connectToCluster());
    f.cluster.send("73 de cluster\r\n" + kSpot + "\r\n");
    // The closing follows directly on the text, so the link may have both waiting at once. It must
    // hand over the last lines before it reports the end.
    f.cluster.hangUp();
    ASSERT_TRUE(waitUntil([&] { return f.remoteCloses == 1; }));
    EXPECT_EQ(f.spottedCalls, QStringList{"DL1ABC"});
    // A closing by the other side is reported by its own signal and does not count as a failure.
    EXPECT_TRUE(f.failures.isEmpty());
    EXPECT_FALSE(f.link.isConnected());
    EXPECT_FALSE(f.link.sendLine("bye"));
}

TEST(TelnetLink, SocketErrorTextsFollowTheTable) {
    struct Case {
        int number;
        const char* text;
    };
    // A number outside the table, such as 12345, gives a general text with the number in it, so
    // the operator still has something to go by.
    for (const Case& c :
         {Case{10054, "ERROR: The connection is reset by remote side.!"},
          Case{10060, "ERROR: Socket has been shut down."},
          Case{11001, "ERROR: Authoritative answer: Host not found."}, Case{12345, "Error number 12345"}}) {
        EXPECT_EQ(SocketErrorText(c.number), QLatin1String(c.text)) << c.number;
    }
}
