/*
 * Drives rig control as the program would, with a simulated rig at the other end of a
 * pseudo-terminal. startRig() creates the rig, maps the test port to its device, chooses the type
 * and starts the poll; from there the tests change the rig and wait for reports, or ask for a tune
 * and look at the bytes the rig received. Signals are gathered in the fixture's vectors, which a
 * test clears before it waits for something new. The work happens in the event loop, so results
 * are waited for and not read at once. The Pegasus is the exception to the serial line and
 * exchanges files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "logging/ProgramFolders.h"
#include "logging/StationPreferences.h"
#include "platform/TextFiles.h"
#include "rig/RigControl.h"
#include "support/EventWait.h"
#include "support/RigBytes.h"
#include "support/RigInsides.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"

// Rig control against the simulated rig of each family on a pseudo-terminal: what the poll reports, what
// reaches the line for a tune, and what damaged answers do.

namespace {

// The number only has to match between the choices and the port mapping; the mapping leads it to
// the simulated rig's device.
constexpr int kPort = 9;
// An upper limit for one wait. The waits end as soon as their condition holds, so a long limit
// costs time just when a test fails.
constexpr int kWaitMs = 5000;

struct RigControlTest : ::testing::Test {
    QTemporaryDir home;  // the work folder (no settings file, no band plan) and the Pegasus folder
    StationPreferences prefs;
    ProgramFolders folders = [this] {
        ProgramFolders f;
        f.WorkDir = home.path();
        return f;
    }();
    // Built after the temporary folder and the folders made from it, which it takes as arguments.
    RigControl control{prefs, folders, home.path()};
    std::unique_ptr<RigSimulatorRunner> rig;
    std::unique_ptr<ScopedEnvironment> mapping;
    std::vector<float> frequencies;  // every frequency handed on
    std::vector<QString> modes;
    std::vector<RigDisplay> shown;
    QString failure;
    int portProblems = 0;

    void SetUp() override {
        QObject::connect(&control, &RigControl::frequencyPolled,
                         [this](float mhz) { frequencies.push_back(mhz); });
        QObject::connect(&control, &RigControl::modePolled,
                         [this](const QString& mode) { modes.push_back(mode); });
        QObject::connect(&control, &RigControl::displayChanged,
                         [this](const RigDisplay& d) { shown.push_back(d); });
        QObject::connect(&control, &RigControl::tuneFailed, [this](const QString& d) { failure = d; });
        QObject::connect(&control, &RigControl::portProblem, [this] { ++portProblems; });
    }

    // Chooses the type as the rig window does, with its defaults, on the tests' port and the fastest poll.
    void choose(const QString& type) {
        control.chooseType(type);
        // Read after chooseType(), which puts the type's defaults into the choices; a copy taken
        // earlier would bring back the serial values of the previous type.
        RigSerialChoices serial = control.choices().serial;
        serial.commPort = kPort;
        serial.pollRate = "F";
        control.setSerialChoices(serial);
    }
    // Starts polling a simulated rig of `model` holding 14.025 MHz in `mode`.
    void startRig(RigModel model, const QString& mode = "CW") {
        // The poll is stopped before its device goes away, which allows a test to call this again
        // for the next model. The ASSERTs return from this helper and not from the test.
        control.stop();
        mapping.reset();  // puts the variable back before it is set anew
        rig.reset();
        rig = std::make_unique<RigSimulatorRunner>(model);
        ASSERT_TRUE(rig->isRunning());
        rig->with([&](RigSimulator& s) {
            s.mode = mode;
            // On a CI-V bus the sender hears its own bytes, so the simulated Icom rigs send the
            // request back ahead of the answer.
            s.civEcho = rigTypeRow(model).family == RigFamily::IcomCiv;
        });
        mapping = std::make_unique<ScopedEnvironment>(
            "TARNEL_SERIAL_PORTS", QStringLiteral("%1=%2").arg(kPort).arg(rig->devicePath()));
        choose(rigTypeRow(model).name);
        control.start();
        ASSERT_TRUE(control.isPolling());
        ASSERT_EQ(portProblems, 0);
    }
    // Bytes put on the line after a release come to the rig after anything the release sent.
    void markLine(const QByteArray& mark) {
        SerialPort line;
        line.setCommPort(kPort);
        ASSERT_TRUE(line.open());
        ASSERT_TRUE(line.output(mark));
        line.close();
        ASSERT_TRUE(rig->waitForReceived(mark, kWaitMs));
    }
    // Looks at the latest report of each kind and compares the frequency exactly, which works
    // because the parser and the literal give the same float. A matching report from before would
    // satisfy it at once, so clear the vectors when that matters.
    bool waitForReport(float mhz, const QString& mode) {
        return QTest::qWaitFor(
            [&] {
                return !frequencies.empty() && frequencies.back() == mhz && !modes.empty() &&
                       modes.back() == mode;
            },
            kWaitMs);
    }
    // True means that the sequence ended, not that it succeeded: a tune on a closed port finishes
    // as well and reports its failure separately. The end comes from the event loop, which wait()
    // keeps running.
    bool tune(float mhz) {
        QSignalSpy finished(&tunerOf(control), &RigTuner::finished);
        control.ChangeFrequency(mhz);
        return finished.wait(kWaitMs);
    }
    // Asks the running rig for its model, so it needs a startRig() before it.
    std::string name() const {
        return rigTypeRow(rig->with([](RigSimulator& s) { return s.model(); })).name.toStdString();
    }
};

// 7.0015 MHz lies in the CW segment and makes a tune choose CW. The 160 m record is there to show
// that a plan entry on that band is not followed.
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
        // Starting at CW and moving to USB needs two different reports, so a value left over from
        // the start cannot pass for the second.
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
    // All frames carry 7001500 Hz. Kenwood writes eleven digits. Icom sends BCD with the lowest
    // pair first: 00 15 00 07 00. The Yaesu five-byte command has tens of Hz, 00 70 01 50, with
    // its command code last, and the 890 turns the four pairs round. The front panel sends the
    // binary number 00 6A D5 9C.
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
        // The rig begins in USB, so finding it in CW afterwards means that the mode frame arrived;
        // types without such a frame must still be in USB.
        startRig(c.model, "USB");
        tunerOf(control).setBandPlan(fortyMetres());
        // Everything up to here belongs to the start and the poll; the order of the two frames is
        // looked for only in what comes after.
        const qsizetype before = rig->received().size();
        ASSERT_TRUE(tune(7.0015f)) << name();
        EXPECT_TRUE(control.isPolling()) << name();
        EXPECT_TRUE(rig->waitForReceived(bytesOf(c.frequencyFrame), kWaitMs)) << name();
        const QByteArray sent = rig->received().mid(before);
        const qsizetype frequencyAt = sent.indexOf(bytesOf(c.frequencyFrame));
        // Tests the first character, which is the terminating zero for an empty frame.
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
    tunerOf(control).setBandPlan(fortyMetres());
    // The plan does have a CW record for 1.8 - 2.0, so the missing mode frame comes from a rule
    // for this band and not from a gap in the plan.
    ASSERT_TRUE(tune(1.83f));
    EXPECT_TRUE(rig->waitForReceived("FA00001830000;", kWaitMs));
    EXPECT_FALSE(rig->received().contains("MD3;"));
    EXPECT_EQ(rig->mode(), "USB");
}

TEST_F(RigControlTest, ATuneWhileStoppedOrUnderWayDoesNothing) {
    startRig(RigModel::Kenwood);
    // Stops just the poller, beneath rig control. A tune asked for while no poll runs is dropped
    // and not kept for later.
    pollerOf(control).stop();
    control.ChangeFrequency(7.0015f);
    EXPECT_FALSE(control.isTuning());

    pollerOf(control).StartPolling();
    QSignalSpy finished(&tunerOf(control), &RigTuner::finished);
    control.ChangeFrequency(7.0015f);
    control.ChangeFrequency(14.2f);  // the poll is held off: ignored
    control.ChangeMode(0, "AM");     // a sequence is under way: ignored
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(finished.count(), 1);
    // A second sequence would hold the poll off again: two requests after the frame mean there is none.
    const QByteArray frame = "FA00007001500;";
    // The frame holds "FA" followed by digits, so counting "FA;" finds read requests alone.
    ASSERT_TRUE(waitUntil([&] {
        const QByteArray sent = rig->received();
        const qsizetype at = sent.indexOf(frame);
        return at >= 0 && sent.mid(at + frame.size()).count("FA;") >= 2;
    }));
    const QByteArray sent = rig->received();
    EXPECT_TRUE(sent.contains("FA00007001500;"));
    EXPECT_FALSE(sent.contains("FA00014200000;"));
    EXPECT_FALSE(sent.contains("MD5;"));
}

TEST_F(RigControlTest, AnExplicitModeIsSentWithoutTouchingThePoll) {
    startRig(RigModel::Icom);
    QSignalSpy finished(&tunerOf(control), &RigTuner::finished);
    control.ChangeMode(0, "AM");
    // Checked while the mode change is still under way. A frequency change holds the poll off for
    // its sequence; this one leaves it running.
    EXPECT_TRUE(control.isPolling());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(rig->waitForReceived(bytesOf("FE FE 64 E0 06 02 FD"), kWaitMs));
    EXPECT_EQ(rig->mode(), "AM");
}

TEST_F(RigControlTest, AFailedTuneStopsRigControlAndSaysSo) {
    startRig(RigModel::Kenwood);
    QSignalSpy modeFailed(&tunerOf(control), &RigTuner::modeChangeFailed);
    tunerOf(control).setBandPlan(fortyMetres());
    // Closes the port behind rig control's back, so that the next write fails while the poll still
    // believes it is running.
    portOf(control).close();
    ASSERT_TRUE(tune(7.0015f));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(control.isPolling());
    // The plan gave the tune a mode to send first, and that step reports its own failure, naming
    // the mode it could not set.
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
        // The good reports are dropped, so that the three counted below were all made after the
        // fault was set.
        frequencies.clear();
        rig->with([&](RigSimulator& s) {
            s.fault = c.fault;
            s.frequencyHz = 21200000;
        });
        const qsizetype sentBefore = rig->received().size();
        // Damaged answers read at several reply ticks, each handing on what the poll then knows.
        EXPECT_TRUE(waitUntil([&] { return frequencies.size() >= 3; })) << name();
        EXPECT_TRUE(waitUntil([&] { return rig->received().size() > sentBefore + 10; }))
            << name() << ": the poll goes on";
        // A fault may let a whole answer through, which gives the new frequency, or spoil it,
        // which keeps the old one. Any third value would mean that a damaged answer was decoded.
        for (float f : frequencies) EXPECT_TRUE(f == 14.025f || f == 21.2f) << name() << " reported " << f;
        control.stop();
    }
}

TEST_F(RigControlTest, AYaesuAnswerIsReadWhateverFollowsIt) {
    for (RigModel model : {RigModel::Yaesu, RigModel::Yaesu757GXII, RigModel::Yaesu890, RigModel::Yaesu920,
                           RigModel::Yaesu990, RigModel::Yaesu1000D, RigModel::Yaesu1000}) {
        frequencies.clear();
        modes.clear();
        startRig(model);
        // The simulated rig now puts extra bytes after its answers. They must neither spoil the
        // record before them nor be taken for the start of the next, so a change of frequency and
        // mode has to come through as well.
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
    // Five zero bytes have to come first on the line, before any request; the release later sends
    // a five-byte command ending in 80.
    ASSERT_TRUE(rig->waitForReceived(QByteArray(5, '\0'), kWaitMs));
    EXPECT_TRUE(rig->received().startsWith(QByteArray(5, '\0'))) << hexOf(rig->received());
    control.release();
    EXPECT_FALSE(portOf(control).isOpen());
    EXPECT_TRUE(rig->waitForReceived(bytesOf("00 00 00 00 80"), kWaitMs));

    startRig(RigModel::YaesuFTdx9000);
    control.release();
    // The FTdx9000 speaks text and gets neither sequence. Nothing can be waited for when bytes
    // should be absent, so the mark shows when the line has been read to its end.
    markLine("ZZ;");
    EXPECT_FALSE(rig->received().contains(bytesOf("00 00 00 00 80")));
    EXPECT_FALSE(rig->received().startsWith(QByteArray(5, '\0')));

    startRig(RigModel::TenTecOrion);
    EXPECT_TRUE(rig->waitForReceived("X\r", kWaitMs));
}

TEST_F(RigControlTest, TheCloseDropsATuneUnderWay) {
    startRig(RigModel::Kenwood);
    control.ChangeFrequency(7.0015f);
    ASSERT_TRUE(control.isTuning());
    // release() goes further than stopping the poll: it also abandons the tune whose pause is
    // still running and closes the port.
    control.release();
    EXPECT_FALSE(control.isTuning());
    EXPECT_FALSE(portOf(control).isOpen());
    EXPECT_EQ(control.state(), RigControl::State::Stopped);
    // Polled again: the requests take longer than the tune's pause, after which its frame would go out.
    const qsizetype from = rig->received().size();
    control.start();
    ASSERT_TRUE(waitUntil([&] { return rig->received().mid(from).count("FA;") >= 6; }));
    EXPECT_FALSE(rig->received().contains("FA00007001500;"));
    EXPECT_TRUE(failure.isEmpty());
}

TEST_F(RigControlTest, NoneStartsNothingAndAMissingPortStopsTheStart) {
    // No type has been chosen yet, so the start ends quietly as stopped, without a port problem.
    // The single one counted below comes from the second start.
    control.start();
    EXPECT_FALSE(control.isPolling());
    EXPECT_EQ(control.state(), RigControl::State::Stopped);
    const ScopedEnvironment nowhere("TARNEL_SERIAL_PORTS", "9=/nonexistent/tty");
    choose("Kenwood");
    control.start();
    EXPECT_EQ(control.state(), RigControl::State::PortFailed);
    EXPECT_EQ(portProblems, 1);
    EXPECT_FALSE(control.isPolling());
}

TEST_F(RigControlTest, PegasusIsPolledAndTunedThroughItsFiles) {
    const QString folder = QDir(home.path()).filePath("Pegasus");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The poll reads PEGASUS.OUT and a tune writes PEGASUS.IN, each with the frequency on the
    // first line and the mode on the second. The file is in place before the start, so the first
    // readings already find it.
    ASSERT_TRUE(TextFiles::writeBytes(QDir(folder).filePath("PEGASUS.OUT"), "7.0015\r\nCW\r\n"));
    choose("Ten Tec Pegasus");
    control.start();
    ASSERT_TRUE(control.isPolling());
    EXPECT_FALSE(portOf(control).isOpen());
    ASSERT_TRUE(waitForReport(7.0015f, "CW"));
    ASSERT_TRUE(tune(14.025f));
    QByteArray written;
    TextFiles::readBytes(QDir(folder).filePath("PEGASUS.IN"), written);
    // The frequency is written without trailing zeros. No band plan was loaded that could choose a
    // mode, and the CW equals the mode just polled.
    EXPECT_EQ(written, "14.025\r\nCW\r\n");
}

TEST_F(RigControlTest, TheDisplayShowsTheReply) {
    startRig(RigModel::Kenwood);
    ASSERT_TRUE(waitForReport(14.025f, "CW"));
    EXPECT_EQ(shown.back().frequency, "14.02500");
    EXPECT_EQ(shown.back().mode, "CW");
    EXPECT_EQ(shown.back().unprocessed, "FA00014025000;MD3;");
    control.setConvertFromHex(true);
    // The last display was made before the switch and may still be plain text, so the check waits
    // for a newer one. "46 41 30" are the codes of "FA0", the start of the reply.
    const size_t seen = shown.size();
    ASSERT_TRUE(waitUntil([&] { return shown.size() > seen; }));
    EXPECT_TRUE(shown.back().unprocessed.startsWith("46 41 30 "));
}

TEST_F(RigControlTest, AFloodOfBytesNeitherGrowsNorStallsThePoll) {
    startRig(RigModel::Kenwood);
    ASSERT_TRUE(waitForReport(14.025f, "CW"));
    // A line that never stops talking: 100 KB between the rig's answers, as fast as the line takes them.
    rig->flood(QByteArray(2048, 'x'), 50);
    // 50 blocks of 2048 bytes are 102400 bytes. The frequency is changed once they are all out, so
    // the report after that shows a poll that has caught up with the line.
    ASSERT_TRUE(waitUntil([&] { return rig->floodLeft() == 0; }));
    rig->with([](RigSimulator& s) { s.frequencyHz = 21200000; });
    EXPECT_TRUE(waitForReport(21.2f, "CW"));
    qsizetype longestShown = 0;
    for (const RigDisplay& d : shown) longestShown = std::max(longestShown, d.unprocessed.size());
    // In text form a byte is shown as one character, so the longest display tells how much the
    // poll kept at one time.
    EXPECT_LE(longestShown, RigPoller::kReplyLimit);
    for (float f : frequencies) EXPECT_TRUE(f == 14.025f || f == 21.2f) << f;
}
