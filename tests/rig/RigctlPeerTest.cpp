#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "support/EventWait.h"
#include "support/RigSimulatorRunner.h"

// The simulator is checked against an independent client: Debian's rigctl, which speaks each family's
// protocol as the rigs' makers describe it. What rigctl reads and sets must be what the simulator holds.

namespace {

struct PeerCase {
    RigModel model;
    const char* rigctlModel;  // a model of `rigctl -l` speaking the family's protocol
    const char* baud;
    QStringList extra;  // further rigctl options
};

const std::vector<PeerCase> kPeers = {
    {RigModel::Kenwood, "2014", "4800", {}},                 // TS-2000
    {RigModel::Elecraft, "2029", "4800", {}},                // K3
    {RigModel::Icom, "3011", "1200", {"--civaddr=100"}},     // IC-706MkIIG at address 64
    {RigModel::Icom735, "3019", "1200", {"--civaddr=100"}},  // IC-735 at address 64
    {RigModel::Yaesu, "1020", "4800", {}},                   // FT-817
    {RigModel::Yaesu1000D, "1003", "4800", {}},              // FT-1000D
    {RigModel::YaesuFTdx9000, "1030", "4800", {}},           // FTDX-9000
    {RigModel::TenTecOrion, "16008", "57600", {}},           // TT-565 Orion
    {RigModel::TenTecFrontPanel, "16002", "57600", {}},      // TT-538 Jupiter
};

QString rigctlPath() {
    return QStandardPaths::findExecutable("rigctl");
}

// Runs rigctl against the simulator; its standard output, or the whole conversation on a failure.
QString runRigctl(const PeerCase& peer, RigSimulatorRunner& rig, const QStringList& commands, bool* ok) {
    QProcess rigctl;
    rigctl.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{"-m", peer.rigctlModel, "-r", rig.devicePath(), "-s", peer.baud};
    args += peer.extra;
    rigctl.start(rigctlPath(), args + commands);
    *ok = rigctl.waitForFinished(30000) && rigctl.exitCode() == 0;
    if (!*ok) rigctl.kill();
    return QString::fromLocal8Bit(rigctl.readAllStandardOutput()) +
           (*ok ? QString() : QString::fromLocal8Bit(rigctl.readAllStandardError()));
}

}  // namespace

TEST(RigctlPeer, ReadsAndSetsWhatTheSimulatorHolds) {
    if (rigctlPath().isEmpty()) GTEST_SKIP() << "rigctl is not installed (package libhamlib-utils)";
    for (const PeerCase& peer : kPeers) {
        const std::string name = rigTypeRow(peer.model).name.toStdString();
        RigSimulatorRunner rig(peer.model);
        ASSERT_TRUE(rig.isRunning());
        rig.with([](RigSimulator& s) {
            s.frequencyHz = 14025000;
            s.mode = "CW";
        });
        bool ok = false;
        const QString read = runRigctl(peer, rig, {"f", "m"}, &ok);
        EXPECT_TRUE(ok) << name << ": " << read.toStdString();
        const QStringList lines = read.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2) << name << ": " << read.toStdString();
        EXPECT_EQ(lines[0].trimmed(), "14025000") << name;
        EXPECT_EQ(lines[1].trimmed(), "CW") << name;

        const QString set = runRigctl(peer, rig, {"F", "7002500", "M", "USB", "0"}, &ok);
        EXPECT_TRUE(ok) << name << ": " << set.toStdString();
        // rigctl may end before the simulator has taken its last bytes in.
        waitUntil([&] { return rig.frequencyHz() == 7002500 && rig.mode() == "USB"; });
        EXPECT_EQ(rig.frequencyHz(), 7002500) << name;
        EXPECT_EQ(rig.mode(), "USB") << name;
    }
}
