/*
 * Runs the link to a packet engine against a fake engine on the loopback address. The fixture
 * opens the link, counts its signals and waits for registration; after that the engine sends
 * monitored frames, which queue in the link until they are taken, or the link sends frames, which
 * the engine records by kind. Socket traffic arrives through the event loop, so tests wait for a
 * condition before they check a result. The engine address itself is tested apart, from
 * environment, settings and default.
 */
#include <gtest/gtest.h>

#include "ClusterLines.h"
#include "LoopbackPort.h"
#include "platform/UserSettings.h"
#include "spots/AgwLink.h"
#include "spots/SpotLineIntake.h"
#include "support/EventWait.h"
#include "support/FakeAgwEngine.h"

namespace {

struct LinkFixture {
    explicit LinkFixture(FakeAgwEngine::Registration answer = FakeAgwEngine::Registration::Accept)
        : engine(answer) {
        // The signals are connected here, before a test can call open, so that no early answer is
        // missed.
        QObject::connect(&link, &AgwLink::registered, [this] { ++registrations; });
        QObject::connect(&link, &AgwLink::registrationFailed, [this] { ++refusals; });
        QObject::connect(&link, &AgwLink::failed, [this](const QString& message) { failures << message; });
    }

    void open() { link.open(AgwEngineAddress{"127.0.0.1", engine.port()}, "K1ABC"); }
    bool openAndRegister() {
        open();
        // Being registered is not enough: the m frame that switches monitoring on follows the X
        // frame, and a test that went on without it could act before the engine has both.
        return waitUntil([this] { return registrations == 1; }) && engine.waitForKinds("Xm");
    }
    // Waits until the link holds a frame and takes it, as one poll tick does.
    std::optional<AgwFrame> nextFrame() {
        std::optional<AgwFrame> frame;
        // takeFrame removes the frame it returns, so the condition stores it in the outer
        // variable. The result stays empty if the wait runs out.
        waitUntil([&] { return (frame = link.takeFrame()).has_value(); });
        return frame;
    }

    // Declared before the link, so the engine exists when the link is built and is destroyed after
    // it.
    FakeAgwEngine engine;
    AgwLink link;
    int registrations = 0;
    int refusals = 0;
    QStringList failures;
};

const QByteArray kSpot = clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1();

}  // namespace

TEST(AgwLink, RegistersTheCallThenSwitchesMonitoringOn) {
    LinkFixture f;
    ASSERT_TRUE(f.openAndRegister());
    EXPECT_TRUE(f.link.isRegistered());
    EXPECT_EQ(f.engine.received()[0].callFrom, "K1ABC");
}

TEST(AgwLink, RegistrationFailsWhenTheEngineRefusesIsSilentOrIsAbsent) {
    {
        LinkFixture f(FakeAgwEngine::Registration::Refuse);
        f.open();
        ASSERT_TRUE(waitUntil([&] { return f.refusals == 1; }));
        EXPECT_FALSE(f.link.isRegistered());
        // X without m: a refused link does not go on to ask for monitoring.
        EXPECT_EQ(f.engine.receivedKinds(), "X");
    }
    {
        LinkFixture f(FakeAgwEngine::Registration::Ignore);
        // This engine gives no answer, so the timeout has to end the attempt. A short one keeps
        // the test quick.
        f.link.setRegistrationTimeout(50);
        f.open();
        ASSERT_TRUE(waitUntil([&] { return f.refusals == 1; }));
        EXPECT_FALSE(f.link.isRegistered());
    }
    {
        const quint16 closedPort = unusedLoopbackPort();
        ASSERT_NE(closedPort, 0);
        LinkFixture f;
        // The fixture's own engine is running, but the link is sent to a port where nothing
        // listens.
        f.link.open(AgwEngineAddress{"127.0.0.1", closedPort}, "K1ABC");
        ASSERT_TRUE(waitUntil([&] { return f.refusals == 1; }));
        EXPECT_EQ(f.registrations, 0);
    }
}

TEST(AgwLink, MonitoredFramesWaitForThePollOneATime) {
    LinkFixture f;
    ASSERT_TRUE(f.openAndRegister());
    f.engine.sendMonitored("K1ABC", "ID", kSpot + "\r");
    f.engine.sendMonitored("W3LPL", "ID", "CQ CQ\r");
    ASSERT_TRUE(waitUntil([&] { return f.link.takeFrame().has_value(); }));  // the first
    std::optional<AgwFrame> second = f.nextFrame();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->kind, 'U');
    EXPECT_EQ(second->callFrom, "W3LPL");
    EXPECT_FALSE(f.link.takeFrame());
}

TEST(AgwLink, AMonitoredSpotReachesTheIntake) {
    LinkFixture f;
    ASSERT_TRUE(f.openAndRegister());
    QStringList calls;
    SpotLineIntake intake([&](const QString& call, const QString&, const QString&) { calls << call; });
    f.engine.sendMonitored("K1ABC", "ID", kSpot + "\r");
    std::optional<AgwFrame> frame = f.nextFrame();
    ASSERT_TRUE(frame);
    intake.takeAgwFrame(*frame);
    EXPECT_EQ(calls, QStringList{"DL1ABC"});
}

TEST(AgwLink, ConnectSendAndDisconnectFrames) {
    LinkFixture f;
    ASSERT_TRUE(f.openAndRegister());
    f.link.connectTo("VE7CC");
    f.link.sendData("VE7CC", "sh/dx\r");
    f.link.disconnectFrom("VE7CC");
    f.link.close();
    // C, D and d come from connecting, sending and disconnecting, and x from close. After X and m
    // the first three stand at indexes 2 to 4, which the loop below relies on.
    ASSERT_TRUE(f.engine.waitForKinds("XmCDdx"));
    const std::vector<AgwFrame>& sent = f.engine.received();
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(sent[i].callFrom, "K1ABC");
        EXPECT_EQ(sent[i].callTo, "VE7CC");
    }
    EXPECT_EQ(sent[2].data, "");
    EXPECT_EQ(sent[3].data, "sh/dx\r");
    EXPECT_EQ(sent[3].pid, 0xF0);
    EXPECT_FALSE(f.link.isRegistered());
    EXPECT_TRUE(f.failures.isEmpty());
}

TEST(AgwLink, NothingIsSentOnAClosedLink) {
    LinkFixture f;
    f.link.connectTo("VE7CC");
    f.link.sendData("VE7CC", "x");
    f.link.close();
    EXPECT_TRUE(f.engine.received().empty());
}

TEST(AgwLink, ALostEngineClosesTheLinkWithAMessage) {
    LinkFixture f;
    ASSERT_TRUE(f.openAndRegister());
    f.engine.drop();
    ASSERT_TRUE(waitUntil([&] { return !f.failures.isEmpty(); }));
    EXPECT_EQ(f.failures, QStringList{"** Lost the connection to the AGW Packet Engine **"});
    EXPECT_FALSE(f.link.isRegistered());
}

TEST(AgwLink, BrokenBoundsCloseTheLinkWithAMessage) {
    {
        LinkFixture f;
        ASSERT_TRUE(f.openAndRegister());
        AgwFrame big;
        big.kind = 'U';
        // One byte over the limit, which is itself still allowed.
        big.data = QByteArray(AgwFrameReader::kMaxDataLength + 1, 'x');
        f.engine.send(big);
        ASSERT_TRUE(waitUntil([&] { return !f.failures.isEmpty(); }));
        EXPECT_TRUE(f.failures[0].contains("longer than 8192 bytes")) << f.failures[0].toStdString();
        EXPECT_FALSE(f.link.isRegistered());
    }
    {
        LinkFixture f;
        ASSERT_TRUE(f.openAndRegister());
        AgwFrame small;
        small.kind = 'U';
        small.data = "x\r";
        QByteArray burst;
        // The <= gives one frame more than the queue may hold, and none is taken in the meantime.
        for (size_t i = 0; i <= AgwLink::kMaxQueuedFrames; ++i) burst += small.encode();
        f.engine.sendBytes(burst);
        ASSERT_TRUE(waitUntil([&] { return !f.failures.isEmpty(); }));
        EXPECT_TRUE(f.failures[0].contains("frames")) << f.failures[0].toStdString();
        // The frames queued before the overflow are gone as well.
        EXPECT_FALSE(f.link.takeFrame());
    }
}

TEST(AgwEngineAddress, EnvironmentThenSettingsThenDefault) {
    // Cleared first, so that a variable set on the machine cannot hide the default. The steps
    // below then add one source at a time, each overriding the one before.
    qunsetenv("TARNEL_AGW");
    AgwEngineAddress fallback = AgwEngineAddress::configured();
    EXPECT_EQ(fallback.host, "127.0.0.1");
    EXPECT_EQ(fallback.port, 8000);

    ASSERT_TRUE(UserSettings::save("AGW/Host", "packet.example"));
    ASSERT_TRUE(UserSettings::save("AGW/Port", "8100"));
    AgwEngineAddress fromSettings = AgwEngineAddress::configured();
    EXPECT_EQ(fromSettings.host, "packet.example");
    EXPECT_EQ(fromSettings.port, 8100);

    qputenv("TARNEL_AGW", "engine.example:8010");
    AgwEngineAddress fromEnvironment = AgwEngineAddress::configured();
    EXPECT_EQ(fromEnvironment.host, "engine.example");
    EXPECT_EQ(fromEnvironment.port, 8010);

    // No host and port can be read from this, so the settings apply again.
    qputenv("TARNEL_AGW", "nonsense");
    EXPECT_EQ(AgwEngineAddress::configured().port, 8100);
    qunsetenv("TARNEL_AGW");

    // 99999 is above 65535, the highest port number, so the default port is used instead.
    ASSERT_TRUE(UserSettings::save("AGW/Port", "99999"));
    EXPECT_EQ(AgwEngineAddress::configured().port, 8000);
    UserSettings::save("AGW/Host", "");
    UserSettings::save("AGW/Port", "");
}

// The program may end with the link registered (Exit closes nothing): the link goes quietly.
TEST(AgwLink, ALinkDestroyedWhileRegisteredReportsNoFailure) {
    // The engine and the counter stand outside the block, so both still exist while the link is
    // destroyed, and a failure reported at that moment would be counted.
    FakeAgwEngine engine;
    int failures = 0;
    {
        AgwLink link;
        QObject::connect(&link, &AgwLink::failed, [&] { ++failures; });
        bool registered = false;
        QObject::connect(&link, &AgwLink::registered, [&] { registered = true; });
        link.open(AgwEngineAddress{"127.0.0.1", engine.port()}, "K1ABC");
        ASSERT_TRUE(waitUntil([&] { return registered; }));
    }
    EXPECT_EQ(failures, 0);
}
