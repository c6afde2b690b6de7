/*
 * Feeds the intake with what the three kinds of link deliver, TNC lines, Telnet text and lines,
 * and AGW frames, and checks what reaches the terminal and what is posted as a spot. TNC lines and
 * monitored AGW frames are tested against recent repeats, Telnet lines are not. With listDxOnly
 * set, other traffic stays off the terminal, though spots are still posted. AGW frames also open
 * and close a connection, which changes how later frames are read. The last test counts the ticks
 * that lead to a timed redraw of the band map.
 */
#include <gtest/gtest.h>

#include "ClusterLines.h"
#include "spots/SpotLineIntake.h"

namespace {

// The defaulted comparison lets a test check call, frequency and record in one EXPECT_EQ.
struct Posted {
    QString call, kHz, record;
    bool operator==(const Posted&) const = default;
};

// An intake whose spots are recorded instead of filed.
struct IntakeFixture {
    std::vector<Posted> posted;
    // The callback holds this fixture's address, so the fixture must stay where it was built: a
    // copy or a moved one would still record into the old object.
    SpotLineIntake intake{[this](const QString& call, const QString& kHz, const QString& record) {
        posted.push_back({call, kHz, record});
    }};
};

const QString kSpot = clusterLine("K1ABC", "14025.0", "DL1ABC");
const QString kOther = clusterLine("W3LPL", "7005.5", "G3XYZ");

AgwFrame frame(char kind, const QString& from, const QByteArray& data) {
    AgwFrame f;
    f.kind = kind;
    f.callFrom = from;
    f.data = data;
    return f;
}

// A monitored frame as the engine passes it on: its header line, then what was heard.
AgwFrame monitored(const QByteArray& heard) {
    // The header ends in a lone carriage return, which is where the intake separates it from the
    // text that was heard.
    return frame('U', "K1ABC", " 1:Fm K1ABC To ID <UI pid=F0 Len=80 >[12:30:05]\r" + heard);
}

}  // namespace

TEST(SpotLineIntake, TncSpotLinesAreShownAndPostedOnce) {
    for (bool dxOnly : {false, true}) {
        IntakeFixture f;
        f.intake.listDxOnly = dxOnly;
        f.intake.takeTncLine(kSpot);
        f.intake.takeTncLine(kSpot.toLower());  // a repeat in other letter case
        ASSERT_EQ(f.posted.size(), 1u) << dxOnly;
        // The record is the line without its leading "DX " and, on this path, without a line end.
        // The AGW path below leaves "\r\n" on it.
        EXPECT_EQ(f.posted[0], (Posted{"DL1ABC", "14025.0", kSpot.mid(3)})) << dxOnly;
        EXPECT_EQ(f.intake.terminal.text(), kSpot + "\r\n") << dxOnly;
    }
}

TEST(SpotLineIntake, TncOtherLinesShowOnlyWithoutTheDxFilter) {
    struct Case {
        bool dxOnly;
        const char* shown;
    };
    for (const Case& c : {Case{false, "cmd:\r\nWWV de VE7CC\r\n"}, Case{true, ""}}) {
        IntakeFixture f;
        f.intake.listDxOnly = c.dxOnly;
        // The second "cmd:" is dropped although another line came between, so the repeat test
        // looks further back than the last line.
        for (const char* line : {"cmd:", "WWV de VE7CC", "cmd:"}) f.intake.takeTncLine(line);
        EXPECT_EQ(f.intake.terminal.text(), QLatin1String(c.shown)) << c.dxOnly;
        EXPECT_TRUE(f.posted.empty());
    }
}

TEST(SpotLineIntake, TncLowerCaseMarkerCountsAndARepeatComesBackOnceOutOfTheWindow) {
    IntakeFixture f;
    f.intake.takeTncLine("dx de k1abc:     14025.0  dl1abc");
    ASSERT_EQ(f.posted.size(), 1u);
    // The fields keep the letter case they were received in.
    EXPECT_EQ(f.posted[0].call, "dl1abc");

    f.intake.takeTncLine(kOther);
    // Taken as a repeat, so the count stays at two: the lower-case spot and one kOther.
    f.intake.takeTncLine(kOther);
    EXPECT_EQ(f.posted.size(), 2u);
    // The twelve lines differ by their number, so none is a repeat of another. Together they hold
    // 10 * 84 + 2 * 90 = 1020 characters, enough to push kOther out of the window.
    for (int i = 0; i < 12; ++i) f.intake.takeTncLine(QStringLiteral("filler line %1 ").arg(i).repeated(6));
    f.intake.takeTncLine(kOther);
    EXPECT_EQ(f.posted.size(), 3u);
}

TEST(SpotLineIntake, TelnetTextShowsAsItCameAndEverySpotLineIsPosted) {
    // A read that holds a prompt, two spot lines and the start of a third: both complete spots count,
    // not only the first of the read.
    IntakeFixture f;
    const QString read = "login: \r\n" + kSpot + "\r\n" + kOther + "\r\nDX de";
    // Without the filter the raw text goes to the terminal here, and the lines passed next are
    // only searched for spots. Showing them as well would print each line twice. The unfinished
    // "DX de" is shown but is not yet a line, so it posts nothing.
    f.intake.takeTelnetText(read);
    for (const QString& line : {QStringLiteral("login: "), kSpot, kOther}) f.intake.takeTelnetLine(line);
    EXPECT_EQ(f.intake.terminal.text(), read);
    ASSERT_EQ(f.posted.size(), 2u);
    EXPECT_EQ(f.posted[0].call, "DL1ABC");
    EXPECT_EQ(f.posted[1].call, "G3XYZ");
}

TEST(SpotLineIntake, TelnetWithTheDxFilterShowsSpotLinesOnly) {
    IntakeFixture f;
    f.intake.listDxOnly = true;
    // With the filter on, the raw text shows nothing and takeTelnetLine() writes the spot lines
    // instead, each with its own line end.
    f.intake.takeTelnetText("Hello K1ABC\r\n" + kSpot + "\r\n");
    f.intake.takeTelnetLine("Hello K1ABC");
    f.intake.takeTelnetLine(kSpot);
    f.intake.takeTelnetLine(kSpot);  // no repeat test on this path
    EXPECT_EQ(f.intake.terminal.text(), kSpot + "\r\n" + kSpot + "\r\n");
    EXPECT_EQ(f.posted.size(), 2u);
}

TEST(SpotLineIntake, AgwPayloadPreparation) {
    // `connected` tells whether the first line is station text or a header. "hello\rworld\r" keeps
    // both lines when connected; when monitoring, the part up to the first carriage return is
    // dropped.
    struct Case {
        const char* name;
        const char* data;
        bool connected;
        const char* payload;
    };
    for (const Case& c : {
             Case{"monitoring drops the header line", " 1:Fm K1ABC To DX <UI>\rDX de K1ABC\r", false,
                  "DX de K1ABC\r\n"},
             Case{"a lone line end becomes empty", "header\r\r", false, ""},
             Case{"no line end: nothing to drop", "header only", false, "header only"},
             Case{"a doubled end at the end is made single", "hello\r\n", true, "hello\r\n"},
             Case{"connected text keeps its first line", "hello\rworld\r", true, "hello\r\nworld\r\n"},
             Case{"short payloads keep a doubled end", "\r\n", true, "\r\n\r\n"},
             Case{"spaces trimmed when monitoring", "h\r   DX de K1ABC   ", false, "DX de K1ABC"},
         }) {
        EXPECT_EQ(SpotLineIntake::agwPayload(QLatin1String(c.data), c.connected), QLatin1String(c.payload))
            << c.name;
    }
}

TEST(SpotLineIntake, AgwMonitoredSpotIsPostedFromItsSecondLine) {
    IntakeFixture f;
    f.intake.takeAgwFrame(monitored(kSpot.toLatin1() + "\r"));
    ASSERT_EQ(f.posted.size(), 1u);
    // The header line is gone, and the closing carriage return has become "\r\n", which stays on
    // the record.
    EXPECT_EQ(f.posted[0], (Posted{"DL1ABC", "14025.0", kSpot.mid(3) + "\r\n"}));
    EXPECT_EQ(f.intake.terminal.text(), kSpot + "\r\n");

    f.intake.takeAgwFrame(monitored(kSpot.toLatin1() + "\r"));  // heard again
    EXPECT_EQ(f.posted.size(), 1u);
}

TEST(SpotLineIntake, AgwSpotAfterOneStrayCharacterCountsColumnsFromItsMarker) {
    IntakeFixture f;
    f.intake.takeAgwFrame(monitored(">" + kSpot.toLatin1() + "\r"));
    ASSERT_EQ(f.posted.size(), 1u);
    // Counted from the start of the text, each column would be one off because of the ">".
    EXPECT_EQ(f.posted[0].kHz, "14025.0");
    EXPECT_EQ(f.posted[0].call, "DL1ABC");
    EXPECT_EQ(f.posted[0].record, kSpot.mid(3) + "\r\n");
}

TEST(SpotLineIntake, AgwOtherMonitoredFramesShowWithKindAndSender) {
    struct Case {
        bool dxOnly;
        const char* shown;
    };
    // A frame without a spot is shown with its header line: the kind 'U', the sender, a space and
    // then the data, which itself begins with a space.
    for (const Case& c : {Case{false, "UK1ABC  1:Fm K1ABC To ID <UI pid=F0 Len=80 >[12:30:05]\r\nCQ CQ\r\n"},
                          Case{true, ""}}) {
        IntakeFixture f;
        f.intake.listDxOnly = c.dxOnly;
        f.intake.takeAgwFrame(monitored("CQ CQ\r"));
        EXPECT_EQ(f.intake.terminal.text(), QLatin1String(c.shown)) << c.dxOnly;
    }
    // A frame whose text holds "DX " is never shown whole.
    IntakeFixture f;
    // The filter is off here, so the empty terminal comes from the "DX " in the text and not from
    // listDxOnly.
    f.intake.takeAgwFrame(monitored("some DX news\r"));
    EXPECT_EQ(f.intake.terminal.text(), "");
}

TEST(SpotLineIntake, AgwConnectionFollowsConnectAndDisconnectFrames) {
    IntakeFixture f;
    EXPECT_EQ(f.intake.takeAgwFrame(frame('C', "VE7CC", "*** CONNECTED With Station VE7CC\r")),
              SpotLineIntake::AgwEvent::Connected);
    EXPECT_EQ(f.intake.AGWConnectedCall, "VE7CC");
    EXPECT_TRUE(f.intake.terminal.text().endsWith("** Connected to VE7CC **"));

    // While connected, the station's own text shows; a second connect notice changes nothing.
    f.intake.terminal.replace("");
    EXPECT_EQ(f.intake.takeAgwFrame(frame('D', "VE7CC", "Hello K1ABC\r")), SpotLineIntake::AgwEvent::None);
    // No kind or sender is put in front of the connected station's text.
    EXPECT_EQ(f.intake.terminal.text(), "Hello K1ABC\r\n");
    EXPECT_EQ(f.intake.takeAgwFrame(frame('C', "W1AW", "")), SpotLineIntake::AgwEvent::None);
    EXPECT_EQ(f.intake.AGWConnectedCall, "VE7CC");

    // Connected, a spot line is its first line: no header to drop.
    f.intake.takeAgwFrame(frame('D', "VE7CC", kSpot.toLatin1() + "\r"));
    EXPECT_EQ(f.posted.size(), 1u);

    // A disconnect notice counts only when it comes from the connected station, so W1AW's leaves
    // the connection to VE7CC open.
    EXPECT_EQ(f.intake.takeAgwFrame(frame('d', "W1AW", "")), SpotLineIntake::AgwEvent::None);
    f.intake.terminal.replace("");
    // The sender is matched in any letter case, and the notice on the terminal uses the frame's
    // own spelling.
    EXPECT_EQ(f.intake.takeAgwFrame(frame('d', "ve7cc", "*** DISCONNECTED From Station VE7CC\r")),
              SpotLineIntake::AgwEvent::Disconnected);
    EXPECT_TRUE(f.intake.AGWConnectedCall.isEmpty());
    EXPECT_TRUE(f.intake.terminal.text().endsWith("\r\n** Disconnected from ve7cc **\r\n"));
}

TEST(SpotLineIntake, TheBandMapIsRedrawnAfter361QuietTicks) {
    IntakeFixture f;
    int redraws = 0;
    // The count starts again after a redraw, so the second one falls on tick 2 * 361 = 722.
    for (int tick = 1; tick <= 722; ++tick) {
        if (f.intake.tick()) {
            ++redraws;
            EXPECT_TRUE(tick == 361 || tick == 722) << tick;
        }
    }
    EXPECT_EQ(redraws, 2);

    // A spot at least every 361 ticks keeps the timed redraw from running.
    IntakeFixture busy;
    for (int tick = 1; tick <= 2000; ++tick) {
        // Spots come at ticks 300, 600 and so on up to 1800, and the last 200 ticks are too few
        // for a redraw. The tick number is part of the call, so no spot is dropped as a repeat.
        if (tick % 300 == 0)
            busy.intake.takeTncLine(clusterLine("K1ABC", "14025.0", QStringLiteral("K%1AA").arg(tick)));
        EXPECT_FALSE(busy.intake.tick()) << tick;
    }
}
