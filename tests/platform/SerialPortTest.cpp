/*
 * Runs the serial port against a pseudo-terminal: the port opens the slave side as COM7 while the
 * test reads and writes the other end. The fixture maps the port number through the environment,
 * and a preloaded recorder logs RTS and DTR changes and counts calls on the terminal. Since the
 * port works through Qt's event loop, tests that wait for queued or incoming bytes keep calling
 * processEvents() under a deadline. Threads play the rig or the keyer where the port must cope
 * with something happening at the same time.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/SerialPort.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/ScopedEnvironment.h"

namespace {

constexpr int kPort = 7;
// An upper limit for each wait, so a fault ends in a failed check instead of a hang. Waits finish
// earlier once their condition holds.
constexpr int kWaitMs = 5000;

// A port numbered kPort whose device is a pseudo-terminal the test plays the other end of.
class SerialPortTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so tests can rely on an open
    // pseudo-terminal and a loaded recorder.
    void SetUp() override {
        ASSERT_TRUE(pty.isOpen());
        ASSERT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(pty.slavePath()));
        port.setCommPort(kPort);
    }

    // Polls input() as a timer would until `count` bytes have come in.
    QByteArray inputOf(qsizetype count) {
        // On a timeout the bytes received so far are returned, and the caller's comparison then
        // shows what is missing.
        QByteArray received;
        const QDeadlineTimer deadline(kWaitMs);
        while (received.size() < count && !deadline.hasExpired()) {
            received += port.input();
            QCoreApplication::processEvents();
        }
        return received;
    }

    // The bytes the line holds that the port has not read yet.
    int waitingOnTheLine() const {
        int count = 0;
        // A failed call gives -1, so it can't pass for an empty line where a caller compares with
        // 0.
        return ::ioctl(pty.slaveDescriptor(), FIONREAD, &count) == 0 ? count : -1;
    }

    // The rate the device was set to, as the kernel holds it.
    static speed_t deviceRate(int descriptor) {
        // Starts zeroed, so a failed tcgetattr leaves no random rate behind for the comparison.
        termios attributes{};
        ::tcgetattr(descriptor, &attributes);
        return ::cfgetospeed(&attributes);
    }

    // Members are destroyed in reverse order: the port goes first, while its mapping and its
    // pseudo-terminal still exist.
    Pty pty;
    std::unique_ptr<ScopedEnvironment> mapping;
    SerialPort port;
};

using Line = LineEvent::Line;

// Gives the recorded levels of one line in the order they were set, so a test can compare the
// whole sequence and notice an extra or missing change.
std::vector<int> levelsOf(const LineLog& log, Line line) {
    std::vector<int> levels;
    for (const LineEvent& event : log.events())
        if (event.line == line) levels.push_back(event.value);
    return levels;
}

}  // namespace

TEST(SerialSettings, ParsesOnlyWellFormedTexts) {
    struct Case {
        const char* text;
        bool good;
        // The defaults describe N,8,1, so a row names just what differs from that, and a refused
        // row needs only its text and false.
        qint32 baud = 0;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };
    // The parity letter is taken in either case. Refused texts include spaces, signs, leading
    // zeros, a trailing comma, letters O in place of zeros, and 99999999999, which is beyond the
    // 2147483647 a qint32 can hold.
    const Case cases[] = {
        {"9600,N,8,1", true, 9600},
        {"56000,N,8,1", true, 56000},
        {"1200,E,7,2", true, 1200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"19200,o,8,1", true, 19200, QSerialPort::OddParity},
        {"4800,N,5,2", true, 4800, QSerialPort::NoParity, QSerialPort::Data5, QSerialPort::TwoStop},
        {"", false},
        {"9600", false},
        {"9600,N,8", false},
        {"9600,N,8,1,", false},
        {",N,8,1", false},
        {" 9600,N,8,1", false},
        {"9600, N,8,1", false},
        {"09600,N,8,1", false},
        {"-9600,N,8,1", false},
        {"0,N,8,1", false},
        {"96OO,N,8,1", false},
        {"9600,M,8,1", false},
        {"9600,NO,8,1", false},
        {"9600,N,9,1", false},
        {"9600,N,4,1", false},
        {"9600,N,8,1.5", false},
        {"9600,N,8,3", false},
        {"99999999999,N,8,1", false},
    };
    for (const Case& c : cases) {
        const std::optional<SerialSettings> parsed = SerialSettings::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.good) << c.text;
        // A refused text has no settings to compare, and reading an empty optional would be
        // undefined.
        if (!parsed) continue;
        EXPECT_EQ(parsed->baudRate, c.baud) << c.text;
        EXPECT_EQ(parsed->parity, c.parity) << c.text;
        EXPECT_EQ(parsed->dataBits, c.dataBits) << c.text;
        EXPECT_EQ(parsed->stopBits, c.stopBits) << c.text;
    }
}

TEST(SerialSettings, ARefusedTextLeavesTheSettingsAsTheyWere) {
    SerialPort port;
    ASSERT_TRUE(port.setSettings("4800,E,7,2"));
    // The refused text lacks a rate but has a usable parity N. Applying fields one by one would
    // already have turned even parity into none, which the last check would show.
    EXPECT_FALSE(port.setSettings(",N,8,1"));
    EXPECT_EQ(port.settings().baudRate, 4800);
    EXPECT_EQ(port.settings().parity, QSerialPort::EvenParity);
}

TEST_F(SerialPortTest, OpenFailuresLeaveThePortClosedWithADescription) {
    struct Case {
        const char* what;
        int portNumber;
        const char* mapping;  // nullptr: the pseudo-terminal
        const char* settings;
        bool busy;
    };
    // Set for all rows, but it matters just to the one that asks for 14400.
    const ScopedEnvironment refused("TARNEL_REFUSE_BAUD", "14400");
    for (Case c : {Case{"missing device", kPort, "/nonexistent/ttyRig", "9600,N,8,1", false},
                   Case{"port in use", kPort, nullptr, "9600,N,8,1", true},
                   Case{"rate the driver refuses", kPort, nullptr, "14400,N,8,1", false},
                   Case{"no port number", 0, nullptr, "9600,N,8,1", false}}) {
        // Takes the place of the fixture's mapping for one row, so a row can point COM7 at a
        // device that does not exist.
        const ScopedEnvironment device("TARNEL_SERIAL_PORTS",
                                       QStringLiteral("%1=%2").arg(kPort).arg(
                                           c.mapping ? QString::fromLatin1(c.mapping) : pty.slavePath()));
        // Lives until the end of the row, so in the busy row the device is still held while the
        // second port tries to open it.
        SerialPort holder;
        holder.setCommPort(kPort);
        if (c.busy) {
            const Status held = holder.open();
            ASSERT_TRUE(held) << held.description().toStdString();
        }

        SerialPort tried;
        tried.setCommPort(c.portNumber);
        // Setting 14400 succeeds, because the text is well formed; the refusal comes when open()
        // applies the rate.
        ASSERT_TRUE(tried.setSettings(c.settings));
        const Status status = tried.open();
        EXPECT_FALSE(status) << c.what;
        EXPECT_FALSE(status.description().isEmpty()) << c.what;
        // The description names the port even when the number is 0, where "COM0" is expected.
        EXPECT_TRUE(status.description().contains(QStringLiteral("COM%1").arg(c.portNumber)))
            << status.description().toStdString();
        EXPECT_FALSE(tried.isOpen()) << c.what;
        // -1 marks a closed port, as distinct from the 0 of an open port with nothing queued.
        EXPECT_EQ(tried.outBufferCount(), -1) << c.what;
    }
}

TEST_F(SerialPortTest, OpensWhileAnotherProcessHoldsTheLockOfAnEarlierTerminalWithItsNumber) {
    // Test programs run side by side. A pseudo-terminal's number comes free as soon as its last descriptor
    // closes, and Qt removes a port's lock file (named after the device's path, in a folder all processes
    // share) only after closing the port's descriptor. Here another process stays in that moment.
    const QString terminal = QFileInfo(pty.slavePath()).canonicalFilePath();
    // The child opens the terminal through Qt, gives up exclusive use so that others may open it,
    // and closes the descriptor without telling the QSerialPort object. That object still counts
    // as open and so keeps its lock file, which is the moment the test needs to hold.
    RunningChild other([&terminal](RunningChild& child) {
        QSerialPort earlier(terminal);
        if (!earlier.open(QIODevice::ReadWrite)) return 1;
        ::ioctl(earlier.handle(), TIOCNXCL);
        ::close(earlier.handle());
        // SIGTERM is blocked before the child speaks. A signal sent right after the message then
        // stays pending for sigwait() instead of killing the child, which would leave the lock
        // file behind.
        sigset_t end;
        sigemptyset(&end);
        sigaddset(&end, SIGTERM);
        sigprocmask(SIG_BLOCK, &end, nullptr);
        child.say("descriptor closed, lock held");
        int signal = 0;
        sigwait(&end, &signal);
        return 0;  // the port's close removes the lock
    });
    // Waiting for the message makes sure the lock exists and the descriptor is closed before this
    // process opens the port.
    ASSERT_EQ(other.hear(kWaitMs), "descriptor closed, lock held");

    const Status opened = port.open();
    EXPECT_TRUE(opened) << opened.description().toStdString();
    other.send(SIGTERM);
    // Exit code 0 shows that the child left through its normal return, so its port object was
    // destroyed and the lock cleaned up.
    EXPECT_EQ(other.exitCode(kWaitMs), 0);
}

TEST_F(SerialPortTest, TheLineRecorderCountsTheReadsAndWritesOnThePortsDevice) {
    // The checks that nothing loops on a line that has gone rely on this count.
    ASSERT_TRUE(port.open());
    // The count is a running total, so the check compares it with its value before the output.
    const long before = LineRecording::terminalCalls();
    ASSERT_TRUE(port.output("FA;"));
    EXPECT_EQ(pty.readCount(3, kWaitMs), "FA;");
    EXPECT_GT(LineRecording::terminalCalls(), before);
}

TEST_F(SerialPortTest, OpeningAnOpenPortIsRefusedAndKeepsItOpen) {
    ASSERT_TRUE(port.open());
    const Status again = port.open();
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.description().contains("already open"));
    EXPECT_TRUE(port.isOpen());
    // Bytes arriving at the other end prove that the refused second open left the working
    // connection alone, beyond what isOpen() reports.
    ASSERT_TRUE(port.output("still here"));
    EXPECT_EQ(pty.readCount(10, kWaitMs), "still here");
}

TEST_F(SerialPortTest, RatesReachTheDriverAnd56000FallsBackTo57600WhereRefused) {
    struct Case {
        const char* settings;
        const char* refusedRates;
        speed_t deviceRate;
    };
    // 56000 falls back to 57600 when the driver refuses it. The last row asks for 57600 directly
    // under the same refusal and must get it unchanged.
    for (Case c : {Case{"9600,N,8,1", "", B9600}, Case{"56000,N,8,1", "56000", B57600},
                   Case{"57600,N,8,1", "56000", B57600}}) {
        const ScopedEnvironment refused("TARNEL_REFUSE_BAUD", c.refusedRates);
        SerialPort rig;
        rig.setCommPort(kPort);
        ASSERT_TRUE(rig.setSettings(c.settings));
        const Status opened = rig.open();
        ASSERT_TRUE(opened) << c.settings << ": " << opened.description().toStdString();
        // Read through the test's own descriptor: terminal attributes belong to the device, so the
        // rate the port set is visible there.
        EXPECT_EQ(deviceRate(pty.slaveDescriptor()), c.deviceRate) << c.settings;
    }
}

TEST_F(SerialPortTest, BytesGoOutInOrderAndComeBackThroughInput) {
    ASSERT_TRUE(port.setSettings("4800,N,8,2"));
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.input(), "") << "nothing has been sent yet";

    QByteArray everyByte;
    // All 256 byte values go through, so a line that treated control characters such as CR, LF,
    // XON or XOFF specially would change or lose some.
    for (int b = 0; b < 256; ++b) everyByte.append(char(b));
    ASSERT_TRUE(port.output(everyByte));
    ASSERT_TRUE(port.output("FA;IF;"));
    EXPECT_EQ(pty.readCount(256 + 6, kWaitMs), everyByte + "FA;IF;");

    ASSERT_TRUE(pty.write(QByteArray("FA00014025000;") + everyByte));
    // The reply has 14 characters, so 14 + 256 = 270 bytes are expected.
    EXPECT_EQ(inputOf(14 + 256), QByteArray("FA00014025000;") + everyByte);
    EXPECT_EQ(port.input(), "") << "a read empties what was received";
}

TEST_F(SerialPortTest, AClosedPortTakesNoOutputAndGivesNoInput) {
    EXPECT_FALSE(port.output("FA;"));
    EXPECT_EQ(port.input(), "");
    EXPECT_EQ(port.outBufferCount(), -1);
}

TEST_F(SerialPortTest, InputFromAFloodingPeerIsCappedToTheNewestBytes) {
    ASSERT_TRUE(port.open());
    // Five times what one read may return, so the port can be made to drop older bytes if it is
    // read too slowly.
    constexpr qsizetype kSent = 5 * SerialPort::kInputLimit;
    // Declared before the thread that sets it, so it outlives that thread, and atomic because this
    // thread polls it meanwhile.
    std::atomic<bool> sentAll = false;
    // The peer writes on its own thread because a write of this size may have to wait until the
    // port has taken bytes off the line.
    std::jthread peer([&] {
        QByteArray counting(kSent, '\0');
        // Each byte is one more than the one before, with 255 followed by 0, so a gap inside a
        // chunk shows up as a jump.
        for (qsizetype i = 0; i < kSent; ++i) counting[i] = char(i);
        pty.write(counting);
        sentAll = true;
    });
    qsizetype received = 0;
    char last = 0;
    bool drained = false;
    const QDeadlineTimer deadline(kWaitMs);
    // Read as a timer would, until everything sent has come through and the newest byte with it.
    while (!deadline.hasExpired() && !drained) {
        const QByteArray chunk = port.input();
        // The cap holds for each read, whatever the sender does in between.
        ASSERT_LE(chunk.size(), SerialPort::kInputLimit);
        for (qsizetype i = 1; i < chunk.size(); ++i)
            ASSERT_EQ(char(chunk[i - 1] + 1), chunk[i])
                << "a read holds one unbroken run of the newest bytes";
        if (!chunk.isEmpty()) last = chunk.back();
        received += chunk.size();
        // One empty read is not enough, since bytes may still be on their way. The peer must have
        // finished, the newest byte must have been seen and the kernel must hold nothing more for
        // the port.
        drained = sentAll && chunk.isEmpty() && last == char(kSent - 1) && waitingOnTheLine() == 0;
        QCoreApplication::processEvents();
    }
    peer.join();
    EXPECT_EQ(last, char(kSent - 1)) << "the newest byte is never dropped";
    // Fewer bytes than were sent is allowed, because the oldest may be dropped; more would mean
    // some were delivered twice.
    EXPECT_LE(received, kSent);
}

TEST_F(SerialPortTest, OpenBringsTheLinesToTheirLevelsAtOnce) {
    struct Case {
        const char* what;
        SerialPort::Handshaking handshaking;
        bool rtsBeforeOpen;
        bool dtrBeforeOpen;
        int rts;
        int dtr;
    };
    // With RTS/CTS, alone or combined, RTS is expected up after opening though nobody raised it.
    // DTR follows just what was set before opening.
    for (Case c : {Case{"no handshaking", SerialPort::Handshaking::None, false, false, 0, 0},
                   Case{"XON/XOFF", SerialPort::Handshaking::XonXoff, false, false, 0, 0},
                   Case{"RTS raised before opening", SerialPort::Handshaking::None, true, false, 1, 0},
                   Case{"DTR raised before opening", SerialPort::Handshaking::None, false, true, 0, 1},
                   Case{"RTS/CTS: the driver holds RTS", SerialPort::Handshaking::RtsCts, false, false, 1, 0},
                   Case{"both kinds", SerialPort::Handshaking::Both, false, false, 1, 0}}) {
        // A new recording for each row, so the log holds the events of this row's port alone.
        const LineRecording recording;
        SerialPort line;
        line.setCommPort(kPort);
        line.setHandshaking(c.handshaking);
        ASSERT_TRUE(line.setRts(c.rtsBeforeOpen));
        ASSERT_TRUE(line.setDtr(c.dtrBeforeOpen));
        EXPECT_TRUE(recording.log().events().empty()) << c.what << ": a closed port changes no line";
        ASSERT_TRUE(line.open()) << c.what;
        // Exactly one event per line is expected. A line that went up briefly on opening before
        // settling low would leave more, and on a keyed rig that would be a short transmission.
        EXPECT_EQ(levelsOf(recording.log(), Line::Rts), std::vector<int>{c.rts}) << c.what;
        EXPECT_EQ(levelsOf(recording.log(), Line::Dtr), std::vector<int>{c.dtr}) << c.what;
        EXPECT_EQ(line.rts(), c.rts == 1) << c.what;
        EXPECT_EQ(line.dtr(), c.dtr == 1) << c.what;

        line.close();
        EXPECT_FALSE(recording.log().keyedAtEnd(Line::Rts)) << c.what << ": closing drops RTS";
        EXPECT_FALSE(recording.log().keyedAtEnd(Line::Dtr)) << c.what << ": closing drops DTR";
        EXPECT_FALSE(line.rts());
        EXPECT_FALSE(line.dtr());
    }
}

TEST_F(SerialPortTest, LinesChangeAtOnceAndEachChangeIsRecorded) {
    const LineRecording recording;
    ASSERT_TRUE(port.open());
    // Opening records 0 and the five calls then give 1, 0, 1, nothing, 0: the repeated true
    // changes no level and adds no event.
    for (bool level : {true, false, true, true, false}) ASSERT_TRUE(port.setRts(level));
    ASSERT_TRUE(port.setDtr(true));
    EXPECT_TRUE(port.dtr());
    EXPECT_FALSE(port.rts());
    const LineLog log = recording.log();
    EXPECT_EQ(levelsOf(log, Line::Rts), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(levelsOf(log, Line::Dtr), (std::vector<int>{0, 1}));
    // The two spans are the two stretches during which RTS was up.
    EXPECT_EQ(log.spans(Line::Rts).size(), 2u);
}

TEST_F(SerialPortTest, TheKeyerThreadKeysRtsWhileTheWindowThreadUsesThePort) {
    const LineRecording recording;
    ASSERT_TRUE(port.open());
    constexpr int kElements = 200;
    // The keyer thread just counts its failures, and this thread checks the total after the join.
    std::atomic<int> failures = 0;
    std::jthread keyer([&] {
        for (int i = 0; i < kElements; ++i) {
            if (!port.setRts(true)) ++failures;
            if (!port.setRts(false)) ++failures;
        }
    });
    QByteArray sent;
    for (int i = 0; i < 50; ++i) {
        // Each request has its own number, from "0;" to "49;", so a lost, doubled or reordered one
        // shows in the comparison.
        const QByteArray request = QByteArray::number(i) + ';';
        ASSERT_TRUE(port.output(request));
        sent += request;
        port.input();
        // A count of 0 or more shows that the port still counts as open while the other thread is
        // keying.
        EXPECT_GE(port.outBufferCount(), 0);
    }
    keyer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(pty.readCount(sent.size(), kWaitMs), sent);
    // Each pair of calls must leave its own span, so 200 elements give 200 spans; a lost change
    // would merge or drop some.
    EXPECT_EQ(recording.log().spans(Line::Rts).size(), size_t(kElements));
    EXPECT_FALSE(port.rts());
}

TEST_F(SerialPortTest, NoLineChangesAfterTheCloseHasDroppedThem) {
    const LineRecording recording;
    ASSERT_TRUE(port.open());
    std::atomic<bool> stop = false;
    std::atomic<int> tries = 0;
    std::jthread keyer([&] {
        bool level = false;
        while (!stop) {
            // The result is ignored because the port closes while this loop runs, and calls on
            // both sides of the close are wanted.
            port.setRts(level = !level);
            ++tries;
        }
    });
    while (recording.log().spans(Line::Rts).size() < 10) std::this_thread::yield();
    // By now at least ten keyed spans are in the log, so the close falls in the middle of steady
    // keying.
    port.close();
    // Taken once close() has returned. A change that slipped in later from the keyer thread would
    // raise the count compared at the end.
    const size_t eventsAtClose = recording.log().events().size();
    // The keyer thread goes on keying the closed port a hundred times.
    const int triesAtClose = tries;
    const QDeadlineTimer deadline(kWaitMs);
    while (tries < triesAtClose + 100 && !deadline.hasExpired()) std::this_thread::yield();
    EXPECT_GE(tries, triesAtClose + 100);
    // Must come before the join, because the keyer's loop ends just through this flag.
    stop = true;
    keyer.join();
    EXPECT_EQ(recording.log().events().size(), eventsAtClose);
    EXPECT_FALSE(recording.log().keyedAtEnd(Line::Rts));
}

TEST_F(SerialPortTest, CloseSendsWhatIsStillQueuedFirst) {
    ASSERT_TRUE(port.open());
    // More than the pseudo-terminal holds, so most of it is still queued in the port when it closes.
    QByteArray release(256 * 1024, '\0');
    // The pattern repeats every 251 bytes. That is no divisor of 256, so a lost or swapped block
    // of a power-of-two size doesn't line up with the pattern again.
    for (qsizetype i = 0; i < release.size(); ++i) release[i] = char(i % 251);
    ASSERT_TRUE(port.output(release));
    // Confirms that there is still something queued; without it the test could pass without
    // close() having had anything to send.
    EXPECT_GT(port.outBufferCount(), 0);

    QByteArray arrived;
    // The other end is read on its own thread, because this thread is busy inside close() while
    // the queued bytes need someone to make room for them.
    std::jthread rig([&] { arrived = pty.readCount(release.size(), kWaitMs); });
    port.close();
    // The thread writes to arrived, so it may be looked at only after the join.
    rig.join();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(arrived.size(), release.size());
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print two 256 KiB arrays.
    EXPECT_TRUE(arrived == release);
}

TEST_F(SerialPortTest, OutBufferCountFallsToZeroOnceTheBytesAreSent) {
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.outBufferCount(), 0);
    ASSERT_TRUE(port.output(QByteArray(200 * 1024, 'x')));
    EXPECT_GT(port.outBufferCount(), 0);
    const QDeadlineTimer deadline(kWaitMs);
    // Both halves are needed: reading the other end makes room in the terminal, and
    // processEvents() lets the port write its next bytes into that room.
    while (port.outBufferCount() > 0 && !deadline.hasExpired()) {
        pty.read(10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(port.outBufferCount(), 0);
}

// A pseudo-terminal whose other end closes stands for a USB adapter pulled out: its line hangs up, reads
// give nothing, writes and line changes fail for ever, and the port must give up at the first of them
// instead of trying again at every turn of the event loop. A line change can meet it first, on the window
// thread or on the keyer's, before the event loop has seen the hang-up; the loss is told all the same,
// on the port's own thread.
TEST_F(SerialPortTest, ALineThatGoesAwayClosesThePortAndIsReportedOnce) {
    enum class Use { Idle, Polled, Written, LineChangedHere, LineChangedOnAnotherThread };
    struct Case {
        const char* name;
        Use use;
    };
    const ScopedEnvironment linesFail("TARNEL_LINES_FAIL_AFTER_HANGUP", "1");
    for (const auto& [name, use] :
         {Case{"idle", Use::Idle}, Case{"polled for input", Use::Polled}, Case{"written to", Use::Written},
          Case{"a line changed on this thread", Use::LineChangedHere},
          Case{"a line changed on another thread", Use::LineChangedOnAnotherThread}}) {
        // Each row closes its peer for good, so it needs its own pseudo-terminal instead of the
        // fixture's.
        Pty peer;
        ScopedEnvironment mapped("TARNEL_SERIAL_PORTS",
                                 QStringLiteral("%1=%2").arg(kPort).arg(peer.slavePath()));
        SerialPort device;
        device.setCommPort(kPort);
        // RTS starts up and DTR down, so setRts(false) and setDtr(true) below are real changes
        // that reach the device.
        device.setRts(true);
        ASSERT_TRUE(device.open()) << name;
        QStringList reasons;
        bool toldOnItsThread = true;
        // Connected without a context object, so the function runs on whichever thread emits the
        // signal. That is what makes the thread comparison inside it meaningful.
        QObject::connect(&device, &SerialPort::lost, [&](const QString& port, const QString& reason) {
            reasons << port + ": " + reason;
            toldOnItsThread = toldOnItsThread && QThread::currentThread() == device.thread();
        });

        // Both counters keep adding up from row to row, so the checks use differences from these
        // values.
        const long callsBefore = LineRecording::terminalCalls();
        const long failedLinesBefore = LineRecording::failedLineCalls();
        peer.close();
        // Before the event loop runs again, so that the line change meets the hang-up first.
        if (use == Use::LineChangedHere || use == Use::LineChangedOnAnotherThread) {
            // Starts as a failure, so the check below passes only if the call's own result has
            // replaced it.
            Status changed = Status::failed(QString());
            if (use == Use::LineChangedHere)
                changed = device.setDtr(true);
            else
                std::thread([&] { changed = device.setRts(false); }).join();
            // The caller sees success although the device refused the change; the loss is reported
            // through the signal instead.
            EXPECT_TRUE(changed) << name << ": " << changed.description().toStdString();
            // Exactly one failed call: the port gives up at the first and does not try the line
            // again while closing.
            EXPECT_EQ(LineRecording::failedLineCalls() - failedLinesBefore, 1) << name;
            EXPECT_FALSE(device.isOpen()) << name << ": nothing touches the line any more";
        }
        // The polled and written rows keep using the port while waiting, whereas the idle row and
        // the two line rows rely on the event loop alone to bring the report.
        EXPECT_TRUE(waitUntil(
            [&, use = use] {
                if (use == Use::Polled) device.input();
                if (use == Use::Written) device.output("FA;");
                return !reasons.isEmpty();
            },
            kWaitMs))
            << name;
        // One more turn of the event loop gives a second report the chance to appear before the
        // reasons are counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(reasons.size(), 1) << name;
        EXPECT_TRUE(reasons[0].startsWith("COM7: ")) << name << ": " << reasons[0].toStdString();
        EXPECT_EQ(reasons[0], "COM7: the line hung up") << name;
        EXPECT_TRUE(toldOnItsThread) << name;
        EXPECT_FALSE(device.isOpen()) << name;
        // RTS was up before the hang-up, so false shows that the port also let go of its
        // remembered level.
        EXPECT_FALSE(device.rts()) << name;
        EXPECT_FALSE(device.dtr()) << name;
        // A handful of tries find the line gone; a loop would have made thousands by the time it is noticed.
        EXPECT_LT(LineRecording::terminalCalls() - callsBefore, 10) << name;
        // Once lost, the port acts like one that was closed: no input, output refused, and no
        // further report from trying.
        EXPECT_TRUE(device.input().isEmpty()) << name;
        EXPECT_FALSE(device.output("FA;")) << name;
        EXPECT_EQ(reasons.size(), 1) << name;
    }
}
