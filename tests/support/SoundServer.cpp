#include "support/SoundServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "support/EventWait.h"

namespace {

constexpr int kStartLimitMs = 10000;

// The sound programs end with the test, even when it crashes.
void endWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// The line recorder preloaded into the test stays out of the sound programs.
QProcessEnvironment withoutPreload() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    return environment;
}

qint64 monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

SoundServer::SoundServer() {
    const QDir folder(folder_.path());
    folder.mkpath(QStringLiteral("home"));
    folder.mkpath(QStringLiteral("runtime"));
    const QString socket = folder.filePath(QStringLiteral("native"));
    const QString log = folder.filePath(QStringLiteral("server.log"));

    QProcessEnvironment environment = withoutPreload();
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    // No session bus either: the server would offer itself there.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(environment);
    endWithTheTest(server_);
    server_.setStandardOutputFile(log);
    server_.setStandardErrorFile(log);
    // No configuration script (-n): only these two modules. Without rewinds the null sink takes each
    // stream as it plays; with them it renders up to two seconds ahead, and a stream's end waits for that.
    server_.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
         QStringLiteral("--high-priority=no"), QStringLiteral("--no-cpu-limit"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=%1 norewinds=1").arg(QLatin1String(kSink)),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    if (!server_.waitForStarted(kStartLimitMs)) {
        failure_ = QStringLiteral("pulseaudio could not be run (%1); scripts/install-deps installs it")
                       .arg(server_.errorString());
        return;
    }
    // The socket is the last thing loaded: once it takes a connection, the sink is there.
    const bool listening = waitUntil(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(100) || server_.state() == QProcess::NotRunning;
        },
        kStartLimitMs);
    if (!listening || server_.state() == QProcess::NotRunning) {
        kill();
        QFile written(log);
        written.open(QIODevice::ReadOnly);
        failure_ = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(written.readAll());
        return;
    }
    address_.emplace("PULSE_SERVER", QStringLiteral("unix:") + socket);
}

SoundServer::~SoundServer() {
    kill();
}

QProcessEnvironment SoundServer::clientEnvironment() const {
    return withoutPreload();
}

void SoundServer::kill() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.kill();
    server_.waitForFinished(kStartLimitMs);
}

MonitorRecording::MonitorRecording(const SoundServer& server) {
    recorder_.setProcessEnvironment(server.clientEnvironment());
    endWithTheTest(recorder_);
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&recorder_, &QProcess::readyReadStandardOutput, [this] { takeOutput(); });
    // A short latency, so that each sample arrives close to the moment the sink plays it.
    recorder_.start(
        QStringLiteral("parec"),
        {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
         QStringLiteral("--device=%1.monitor").arg(QLatin1String(SoundServer::kSink))});
}

MonitorRecording::~MonitorRecording() {
    recorder_.kill();
    recorder_.waitForFinished();
}

bool MonitorRecording::waitUntilRecording(int limitMs) {
    waitUntil([this] { return !samples_.empty() || recorder_.state() == QProcess::NotRunning; }, limitMs);
    return !samples_.empty();
}

void MonitorRecording::takeOutput() {
    const qint64 now = monotonicNanoseconds();
    const QByteArray bytes = oddByte_ + recorder_.readAllStandardOutput();
    const qsizetype whole = bytes.size() / 2 * 2;
    for (qsizetype at = 0; at < whole; at += 2)
        samples_.push_back(qFromLittleEndian<qint16>(bytes.constData() + at));
    oddByte_ = bytes.mid(whole);
    arrivals_.push_back({samples_.size(), now});
}

qint64 MonitorRecording::arrivedBy(size_t index) const {
    const auto arrival = std::upper_bound(arrivals_.begin(), arrivals_.end(), index,
                                          [](size_t i, const Arrival& a) { return i < a.samplesSoFar; });
    return arrival == arrivals_.end() ? std::numeric_limits<qint64>::max() : arrival->nanoseconds;
}
