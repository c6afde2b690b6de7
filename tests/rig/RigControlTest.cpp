#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/TextFiles.h"
#include "rig/RigControl.h"
#include "support/RigBytes.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"

// Rig control against the simulated rig of each family on a pseudo-terminal: what the poll reports, what
// reaches the line for a tune, and what damaged answers do.

namespace {

constexpr int kPort = 9;
constexpr int kWaitMs = 5000;

struct RigControlTest : ::testing::Test {
    std::unique_ptr<RigSimulatorRunner> rig;
    std::unique_ptr<ScopedEnvironment> mapping;
    RigControl control;
    std::vector<float> frequencies;  // every frequency handed on
    std::vector<QString> modes;
    QString failure;

    void SetUp() override {
        QObject::connect(&control.poller(), &RigPoller::frequencyPolled,
                         [this](float mhz) { frequencies.push_back(mhz); });
        QObject::connect(&control.poller(), &RigPoller::modePolled,
                         [this](const QString& mode) { modes.push_back(mode); });
        QObject::connect(&control, &RigControl::tuneFailed, [this](const QString& d) { failure = d; });
    }

    // Starts polling a simulated rig of `model` holding 14.025 MHz in `mode`.
    void startRig(RigModel model, const QString& mode = "CW") {
        control.stop();
        mapping.reset();  // puts the variable back before it is set anew
        rig.reset();
        rig = std::make_unique<RigSimulatorRunner>(model);
        ASSERT_TRUE(rig->isRunning());
        rig->with([&](RigSimulator& s) {
            s.mode = mode;
            s.civEcho = rigTypeRow(model).family == RigFamily::IcomCiv;
        });
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(rig->devicePath()));
        const RigTypeRow& row = rigTypeRow(model);
        RigPortSettings port;
        port.commPort = kPort;
        port.settingsText = "9600,N,8,1";
        RigPollSettings poll;
        poll.rigType = row.name;
        poll.commands = {row.defaults.readFrequencyCommand, row.defaults.readModeCommand};
        poll.convertToHex = row.defaults.convertToHex;
        poll.pollRate = "F";
        QString problem;
        ASSERT_EQ(control.start(port, poll, &problem), RigControl::StartResult::Polling)
            << problem.toStdString();
    }

    bool waitForReport(float mhz, const QString& mode) {
        return QTest::qWaitFor(
            [&] {
                return !frequencies.empty() && frequencies.back() == mhz && !modes.empty() &&
                       modes.back() == mode;
            },
            kWaitMs);
    }
    bool tune(float mhz) {
        QSignalSpy finished(&control.tuner(), &RigTuner::finished);
        control.ChangeFrequency(mhz);
        return finished.wait(kWaitMs);
    }
    std::string name() const {
        return rigTypeRow(rig->with([](RigSimulator& s) { return s.model(); })).name.toStdString();
    }
};

RigBandPlan fortyMetres() {
    BandPlanRecord cw{"40", "E", "CW", 7.0f, 7.125f};
    BandPlanRecord phone{"40", "E", "PH", 7.125f, 7.3f};
    BandPlanRecord topBand{"160", "E", "CW", 1.8f, 2.0f};
    return RigBandPlan({cw, phone, topBand});
}

}  // namespace

TEST_F(RigControlTest, ThePollReportsFrequencyAndModeOfEveryFamily) {
    for (RigModel model : kSerialRigModels) {
        frequencies.clear();
        modes.clear();
        startRig(model);
        EXPECT_TRUE(waitForReport(14.025f, "CW")) << name();
        rig->with([](RigSimulator& s) {
            s.frequencyHz = 21200000;
            s.mode = "USB";
        });
        EXPECT_TRUE(waitForReport(21.2f, "PH")) << name();
        control.stop();
    }
}

TEST_F(RigControlTest, ATuneSendsTheBandPlanModeThenTheFrequency) {
    struct Case {
        RigModel model;
        const char* modeFrame;  // hexadecimal pairs, "" when the type has none
        const char* frequencyFrame;
    };
    for (const Case& c : {
             Case{RigModel::Kenwood, "4D 44 33 3B", "46 41 30 30 30 30 37 30 30 31 35 30 30 3B"},
             Case{RigModel::Icom, "FE FE 64 E0 06 03 FD", "FE FE 64 E0 05 00 15 00 07 00 FD"},
             Case{RigModel::Icom735, "", "FE FE 64 E0 05 00 15 00 07 FD"},
             Case{RigModel::Yaesu, "02 00 00 00 07", "00 70 01 50 01"},
             Case{RigModel::Yaesu890, "00 00 00 02 0C", "50 01 70 00 0A"},
             Case{RigModel::YaesuFTdx9000, "4D 44 30 33 3B", "46 41 30 37 30 30 31 35 30 30 3B"},
             Case{RigModel::TenTecOrion, "", "2A 41 46 37 30 30 31 35 30 30 0D"},
             Case{RigModel::TenTecFrontPanel, "", "2A 41 00 6A D5 9C 0D"},
         }) {
        startRig(c.model, "USB");
        control.setBandPlan(fortyMetres());
        const qsizetype before = rig->received().size();
        ASSERT_TRUE(tune(7.0015f)) << name();
        EXPECT_TRUE(control.isPolling()) << name();
        EXPECT_TRUE(rig->waitForReceived(bytesOf(c.frequencyFrame), kWaitMs)) << name();
        const QByteArray sent = rig->received().mid(before);
        const qsizetype frequencyAt = sent.indexOf(bytesOf(c.frequencyFrame));
        if (*c.modeFrame) {
            const qsizetype modeAt = sent.indexOf(bytesOf(c.modeFrame));
            EXPECT_TRUE(modeAt >= 0 && modeAt < frequencyAt) << name() << ": " << hexOf(sent);
        }
        EXPECT_EQ(rig->frequencyHz(), 7001500) << name();
        EXPECT_EQ(rig->mode(), *c.modeFrame ? "CW" : "USB") << name();
        control.stop();
    }
}

TEST_F(RigControlTest, OnTopBandOnlyTheFrequencyGoes) {
    startRig(RigModel::Kenwood, "USB");
    control.setBandPlan(fortyMetres());
    ASSERT_TRUE(tune(1.83f));
    EXPECT_TRUE(rig->waitForReceived("FA00001830000;", kWaitMs));
    EXPECT_FALSE(rig->received().contains("MD3;"));
    EXPECT_EQ(rig->mode(), "USB");
}

TEST_F(RigControlTest, ATuneWhileStoppedOrUnderWayDoesNothing) {
    startRig(RigModel::Kenwood);
    control.poller().stop();
    control.ChangeFrequency(7.0015f);
    EXPECT_FALSE(control.tuner().isBusy());

    control.poller().StartPolling();
    QSignalSpy finished(&control.tuner(), &RigTuner::finished);
    control.ChangeFrequency(7.0015f);
    control.ChangeFrequency(14.2f);  // the poll is held off: ignored
    control.ChangeMode(0, "AM");     // a sequence is under way: ignored
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(finished.count(), 1);
    QTest::qWait(300);
    const QByteArray sent = rig->received();
    EXPECT_TRUE(sent.contains("FA00007001500;"));
    EXPECT_FALSE(sent.contains("FA00014200000;"));
    EXPECT_FALSE(sent.contains("MD5;"));
}

TEST_F(RigControlTest, AnExplicitModeIsSentWithoutTouchingThePoll) {
    startRig(RigModel::Icom);
    QSignalSpy finished(&control.tuner(), &RigTuner::finished);
    control.ChangeMode(0, "AM");
    EXPECT_TRUE(control.isPolling());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(rig->waitForReceived(bytesOf("FE FE 64 E0 06 02 FD"), kWaitMs));
    EXPECT_EQ(rig->mode(), "AM");
}

TEST_F(RigControlTest, AFailedTuneStopsRigControlAndSaysSo) {
    startRig(RigModel::Kenwood);
    QSignalSpy modeFailed(&control.tuner(), &RigTuner::modeChangeFailed);
    control.setBandPlan(fortyMetres());
    control.port().close();
    ASSERT_TRUE(tune(7.0015f));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(control.isPolling());
    ASSERT_EQ(modeFailed.count(), 1);
    EXPECT_TRUE(modeFailed.first().first().toString().endsWith(" CW"));
}

TEST_F(RigControlTest, DamagedAnswersChangeNothingAndThePollGoesOn) {
    struct Case {
        RigModel model;
        RigSimulator::Fault fault;
    };
    using F = RigSimulator::Fault;
    for (const Case& c : {
             Case{RigModel::Kenwood, F::Split},
             Case{RigModel::Kenwood, F::Short},
             Case{RigModel::Kenwood, F::Garbage},
             Case{RigModel::Icom, F::Split},
             Case{RigModel::Icom, F::Short},
             Case{RigModel::Icom, F::Garbage},
             Case{RigModel::Yaesu890, F::Split},
             Case{RigModel::Yaesu890, F::Short},
             Case{RigModel::Yaesu, F::Short},
             Case{RigModel::TenTecFrontPanel, F::Split},
             Case{RigModel::TenTecOrion, F::Garbage},
             Case{RigModel::YaesuFTdx9000, F::Short},
         }) {
        frequencies.clear();
        startRig(c.model);
        ASSERT_TRUE(waitForReport(14.025f, "CW")) << name();
        frequencies.clear();
        rig->with([&](RigSimulator& s) {
            s.fault = c.fault;
            s.frequencyHz = 21200000;
        });
        const qsizetype sentBefore = rig->received().size();
        QTest::qWait(1500);
        for (float f : frequencies) EXPECT_TRUE(f == 14.025f || f == 21.2f) << name() << " reported " << f;
        EXPECT_GT(rig->received().size(), sentBefore + 10) << name() << ": the poll goes on";
        control.stop();
    }
}

TEST_F(RigControlTest, AYaesuAnswerIsReadWhateverFollowsIt) {
    for (RigModel model : {RigModel::Yaesu, RigModel::Yaesu757GXII, RigModel::Yaesu890, RigModel::Yaesu920,
                           RigModel::Yaesu990, RigModel::Yaesu1000D, RigModel::Yaesu1000}) {
        frequencies.clear();
        modes.clear();
        startRig(model);
        rig->with([](RigSimulator& s) { s.fault = RigSimulator::Fault::Trailing; });
        EXPECT_TRUE(waitForReport(14.025f, "CW")) << name();
        rig->with([](RigSimulator& s) {
            s.frequencyHz = 21200000;
            s.mode = "USB";
        });
        EXPECT_TRUE(waitForReport(21.2f, "PH")) << name();
        control.stop();
    }
}

TEST_F(RigControlTest, YaesuRigsAreWokenAndReleased) {
    startRig(RigModel::Yaesu890);
    ASSERT_TRUE(rig->waitForReceived(QByteArray(5, '\0'), kWaitMs));
    EXPECT_TRUE(rig->received().startsWith(QByteArray(5, '\0'))) << hexOf(rig->received());
    control.unload();
    EXPECT_FALSE(control.port().isOpen());
    EXPECT_TRUE(rig->waitForReceived(bytesOf("00 00 00 00 80"), kWaitMs));

    startRig(RigModel::YaesuFTdx9000);
    control.unload();
    QTest::qWait(100);
    EXPECT_FALSE(rig->received().contains(bytesOf("00 00 00 00 80")));
    EXPECT_FALSE(rig->received().startsWith(QByteArray(5, '\0')));

    startRig(RigModel::TenTecOrion);
    EXPECT_TRUE(rig->waitForReceived("X\r", kWaitMs));
}

TEST_F(RigControlTest, NoneStartsNothingAndAMissingPortStopsTheStart) {
    RigPollSettings poll;
    EXPECT_EQ(control.start({}, poll), RigControl::StartResult::NoRig);
    EXPECT_FALSE(control.isPolling());
    const ScopedEnvironment nowhere("TARNEL_SERIAL_PORTS", "9=/nonexistent/tty");
    poll.rigType = "Kenwood";
    RigPortSettings port;
    port.commPort = kPort;
    QString problem;
    EXPECT_EQ(control.start(port, poll, &problem), RigControl::StartResult::PortFailed);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(control.isPolling());
}

TEST_F(RigControlTest, PegasusIsPolledAndTunedThroughItsFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(TextFiles::writeBytes(QDir(folder.path()).filePath("PEGASUS.OUT"), "7.0015\r\nCW\r\n"));
    RigPollSettings poll;
    poll.rigType = "Ten Tec Pegasus";
    poll.pollRate = "F";
    poll.pegasusFolder = folder.path();
    ASSERT_EQ(control.start({}, poll), RigControl::StartResult::Polling);
    EXPECT_FALSE(control.port().isOpen());
    ASSERT_TRUE(waitForReport(7.0015f, "CW"));
    ASSERT_TRUE(tune(14.025f));
    QByteArray written;
    TextFiles::readBytes(QDir(folder.path()).filePath("PEGASUS.IN"), written);
    EXPECT_EQ(written, "14.025\r\nCW\r\n");
}

TEST_F(RigControlTest, TheDisplayShowsTheReply) {
    QList<RigDisplay> shown;
    QObject::connect(&control.poller(), &RigPoller::displayChanged,
                     [&](const RigDisplay& d) { shown.push_back(d); });
    startRig(RigModel::Kenwood);
    ASSERT_TRUE(waitForReport(14.025f, "CW"));
    EXPECT_EQ(shown.back().frequency, "14.02500");
    EXPECT_EQ(shown.back().mode, "CW");
    EXPECT_EQ(shown.back().unprocessed, "FA00014025000;MD3;");
    control.setConvertFromHex(true);
    const qsizetype seen = shown.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() > seen; }, kWaitMs));
    EXPECT_TRUE(shown.back().unprocessed.startsWith("46 41 30 "));
}

TEST_F(RigControlTest, AFloodOfBytesNeitherGrowsNorStallsThePoll) {
    qsizetype longestShown = 0;
    QObject::connect(&control.poller(), &RigPoller::displayChanged, [&](const RigDisplay& d) {
        longestShown = std::max(longestShown, d.unprocessed.size());
    });
    startRig(RigModel::Kenwood);
    ASSERT_TRUE(waitForReport(14.025f, "CW"));
    // A line that never stops talking, between the rig's answers.
    for (int i = 0; i < 50; ++i) {
        rig->sendUnasked(QByteArray(2048, 'x'));
        QTest::qWait(20);
    }
    rig->with([](RigSimulator& s) { s.frequencyHz = 21200000; });
    EXPECT_TRUE(waitForReport(21.2f, "CW"));
    EXPECT_LE(longestShown, RigPoller::kReplyLimit);
    for (float f : frequencies) EXPECT_TRUE(f == 14.025f || f == 21.2f) << f;
}
