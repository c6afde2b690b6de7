/*
 * Checks the keying parts against recorded line changes, without the program's windows. The
 * fixture joins CwSendLoop, CwKeyer and CwKeyingPort: send() hands over a text, the loop's first
 * hook starts the port chosen by keying and portNumber, and the keyer works by a clock that logs
 * its delays. A test sets those two members before send() and reads the log after it. The
 * remaining tests call the port, the printer line or the address reader directly.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "keying/CwKeyer.h"
#include "keying/CwKeyingPort.h"
#include "keying/CwSendLoop.h"
#include "keying/MessageRepeat.h"
#include "platform/PpdevParallelPort.h"
#include "support/FakeParallelPort.h"
#include "support/LineLog.h"
#include "support/LoggedKeyingClock.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

namespace {

using Line = LineEvent::Line;

constexpr int kPort = 7;
// 60 words per minute: a unit of 20 ms, short enough to keep the tests quick, long enough that a loaded
// machine still keys dots and dashes apart. The exact timing is measured by the benchmark. A stretch is
// allowed besides what the machine held the keyer's clock back (see LoggedKeyingClock).
constexpr double kWpm = 60;
// 1200 ms / 60 words per minute = 20, so this changes along with kWpm.
constexpr double kUnitMs = 20;
// With no delay to allow for, a dot may measure 8 to 32 ms and a dash 48 to 72, so the two ranges
// do not meet.
constexpr double kToleranceMs = 12;

// Keying through the real keyer thread and clock onto a pseudo-terminal as COM7 (or the printer port),
// with the line recorder logging what reaches the lines.
class CwKeyingPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.isOpen());
        ASSERT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        keyer.setTiming({kWpm, 0, CwTimingMode::Timer, 0});
        QObject::connect(&loop, &CwSendLoop::failed, [this](const QString& text) { failures << text; });
    }

    // Sends `text` and waits until the send has ended.
    void send(const QString& text) {
        loop.sendMessage(text);
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.CWSending(); }, 10000));
    }

    Pty pty;
    // COM7 leads to the pseudo-terminal and COM9 to a path that cannot be opened, for the tests of
    // a failing port.
    const ScopedEnvironment ports{
        "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2;9=/nonexistent/tty9").arg(kPort).arg(pty.slavePath())};
    const ScopedEnvironment parport{"TARNEL_PARPORT", QStringLiteral("888=/dev/parport0")};
    const LineRecording recording;
    PpdevParallelPort printerPort{QStringLiteral("/nonexistent")};
    int voiceKeyerPortClosed = 0;
    CwKeyingPort port{printerPort, [this](KeyingPort closed) {
                          if (closed == KeyingPort::VoiceKeyerPort) ++voiceKeyerPortClosed;
                      }};
    LoggedKeyingClock clock;
    CwKeyer keyer{clock};
    MessageRepeat repeat;
    // The hook below reads this and portNumber anew when a send starts, so a change takes effect
    // with the next send.
    Keyer keying = Keyer::SerialRts;
    QString portNumber = QString::number(kPort);
    CwSendLoop loop{
        keyer, repeat,
        CwSendHooks{[this] { return port.startSend(keying, portNumber, QStringLiteral("&H378")); },
                    [] { return false; }, [] { return false; }, [] { return false; }}};
    QStringList failures;
};

}  // namespace

// ET is a dot, a three-unit gap and a dash: 20, 60 and 60 ms, or 80 ms from the first key-down to
// the second.
TEST_F(CwKeyingPortTest, EachInterfaceKeysItsLineInUnitsOfTheSpeed) {
    struct Case {
        Keyer keying;
        Line line;
    };
    for (auto [keyingInterface, line] : {Case{Keyer::SerialRts, Line::Rts}, Case{Keyer::SerialDtr, Line::Dtr},
                                         Case{Keyer::PrinterPort, Line::PrinterControl}}) {
        const LineRecording caseRecording;
        keying = keyingInterface;
        send(QStringLiteral("ET"));
        const LineLog log = caseRecording.log();
        // Keyed, released, keyed.
        const std::vector<TimedStretch> stretches = clock.stretches(log.changes(line));
        ASSERT_EQ(stretches.size(), 3u) << int(line);
        const TimedStretch &dot = stretches[0], &gap = stretches[1], &dash = stretches[2];
        EXPECT_NEAR(dot.ms, kUnitMs, kToleranceMs + dot.heldBackMs) << int(line);
        EXPECT_NEAR(dash.ms, 3 * kUnitMs, kToleranceMs + dash.heldBackMs) << int(line);
        // From key-down to key-down: the gap's allowance covers the wake-ups from the first.
        EXPECT_NEAR(dot.ms + gap.ms, 4 * kUnitMs, kToleranceMs + gap.heldBackMs) << int(line);
        EXPECT_FALSE(log.keyedAtEnd(line)) << int(line);
        EXPECT_TRUE(failures.isEmpty());
        // Leaves no open port behind, so the next serial case has to open it for its own line.
        port.port().close();
    }
    EXPECT_TRUE(clock.anyOnTime(kToleranceMs)) << "the clock can keep its deadlines";
}

TEST_F(CwKeyingPortTest, ThePrinterPortTakesThreeToKeyAndTwoToRelease) {
    keying = Keyer::PrinterPort;
    send(QStringLiteral("I"));
    const LineLog log = recording.log();
    std::vector<int> writes;
    for (const LineEvent& event : log.events())
        if (event.line == Line::PrinterControl) writes.push_back(event.value);
    EXPECT_EQ(writes, (std::vector<int>{3, 2, 3, 2}));
}

// Each E takes one unit and the three after it, so EE needs 8 * 20 = 160 ms, or at least 148 with
// the tolerance. There is no upper limit, since a busy machine only makes it longer.
TEST_F(CwKeyingPortTest, APortThatWillNotOpenIsReportedOnceAndTheSendStillTakesItsTime) {
    portNumber = QStringLiteral("9");
    const auto before = clock.now();
    send(QStringLiteral("EE"));
    const double elapsedMs = std::chrono::duration<double, std::milli>(clock.now() - before).count();
    EXPECT_EQ(failures, QStringList{QString::fromLatin1(CwKeyingPort::kInvalidPortMessage)});
    EXPECT_GE(elapsedMs, 8 * kUnitMs - kToleranceMs);
    EXPECT_TRUE(recording.log().spans(Line::Rts).empty());
    EXPECT_FALSE(port.port().isOpen());
}

TEST_F(CwKeyingPortTest, PortZeroKeysNothingWithoutAComplaint) {
    portNumber = QStringLiteral("0");
    send(QStringLiteral("E"));
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(recording.log().spans(Line::Rts).empty());
}

TEST_F(CwKeyingPortTest, OpeningThePortDropsBothLinesAndClosesTheVoiceKeyersPortOnlyForARealPort) {
    ASSERT_TRUE(port.CWSetup(QString::number(kPort)));
    EXPECT_TRUE(port.port().isOpen());
    EXPECT_FALSE(port.port().rts());
    EXPECT_FALSE(port.port().dtr());
    EXPECT_EQ(voiceKeyerPortClosed, 1);

    // Port 0 counts as a success: it closes the keying port and leaves the voice keyer's port
    // alone, so the count stays at 1.
    ASSERT_TRUE(port.CWSetup(QStringLiteral("0")));
    EXPECT_FALSE(port.port().isOpen());
    EXPECT_EQ(voiceKeyerPortClosed, 1);

    // A port that will not open, a number the environment does not list and a text that is no
    // number all give the same message.
    for (const char* bad : {"9", "300", "x"}) {
        const Status opened = port.CWSetup(QString::fromLatin1(bad));
        EXPECT_FALSE(opened) << bad;
        EXPECT_EQ(opened.description(), QString::fromLatin1(CwKeyingPort::kInvalidPortMessage)) << bad;
        EXPECT_FALSE(port.port().isOpen()) << bad;
    }
}

TEST(PrinterKeyingLine, WritesTheControlValuesAtTheBaseAddressOfTheBox) {
    FakeParallelPort printerPort;
    PrinterKeyingLine line(printerPort);
    line.setAddress(QStringLiteral("&H378"));
    ASSERT_TRUE(line.keyDown());
    ASSERT_TRUE(line.keyUp());
    EXPECT_EQ(printerPort.writes(), (std::vector<FakeParallelPort::Write>{{888, 3}, {888, 2}}));

    // A text that is no address comes to light at keyDown(), whose failure quotes it.
    line.setAddress(QStringLiteral("&HXYZ"));
    const Status keyed = line.keyDown();
    EXPECT_FALSE(keyed);
    EXPECT_TRUE(keyed.description().contains(QStringLiteral("&HXYZ")));
}

// Empty braces stand for no address. &H378 is 3 * 256 + 7 * 16 + 8 = 888. Spaces around a number
// are ignored, while a bare &H, negative numbers and &HFFFF (65535) are refused.
TEST(PrinterKeyingLine, AddressesReadAsHexadecimalAfterAmpersandHElseDecimal) {
    struct Case {
        const char* text;
        std::optional<int> address;
    };
    for (auto [text, address] :
         {Case{"&H378", 888}, Case{"&h278", 632}, Case{"888", 888}, Case{" 956 ", 956}, Case{"&H", {}},
          Case{"&H-1", {}}, Case{"-1", {}}, Case{"&HFFFF", {}}, Case{"LPT1", {}}, Case{"", {}}}) {
        EXPECT_EQ(printerBaseAddress(QString::fromLatin1(text)), address) << text;
    }
}
