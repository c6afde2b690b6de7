/*
 * Runs a keyer object against a simulated device at the other end of a pseudo-terminal, and checks
 * the conversion of setting-box text on its own. Commands and text travel through the terminal to
 * the fake, which records them as readable strings, and its replies come back the same way into
 * the keyer. Bytes move in real time while the Qt event loop runs, so the tests poll conditions;
 * reply timeouts follow a clock that moves just when a test advances it. A test that wants a
 * timeout therefore first makes the request go out, then advances the clock, then waits for the
 * outcome. The transmitter tests add a layer that buffers a message, opens the keyer when needed
 * and feeds it text as its status allows.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "keying/MessageRepeat.h"
#include "keying/WinkeyKeyer.h"
#include "keying/WinkeyProtocol.h"
#include "keying/WinkeySettingBoxes.h"
#include "keying/WinkeyTransmitter.h"
#include "support/FakeClock.h"
#include "support/FakeWinkey.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPort = 5;
// Real milliseconds, not fake-clock time: the upper limit for bytes to cross the pseudo-terminal
// and for queued signals to arrive.
constexpr int kWaitMs = 5000;

// A keyer on COM5, played by a fake WinKey on a pseudo-terminal; the reply timeouts run on a fake clock.
class WinkeyKeyerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pty.isOpen()); }

    // Opens the keyer on `port` and returns the result reported.
    int open(int port = kPort) {
        // The spy has to exist before the open starts. QSignalSpy::wait counts only emissions that
        // happen while it waits, so this helper relies on the result being reported from the event
        // loop and not from inside wk_open; that holds for the "already open" answer too. With no
        // report within the limit it returns 1.
        QSignalSpy finished(&keyer, &WinkeyKeyer::openFinished);
        keyer.wk_open(port);
        if (!finished.wait(kWaitMs)) return 1;
        return finished.at(0).at(0).toInt();
    }
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

    // Declaration order matters from here on: the port map needs the terminal's path, the fake
    // needs the terminal, and the keyer needs the clock. Destruction runs in reverse, so the keyer
    // goes before everything it uses.
    Pty pty;
    // Gives "5=<terminal path>;9=/nonexistent/tty9". Port 5 leads to the fake, while port 9 is
    // listed but its device does not exist, which the "no such port" case uses.
    const ScopedEnvironment ports{
        "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2;9=/nonexistent/tty9").arg(kPort).arg(pty.slavePath())};
    FakeWinkey fake{pty};
    FakeClock clock;
    WinkeyKeyer keyer{clock};
};

// The same keyer with a transmitter over it, a repeat loop, and an entry line holding a call.
class WinkeyTransmitterTest : public WinkeyKeyerTest {
protected:
    void SetUp() override {
        WinkeyKeyerTest::SetUp();
        // Notes the text the fake holds at the moment of logging, so one signal adds one entry and
        // an entry's content shows whether text had already arrived.
        QObject::connect(&transmitter, &WinkeyTransmitter::logContact,
                         [this] { loggedWithText << fake.text; });
        QObject::connect(&transmitter, &WinkeyTransmitter::handedOver, &repeat, &MessageRepeat::sendEnded);
    }
    // Waits for the transmitter alone. The last bytes may still be on their way through the
    // terminal when this returns, so a check of the fake's text needs its own wait or
    // takeAllSentSoFar.
    bool waitUntilHandedOver() {
        return waitFor([&] { return !transmitter.isHandingOver(); });
    }

    QString call = QStringLiteral("DL1ABC");
    int opensAsked = 0;
    QStringList loggedWithText;  // what the keyer had been given when the contact was logged
    MessageRepeat repeat;
    // Declared last because its hooks reach into the keyer, the counter and the call through
    // `this`. The first hook asks for an open, which finishes later through the event loop; the
    // second tells whether there is a call to log.
    WinkeyTransmitter transmitter{keyer, WinkeyTransmitter::Hooks{[this] {
                                                                      ++opensAsked;
                                                                      keyer.wk_open(kPort);
                                                                  },
                                                                  [this] { return !call.isEmpty(); }}};
};

}  // namespace

TEST_F(WinkeyKeyerTest, OpensWithTheEchoTestThenTheHostOpenAndTakesTheVersion) {
    EXPECT_EQ(open(), WinkeyKeyer::kSuccess);
    EXPECT_TRUE(keyer.isOpen());
    EXPECT_EQ(keyer.version(), 23);
    EXPECT_EQ(fake.commands, (QStringList{QStringLiteral("echo 55"), QStringLiteral("open")}));

    // The second open is answered without writing to the port, so the command count stays at two.
    EXPECT_EQ(open(), WinkeyKeyer::kAlreadyOpen);
    EXPECT_EQ(fake.commands.size(), 2);

    // The keyer's own state changes within the call, but the close command still has to reach the
    // fake, hence the wait that follows for a third command.
    keyer.wk_close();
    EXPECT_FALSE(keyer.isOpen());
    EXPECT_EQ(keyer.version(), 0);
    EXPECT_TRUE(waitFor([&] { return fake.commands.size() == 3; }));
    EXPECT_EQ(fake.commands.last(), QStringLiteral("close"));
}

TEST_F(WinkeyKeyerTest, AnOpenThatFailsSaysWhyAndLeavesTheKeyerClosed) {
    struct Case {
        const char* what;
        std::function<void(FakeWinkey&)> arrange;
        int port;
        // One command is the echo test alone; two means the echo was answered and the host open
        // has gone out as well.
        int commandsBeforeTimeout;  // the keyer is left to time out once it has seen these; 0: no wait
        int result;
        const char* statusText;
    };
    // A silent keyer and a missing version end by timeout. A wrong echo byte and a missing device
    // are reported without any clock movement, so those rows have 0 here.
    const Case cases[] = {
        {"silent keyer", [](FakeWinkey& f) { f.answering = false; }, kPort, 1, WinkeyKeyer::kNoEchoResponse,
         "No Echo Response"},
        {"wrong echo", [](FakeWinkey& f) { f.echoReply = 0x33; }, kPort, 0, WinkeyKeyer::kEchoMismatch,
         "Echo Mismatch"},
        {"no version", [](FakeWinkey& f) { f.answersOpen = false; }, kPort, 2, WinkeyKeyer::kNoOpenResponse,
         "No Open Response"},
        {"no such port", [](FakeWinkey&) {}, 9, 0, WinkeyKeyer::kComOpenFailed, "Com Open Failed"},
    };
    for (const Case& c : cases) {
        // All cases share one keyer and one fake, so the previous case's arrangement is undone
        // first. Sharing also shows that each failure leaves the keyer able to start another open.
        fake.commands.clear();
        fake.answering = true;
        fake.answersOpen = true;
        fake.echoReply.reset();
        c.arrange(fake);
        QSignalSpy finished(&keyer, &WinkeyKeyer::openFinished);
        keyer.wk_open(c.port);
        if (c.commandsBeforeTimeout > 0) {
            // The clock may move only once the fake has seen the request, so that the timeout
            // running out is the one this case is about. In "no version", advancing after one
            // command could end the echo wait instead.
            ASSERT_TRUE(waitFor([&] { return fake.commands.size() == c.commandsBeforeTimeout; })) << c.what;
            clock.advance(WinkeyKeyer::kReplyTimeout + 100ms);
        }
        // Tests the spy's list rather than calling its wait(), because the result may have been
        // emitted already while an earlier wait was running the event loop.
        ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); })) << c.what;
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result) << c.what;
        EXPECT_EQ(WinkeyKeyer::openResultText(c.result).toStdString(), c.statusText);
        EXPECT_FALSE(keyer.isOpen()) << c.what;
        EXPECT_EQ(finished.at(0).at(1).toInt(), 0) << c.what;
    }
    // A number that is no known result gives an empty text.
    EXPECT_TRUE(WinkeyKeyer::openResultText(-7).isEmpty());
    EXPECT_EQ(WinkeyKeyer::openResultText(WinkeyKeyer::kNotOpen), QStringLiteral("WK Not Open"));
}

TEST_F(WinkeyKeyerTest, SettingsGoOutAsTheirCommandsOnlyWhileOpen) {
    auto sendAll = [&] {
        keyer.wk_wpm(18);
        keyer.wk_weight(50);
        keyer.wk_ditdah_ratio(45);
        keyer.wk_ptt_leadtail(3, 5);
        keyer.wk_pincfg(6);
        keyer.wk_setmode(16);
        keyer.wk_backspace();
        keyer.wk_clearbuf();
        keyer.wk_char(u'K');
    };
    sendAll();  // closed: nothing at all
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    EXPECT_EQ(fake.commands, (QStringList{QStringLiteral("echo 55"), QStringLiteral("open")}));
    sendAll();
    // The character is sent last on one byte stream, so its arrival proves that every command
    // before it has arrived too. Without this wait the command list could be compared half filled.
    ASSERT_TRUE(waitFor([&] { return fake.text == QStringLiteral("K"); }));
    // Skips the two commands of the open. Anything the closed keyer had let through would have
    // shown up in the exact comparison before the second round.
    EXPECT_EQ(fake.commands.mid(2), (QStringList{QStringLiteral("speed 18"), QStringLiteral("weight 50"),
                                                 QStringLiteral("ratio 45"), QStringLiteral("leadtail 3 5"),
                                                 QStringLiteral("pins 6"), QStringLiteral("mode 16"),
                                                 QStringLiteral("backspace"), QStringLiteral("clear")}));
}

TEST_F(WinkeyKeyerTest, StatusIsDecodedApartFromSpeedPotAndEchoBytes) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    EXPECT_EQ(keyer.wk_getstatus(), 0);
    fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    // The busy and xoff bits together make 5.
    ASSERT_TRUE(waitFor([&] { return keyer.wk_getstatus() == 5; }));
    // A new status with a speed pot byte (20) and an echoed character right behind it, in one write, so
    // that they arrive together: the two after it leave it as it is.
    pty.write(
        QByteArray("\xC4\x94"
                   "A"));
    // The new status byte is 0xC4, top bits 11 and value 4. 0x94 has top bits 10 and carries 20,
    // and "A" is 0x41; had either been taken as a status, the value read here would not be 4. The
    // literal in the write is split because "\x94A" would be read as one longer hex escape.
    ASSERT_TRUE(waitFor([&] { return keyer.wk_getstatus() != 5; }));
    EXPECT_EQ(keyer.wk_getstatus(), 4);
    keyer.wk_close();
    EXPECT_EQ(keyer.wk_getstatus(), 0);
}

TEST_F(WinkeyTransmitterTest, HandsTheMessageOverWithTheProsignsMergedAndStartsTheRepeatPause) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    repeat.setPauseSeconds(5);
    repeat.startForF1(QStringLiteral("5"));
    // Each of [ ] = ; and the backslash (doubled only for C++) becomes one merged prosign, which
    // the fake records in angle brackets. Ordinary characters and blanks pass between them
    // unchanged.
    transmitter.sendMessage(QStringLiteral("CQ [TEST] = ;\\"));
    // sendMessage only starts the hand-over; it completes later in the event loop.
    EXPECT_TRUE(transmitter.isHandingOver());
    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_TRUE(transmitter.CWBuffer().isEmpty());
    EXPECT_TRUE(waitFor([&] { return fake.text == QStringLiteral("CQ <AR>TEST<SK> <BT> <KN><CL>"); }))
        << fake.text.toStdString();
    // The pause begins through the handedOver signal connected in SetUp, not by a call from this
    // test.
    EXPECT_TRUE(repeat.isPausing());
    EXPECT_EQ(opensAsked, 0);
}

TEST_F(WinkeyTransmitterTest, OnlyPrintableTextReachesTheKeyer) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    // Sent raw, several of these would act as commands: 0x0a clears the buffer, 0x15 asks for
    // status and 0x02 sets the speed using the byte after it. Only a, b and c may arrive, in upper
    // case. The literal is split so that the c does not become part of the \x1b escape.
    transmitter.sendMessage(
        QStringLiteral("a\r\nb\x0a\x15\x02\x1b"
                       "c\u00e9"));
    ASSERT_TRUE(waitUntilHandedOver());
    // Collects what is still under way first; a check that nothing else arrived would otherwise
    // pass merely by being early.
    ASSERT_TRUE(fake.takeAllSentSoFar());
    EXPECT_EQ(fake.text, QStringLiteral("ABC"));
    EXPECT_EQ(fake.commands, (QStringList{QStringLiteral("echo 55"), QStringLiteral("open")}));
}

TEST_F(WinkeyTransmitterTest, ALogMarkLogsTheContactBeforeAnythingIsHandedOverAndIsNeverSent) {
    struct Case {
        const char* call;
        QStringList logged;
    };
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    // With a call the mark logs once, and the single empty string means the fake had no text yet.
    // Without a call nothing is logged, but the text goes out all the same.
    for (const auto& [callText, logged] : {Case{"DL1ABC", {QString()}}, Case{"", {}}}) {
        call = QString::fromLatin1(callText);
        loggedWithText.clear();
        fake.text.clear();
        transmitter.sendMessage(QStringLiteral("5NN !"));
        ASSERT_TRUE(waitUntilHandedOver());
        EXPECT_EQ(loggedWithText, logged) << callText;
        EXPECT_TRUE(waitFor([&] { return fake.text == QStringLiteral("5NN "); })) << fake.text.toStdString();
    }
}

TEST_F(WinkeyTransmitterTest, AClosedKeyerIsOpenedFirstAndOneThatWillNotOpenEmptiesTheBuffer) {
    // append on a closed keyer goes through the open hook, and the text follows once the open
    // succeeds.
    transmitter.append(QStringLiteral("TEST"));
    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_EQ(opensAsked, 1);
    EXPECT_TRUE(keyer.isOpen());
    EXPECT_TRUE(waitFor([&] { return fake.text == QStringLiteral("TEST"); }));

    keyer.wk_close();
    // The second open now gets no echo reply. Running the reply timeout out makes it fail, and the
    // waiting text is dropped instead of being kept for a later open.
    fake.answering = false;
    transmitter.append(QStringLiteral("AGAIN"));
    EXPECT_TRUE(transmitter.isHandingOver());
    clock.advance(WinkeyKeyer::kReplyTimeout + 100ms);
    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_EQ(opensAsked, 2);
    EXPECT_FALSE(keyer.isOpen());
    EXPECT_TRUE(transmitter.CWBuffer().isEmpty());
}

TEST_F(WinkeyTransmitterTest, ABusyKeyerGetsNoMoreTextUntilItHasRoom) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    // The keyer must have taken in the hold status before the message starts, or the text would go
    // out at once.
    ASSERT_TRUE(waitFor([&] { return keyer.wk_getstatus() == WinkeyProtocol::kHoldCharacters; }));
    transmitter.sendMessage(QStringLiteral("CQ"));
    // The status request shows that the transmitter has reached the point of sending and is asking
    // again rather than handing over. Only then does an empty text on the fake mean anything.
    ASSERT_TRUE(waitFor([&] { return fake.commands.contains(QStringLiteral("status?")); }));
    EXPECT_TRUE(fake.text.isEmpty());
    EXPECT_EQ(transmitter.CWBuffer(), QStringLiteral("CQ"));
    // Busy alone does not hold text back; it is the xoff bit being gone that releases it.
    fake.setStatus(WinkeyProtocol::kStatusBusy);  // still sending, but with room
    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_TRUE(waitFor([&] { return fake.text == QStringLiteral("CQ"); }));
}

TEST_F(WinkeyTransmitterTest, AKeyerThatStopsAnsweringIsTakenAsClosedAndTheBufferEmptied) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    QSignalSpy stopped(&keyer, &WinkeyKeyer::stoppedAnswering);
    // Holding the text back makes the keyer ask for status, and that request is the one left
    // unanswered below.
    fake.setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
    ASSERT_TRUE(waitFor([&] { return keyer.wk_getstatus() == 5; }));
    fake.answering = false;
    transmitter.sendMessage(QStringLiteral("CQ CQ"));
    // The request has to be out before the clock moves, since its reply time is what must run out.
    ASSERT_TRUE(waitFor([&] { return fake.commands.contains(QStringLiteral("status?")); }));
    clock.advance(WinkeyKeyer::kStatusTimeout + 100ms);
    ASSERT_TRUE(waitUntilHandedOver());
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_FALSE(keyer.isOpen());
    EXPECT_TRUE(transmitter.CWBuffer().isEmpty());
    EXPECT_TRUE(fake.text.isEmpty());
}

TEST_F(WinkeyTransmitterTest, StopDropsWhatHasNotBeenHandedOver) {
    ASSERT_EQ(open(), WinkeyKeyer::kSuccess);
    transmitter.sendMessage(QStringLiteral("CQ CQ CQ TEST"));
    // Stopping after the first character has arrived catches the transmitter in the middle of the
    // message.
    ASSERT_TRUE(waitFor([&] { return !fake.text.isEmpty(); }));
    transmitter.clearBuffer();
    ASSERT_TRUE(waitUntilHandedOver());
    ASSERT_TRUE(fake.takeAllSentSoFar());
    // The message has 13 characters. Up to three may get through, which leaves room for those
    // already written when the buffer was cleared.
    EXPECT_LT(fake.text.size(), 4) << fake.text.toStdString();
}

TEST(WinkeySettingBoxes, EachBoxSendsOnlyWithinItsRange) {
    struct Case {
        const char* box;
        WinkeySettingBoxes::Leave (*leave)(const QString&);
        const char* text;
        // What the box shows after it is left, which can differ from both the typed text and the
        // value sent.
        const char* kept;
        std::optional<int> sent;
    };
    using namespace WinkeySettingBoxes;
    // A number outside the range stays in the box but is not sent, while text that is no number is
    // replaced by the box's default: "100" stays, "abc" becomes "18". The ratio rows pin both
    // edges, with 31 and 68 refused, 32 and 67 sent. A fraction stays as typed and is rounded for
    // sending, 22.5 to 22.
    for (auto [box, leave, text, kept, sent] : {
             Case{"speed", speed, "25", "25", 25},
             Case{"speed", speed, "0", "0", 0},
             Case{"speed", speed, "99", "99", 99},
             Case{"speed", speed, "100", "100", {}},
             Case{"speed", speed, "abc", "18", {}},
             Case{"speed", speed, "22.5", "22.5", 22},
             Case{"weight", weight, "55", "55", 55},
             Case{"weight", weight, "120", "120", {}},
             Case{"weight", weight, "", "50", {}},
             Case{"ratio", ratio, "31", "31", {}},
             Case{"ratio", ratio, "32", "32", 32},
             Case{"ratio", ratio, "67", "67", 67},
             Case{"ratio", ratio, "68", "68", {}},
             Case{"ratio", ratio, "x", "50", {}},
         }) {
        const Leave result = leave(QString::fromLatin1(text));
        EXPECT_EQ(result.text.toStdString(), kept) << box << " " << text;
        EXPECT_EQ(result.send ? std::optional<int>(*result.send) : std::nullopt, sent) << box << " " << text;
    }
}

TEST(WinkeySettingBoxes, LeadInAndTailGoTogetherAsBytes) {
    struct Case {
        const char* leadIn;
        const char* tail;
        // Tells which of the two boxes is being left, and so whose text `kept` describes.
        bool leavingLeadIn;
        const char* kept;
        std::optional<std::pair<int, int>> sent;
    };
    // Both numbers travel in one command, so one bad box stops the pair. In "4" with "x" the
    // lead-in box being left is itself valid, yet it is set to "0" and nothing is sent. Each value
    // must fit a byte: 255 passes, 256 does not.
    for (auto [leadIn, tail, leavingLeadIn, kept, sent] : {
             Case{"3", "5", true, "3", std::pair{3, 5}},
             Case{"3", "5", false, "5", std::pair{3, 5}},
             Case{"", "5", true, "0", {}},
             Case{"4", "x", true, "0", {}},
             Case{"300", "5", true, "0", {}},
             Case{"3", "256", false, "0", {}},
             Case{"255", "0", true, "255", std::pair{255, 0}},
         }) {
        const auto result = WinkeySettingBoxes::leadTail(QString::fromLatin1(leadIn),
                                                         QString::fromLatin1(tail), leavingLeadIn);
        EXPECT_EQ(result.leftText.toStdString(), kept) << leadIn << "/" << tail;
        const std::optional<std::pair<int, int>> got =
            result.send ? std::optional(std::pair<int, int>{result.send->first, result.send->second})
                        : std::nullopt;
        EXPECT_EQ(got, sent) << leadIn << "/" << tail;
    }
}

TEST(WinkeySettingBoxes, PortAndForwardedCwSpeed) {
    struct PortCase {
        const char* text;
        const char* kept;
        int port;
    };
    // "300" stays in the box although it gives port 0; an empty box or "COM5" turns into "0".
    for (auto [text, kept, port] :
         {PortCase{"5", "5", 5}, PortCase{"", "0", 0}, PortCase{"300", "300", 0}, PortCase{"COM5", "0", 0}}) {
        const auto result = WinkeySettingBoxes::port(QString::fromLatin1(text));
        EXPECT_EQ(result.text.toStdString(), kept) << text;
        EXPECT_EQ(result.WkComPort, port) << text;
    }
    struct SpeedCase {
        const char* text;
        std::optional<int> sent;
    };
    // Only 5 to 99 is forwarded. 13.5 goes out as 14 while the speed box turns 22.5 into 22, which
    // is the pattern of rounding halves to the even number.
    for (auto [text, sent] : {SpeedCase{"4", {}}, SpeedCase{"5", 5}, SpeedCase{"99", 99},
                              SpeedCase{"100", {}}, SpeedCase{"13.5", 14}, SpeedCase{"", {}}}) {
        const auto result = WinkeySettingBoxes::forwardedCwSpeed(QString::fromLatin1(text));
        EXPECT_EQ(result ? std::optional<int>(*result) : std::nullopt, sent) << text;
    }
}
