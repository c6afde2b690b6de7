#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <thread>

#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "keying/KeyingState.h"
#include "keying/VoiceKeyer.h"
#include "keying/WinkeyKeying.h"
#include "keying/WinkeyProtocol.h"
#include "logging/EntryLine.h"
#include "rig/RigControl.h"
#include "spots/SpotLink.h"
#include "spots/SpotLinkSettings.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"
#include "support/FakeWinkey.h"
#include "support/LineLog.h"
#include "support/Pty.h"
#include "support/RigBytes.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

// The station's devices on serial port COM5, a pseudo-terminal whose other end the test holds: closing it
// stands for a USB adapter pulled out in the middle of use (its line changes then fail with EIO, as a real
// one's do), a port without modem lines for one that has no RTS or DTR to power an interface from.

namespace {

constexpr int kPort = 5;
constexpr int kWaitMs = 10000;

// The program started the whole way, CW keyed in real time, with COM5 plugged in.
struct Station {
    const ScopedEnvironment linesFail{"TARNEL_LINES_FAIL_AFTER_HANGUP", "1"};
    StartedApp s{StartedApp::kCty, TestApp::KeyingTime::Real};
    App& app = s.app;
    std::unique_ptr<Pty> device;
    std::unique_ptr<ScopedEnvironment> mapping;
    std::unique_ptr<FakeWinkey> keyer;  // on the line when a WinKey keyer is plugged in

    Station() {
        EXPECT_TRUE(LineRecording::recorderLoaded()) << "run through ctest, which preloads the line recorder";
        s.start();
        s.t.prompter.clear();
    }
    // A fresh device on COM5, answering as a WinKey keyer when `winkey`.
    void plugIn(bool winkey) {
        keyer.reset();
        mapping.reset();  // puts the variable back before it is set anew
        device = std::make_unique<Pty>();
        ASSERT_TRUE(device->isOpen());
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(device->slavePath()));
        if (winkey) keyer = std::make_unique<FakeWinkey>(*device);
    }
    void pullOut() {
        keyer.reset();
        device->close();
    }
    QString statusLine() { return app.entryLine().statusLine->text(); }
    StationDevices& devices() { return app.devices(); }
};

// Polls a rig of `type` on serial port `port`, as fast as it goes, its power line as `power` says.
void startRig(RigControl& rig, int port, const QString& type, const QString& power) {
    rig.chooseType(type);
    RigSerialChoices serial = rig.choices().serial;
    serial.commPort = port;
    serial.pollRate = "F";
    serial.power = power;
    rig.setSerialChoices(serial);
    rig.start();
}

void openTnc(Station& st, TncPower power) {
    SpotLink& link = st.devices().spotLink();
    link.chooseSource(SpotSource::Tnc);
    link.chooseTncSettings(tncOn(kPort, TncHandshaking::None, power));
    link.open();
}

void openWinkey(Station& st) {
    st.devices().cwKeying().chooseKeyer(Keyer::WinKey);
    WinkeyKeying& winkey = st.devices().winkey();
    winkey.portLeft(QString::number(kPort));
    winkey.open();
    EXPECT_TRUE(waitUntil([&] { return st.app.devices().winkey().version() != 0; }, kWaitMs));
}

void sendCw(Station& st) {
    CwKeying& cw = st.devices().cwKeying();
    cw.chooseKeyer(Keyer::SerialRts);
    cw.setPortNumber(QString::number(kPort));
    cw.setSpeed("20");
    cw.appendToCWBuffer("CQ CQ CQ DE W1AW W1AW W1AW K");
}

void playVoiceMessage(Station& st) {
    VoiceKeyer& voice = st.devices().voiceKeyer();
    voice.setPortNumber(QString::number(kPort));
    voice.setMessage(0, st.s.work + "/cq.wav");
    int f1 = 112;
    voice.FKeyPhone(f1);
}

// One kind of device on COM5: how it is put to work (also how it opens again after a loss: the next
// start, send, message or open), and whether it is at work: polling, keying, holding text or listening.
struct Device {
    const char* served;  // as the operator is told it
    bool winkey;
    std::function<void(Station&)> putToWork;
    std::function<bool(Station&)> atWork;
};

const Device kDevices[] = {
    {"rig control", false, [](Station& st) { startRig(st.devices().rig(), kPort, "Kenwood", "N"); },
     [](Station& st) { return st.devices().rig().isPolling(); }},
    {"CW keying", false, sendCw, [](Station& st) { return st.devices().cwKeying().CWSending(); }},
    {"push-to-talk", false, playVoiceMessage,
     [](Station& st) {
         return st.devices().voiceKeyer().pushToTalkKeyed() || st.devices().voiceKeyer().playing();
     }},
    {"WinKey keyer", true, openWinkey,
     [](Station& st) {
         return st.app.devices().winkey().version() != 0 ||
                st.devices().winkey().statusText() == "WK Success!";
     }},
    {"WinKey keyer", true,
     [](Station& st) {
         openWinkey(st);
         // Busy: the text waits to be handed over.
         st.keyer->setStatus(WinkeyProtocol::kStatusBusy | WinkeyProtocol::kStatusXoff);
         ASSERT_TRUE(waitUntil([&] { return st.devices().winkey().wk_getstatus() >= 5; }, kWaitMs));
         st.devices().cwKeying().appendToCWBuffer("CQ CQ CQ DE W1AW W1AW W1AW K");
     },
     [](Station& st) {
         return st.app.devices().winkey().version() != 0 || !st.devices().winkey().CWBuffer().isEmpty();
     }},
    {"packet TNC", false, [](Station& st) { openTnc(st, TncPower::None); },
     [](Station& st) { return st.devices().spotLink().isListening(); }},
};

}  // namespace

TEST(StationDevices, ADevicePulledOutStopsAtOnceIsToldOnceAndOpensAgain) {
    for (const Device& d : kDevices) {
        Station st;
        st.plugIn(d.winkey);
        d.putToWork(st);
        ASSERT_TRUE(d.atWork(st)) << d.served;

        const long callsBefore = LineRecording::terminalCalls();
        st.pullOut();
        const QString told = QStringLiteral("COM5 (%1) stopped answering and was closed: ").arg(d.served);
        ASSERT_TRUE(waitUntil([&] { return st.statusLine().startsWith(told); }, kWaitMs))
            << d.served << ": " << st.statusLine().toStdString();
        // A handful of reads and writes find the line gone; a loop on it makes thousands by then.
        EXPECT_LT(LineRecording::terminalCalls() - callsBefore, 20) << d.served;
        EXPECT_TRUE(waitUntil([&] { return !d.atWork(st); }, kWaitMs)) << d.served;
        QCoreApplication::processEvents();
        EXPECT_EQ(st.s.t.prompter.beeps(), 1) << d.served;
        EXPECT_TRUE(st.s.t.prompter.titles().isEmpty()) << d.served << ": no box in the middle of typing";
        EXPECT_TRUE(st.statusLine().endsWith('.')) << d.served;
        EXPECT_EQ(st.statusLine(), told + "the line hung up.") << d.served;

        st.plugIn(d.winkey);
        d.putToWork(st);
        EXPECT_TRUE(waitUntil([&] { return d.atWork(st); }, kWaitMs)) << d.served << " opens again";
        EXPECT_EQ(st.s.t.prompter.beeps(), 1) << d.served;
    }
}

TEST(StationDevices, ALineChangeThatMeetsThePullFirstIsTheSameLoss) {
    // On a real unplug a line change fails with EIO before the event loop has seen the hang-up: on the
    // keyer thread in the middle of a character, or on the window thread at the next voice message.
    struct Case {
        const char* served;
        std::function<void(Station&)> putToWork;
        std::function<void(Station&)> changeALine;
    };
    const Case cases[] = {
        {"CW keying", sendCw, [](Station&) {}},
        {"push-to-talk", playVoiceMessage, playVoiceMessage},
    };
    for (const Case& c : cases) {
        Station st;
        st.plugIn(false);
        c.putToWork(st);
        const long failedBefore = LineRecording::failedLineCalls();
        st.pullOut();
        c.changeALine(st);
        // Without a turn of the event loop, which would notice the hang-up.
        const QDeadlineTimer deadline(kWaitMs);
        while (LineRecording::failedLineCalls() == failedBefore && !deadline.hasExpired())
            std::this_thread::yield();
        ASSERT_GT(LineRecording::failedLineCalls(), failedBefore) << c.served;

        const QString told = QStringLiteral("COM5 (%1) stopped answering and was closed: the line hung up.")
                                 .arg(QLatin1String(c.served));
        EXPECT_TRUE(waitUntil([&] { return st.statusLine() == told; }, kWaitMs))
            << c.served << ": " << st.statusLine().toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(st.s.t.prompter.beeps(), 1) << c.served;
        EXPECT_TRUE(st.s.t.prompter.titles().isEmpty()) << c.served << ": no box in the middle of typing";
        EXPECT_EQ(st.statusLine(), told) << c.served;
    }
}

TEST(StationDevices, APowerLineThePortCannotRaiseLeavesItOpenAndIsToldOnTheStatusLine) {
    struct Case {
        const char* what;
        std::function<void(Station&)> open;
        std::function<bool(Station&)> atWork;
        const char* told;
    };
    const Case cases[] = {
        {"a Yaesu rig powered from RTS",
         [](Station& st) { startRig(st.devices().rig(), kPort, "Yaesu 890", "R"); },
         [](Station& st) { return st.devices().rig().isPolling(); },
         "COM5: the RTS line could not be raised: "},
        {"a TNC powered from DTR", [](Station& st) { openTnc(st, TncPower::Dtr); },
         [](Station& st) { return st.devices().spotLink().isListening(); },
         "COM5: the DTR line could not be raised: "},
    };
    for (const Case& c : cases) {
        Station st;
        st.plugIn(false);
        const ScopedEnvironment noModemLines("TARNEL_NO_MODEM_LINES", "1");
        c.open(st);
        EXPECT_TRUE(c.atWork(st)) << c.what;
        EXPECT_TRUE(st.statusLine().startsWith(QLatin1String(c.told)))
            << c.what << ": " << st.statusLine().toStdString();
        EXPECT_EQ(st.s.t.prompter.beeps(), 0) << c.what;
        EXPECT_TRUE(st.s.t.prompter.titles().isEmpty()) << c.what;
    }
    // The rig's opening bytes go out all the same.
    Station st;
    st.plugIn(false);
    const ScopedEnvironment noModemLines("TARNEL_NO_MODEM_LINES", "1");
    startRig(st.devices().rig(), kPort, "Yaesu 890", "R");
    EXPECT_EQ(st.device->readCount(5, kWaitMs).left(5), QByteArray(5, '\0'));
}

TEST(StationDevices, TheCloseLetsGoOfTheTransmitterFirstAndOfTheWinkeyKeyerLast) {
    // Every device at work: a polled Yaesu rig, the WinKey keyer open, CW keying's port open beside it, a
    // voice message playing, the spot link connected to a cluster.
    constexpr int kRigPort = 6, kWinkeyPort = 7, kCwPort = 8;
    RigSimulatorRunner rig(RigModel::Yaesu890);
    Pty winkeyLine, cwLine;
    FakeWinkey winkeyKeyer(winkeyLine);
    FakeCluster cluster;
    const ScopedEnvironment ports("TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2;%3=%4;%5=%6")
                                                             .arg(kRigPort)
                                                             .arg(rig.devicePath())
                                                             .arg(kWinkeyPort)
                                                             .arg(winkeyLine.slavePath())
                                                             .arg(kCwPort)
                                                             .arg(cwLine.slavePath()));
    StartedApp s;
    s.start();
    StationDevices& devices = s.app.devices();
    startRig(devices.rig(), kRigPort, "Yaesu 890", "N");
    ASSERT_TRUE(waitUntil([&] { return devices.rig().isPolling(); }, kWaitMs));
    devices.cwKeying().chooseKeyer(Keyer::WinKey);
    devices.winkey().portLeft(QString::number(kWinkeyPort));
    devices.winkey().open();
    ASSERT_TRUE(waitUntil([&] { return devices.winkey().isOpen(); }, kWaitMs));
    devices.cwKeying().setPortNumber(QString::number(kCwPort));
    devices.cwKeying().CWSetup();
    ASSERT_TRUE(devices.cwKeying().isPortOpen());
    devices.voiceKeyer().setMessage(0, s.work + "/cq.wav");
    int f1 = 112;
    devices.voiceKeyer().FKeyPhone(f1);
    ASSERT_TRUE(devices.voiceKeyer().playing());
    SpotLink& link = devices.spotLink();
    link.chooseSource(SpotSource::Telnet);
    link.setTelnetHost("127.0.0.1");
    link.setTelnetPort(QString::number(cluster.port()));
    link.open();
    ASSERT_TRUE(cluster.waitForClient());
    QTcpSocket* telnet = link.findChild<QTcpSocket*>();
    ASSERT_TRUE(waitUntil([&] { return telnet->state() == QAbstractSocket::ConnectedState; }, kWaitMs));

    // What is still at work as each device lets go.
    QStringList order;
    bool closing = false;
    const auto letGo = [&](const char* device) {
        if (!closing) return;
        order << QStringLiteral("%1: cw port %2, rig %3, link %4, winkey %5")
                     .arg(device)
                     .arg(devices.cwKeying().isPortOpen() ? "open" : "closed")
                     .arg(devices.rig().isPolling() ? "polled" : "stopped")
                     .arg(telnet->state() == QAbstractSocket::ConnectedState ? "up" : "down")
                     .arg(devices.winkey().isOpen() ? "open" : "closed");
    };
    s.t.messagePlayer.onClose = [&] { letGo("voice keyer"); };
    s.t.promptPlayer.onClose = [&] { letGo("prompts"); };
    QObject::connect(&devices.rig(), &RigControl::stateChanged, [&] { letGo("rig"); });
    QObject::connect(telnet, &QAbstractSocket::stateChanged, [&](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) letGo("spot link");
    });
    closing = true;
    devices.shutDown();
    letGo("after");
    EXPECT_EQ(order, QStringList({
                         "voice keyer: cw port open, rig polled, link up, winkey open",
                         "prompts: cw port closed, rig polled, link up, winkey open",
                         "rig: cw port closed, rig stopped, link up, winkey open",
                         "spot link: cw port closed, rig stopped, link down, winkey open",
                         "after: cw port closed, rig stopped, link down, winkey closed",
                     }));
    EXPECT_TRUE(rig.waitForReceived(bytesOf("00 00 00 00 80"), kWaitMs)) << "the polled Yaesu is released";
}
