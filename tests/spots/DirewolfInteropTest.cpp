/*
 * Sends one spot through a real packet engine and expects it back from the link and the intake.
 * The spot line becomes a packet, gen_packets turns that into a WAV file, and direwolf decodes the
 * audio from its standard input and passes the frame on over its AGW port. The order matters: the
 * link must be registered before the audio is written, or the frame could be decoded with nobody
 * listening.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ClusterLines.h"
#include "LoopbackPort.h"
#include "spots/AgwLink.h"
#include "spots/SpotLineIntake.h"
#include "support/EventWait.h"

// Debian's direwolf as a real AGW Packet Engine: a spot line sent over the air as a packet, made into
// audio by direwolf's gen_packets and fed to direwolf's standard input (no sound hardware), must come out
// of our link as the spot.

namespace {

// Direwolf runs as it would on its own, without what the test programs preload.
QProcessEnvironment plainEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LD_PRELOAD");
    return environment;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // The write counts as good only if every byte was taken. The file is closed when the function
    // returns, so the programs started next find it complete.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

TEST(DirewolfInterop, ASpotHeardOnTheAirReachesTheIntake) {
    const QString direwolf = QStandardPaths::findExecutable("direwolf");
    const QString genPackets = QStandardPaths::findExecutable("gen_packets");
    if (direwolf.isEmpty() || genPackets.isEmpty())
        GTEST_SKIP() << "direwolf is not installed (Debian package direwolf); the interop test is skipped";

    QTemporaryDir dir;
    const QString spotLine = clusterLine("K1ABC", "14025.0", "DL1ABC");
    // The text before the colon is the packet's header, sender and destination; the spot line is
    // its content.
    ASSERT_TRUE(writeFile(dir.filePath("packets.txt"), "K1ABC>ID:" + spotLine.toLatin1() + "\n"));
    QProcess generator;
    generator.setProcessEnvironment(plainEnvironment());
    generator.start(genPackets,
                    {"-r", "44100", "-o", dir.filePath("packets.wav"), dir.filePath("packets.txt")});
    ASSERT_TRUE(generator.waitForFinished(20000));
    QFile wave(dir.filePath("packets.wav"));
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    const QByteArray audio = wave.readAll();
    // A WAV header alone is 44 bytes, so this size shows that samples were really generated.
    ASSERT_GT(audio.size(), 1000);

    const quint16 agwPort = unusedLoopbackPort();
    ASSERT_TRUE(writeFile(dir.filePath("direwolf.conf"), QStringLiteral("ADEVICE stdin null\n"
                                                                        "ARATE 44100\n"
                                                                        "CHANNEL 0\n"
                                                                        "MYCALL N0CALL\n"
                                                                        "MODEM 1200\n"
                                                                        "AGWPORT %1\n"
                                                                        "KISSPORT 0\n")
                                                             .arg(agwPort)
                                                             .toLatin1()));
    QProcess engine;
    engine.setProcessEnvironment(plainEnvironment());
    engine.setWorkingDirectory(dir.path());
    // Error output joins normal output, so the failure messages below can print both with one
    // read.
    engine.setProcessChannelMode(QProcess::MergedChannels);
    engine.start(direwolf, {"-c", dir.filePath("direwolf.conf"), "-t", "0"});
    ASSERT_TRUE(engine.waitForStarted(10000));

    // Register once the engine listens.
    AgwLink link;
    bool registered = false;
    QObject::connect(&link, &AgwLink::registered, [&] { registered = true; });
    // The engine may not be listening yet when the first attempt is made, so each failure tries
    // again. The retries stop once the engine has exited, and the wait below then runs into its
    // time limit.
    QObject::connect(&link, &AgwLink::registrationFailed, [&] {
        if (engine.state() == QProcess::Running) link.open(AgwEngineAddress{"127.0.0.1", agwPort}, "K1ABC");
    });
    link.open(AgwEngineAddress{"127.0.0.1", agwPort}, "K1ABC");
    ASSERT_TRUE(waitUntil([&] { return registered; }, 20000)) << engine.readAll().toStdString();

    // The audio, then a second of silence to carry the demodulator past the last frame.
    engine.write(audio);
    // 44100 samples of two bytes each make 88200 bytes for one second of a single channel.
    engine.write(QByteArray(88200, '\0'));

    QStringList calls, frequencies;
    SpotLineIntake intake([&](const QString& call, const QString& kHz, const QString&) {
        calls << call;
        frequencies << kHz;
    });
    const bool spotted = waitUntil(
        [&] {
            // Each poll takes at most one frame, and polling ends at the first spot the intake
            // reports.
            if (std::optional<AgwFrame> frame = link.takeFrame()) intake.takeAgwFrame(*frame);
            return !calls.isEmpty();
        },
        20000);
    // The link and the engine are shut down before the result is asserted, because a failing
    // assertion leaves the test at once. Waiting for the exit also lets the last output be
    // collected for the message.
    link.close();
    engine.kill();
    engine.waitForFinished(5000);
    ASSERT_TRUE(spotted) << engine.readAll().toStdString();
    EXPECT_EQ(calls, QStringList{"DL1ABC"});
    EXPECT_EQ(frequencies, QStringList{"14025.0"});
}
