/*
 * Runs a PulseAudio or PipeWire server as child processes in a temporary folder and records what
 * its sink plays. The constructor prepares the folder and the environment, then start() and
 * waitForSocket() bring the programs up in order of dependence; a failure on the way ends what
 * already runs and keeps the reason. Only a server that came up sets PULSE_SERVER, which the
 * recorder inherits through clientEnvironment(), so the server has to exist before the recording.
 */
#include "support/SoundServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "support/EventWait.h"

namespace {

// Limits each single wait, not the start-up as a whole: PipeWire's several starts and socket waits
// may each take this long.
constexpr int kStartLimitMs = 10000;

// The sound programs end with the test, even when it crashes.
void endWithTheTest(QProcess& process) {
    // The modifier runs in the child between fork and exec, and the setting survives the exec. The
    // kernel ties it to the thread that forked, so a process must be started from a thread that
    // outlives it.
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

// PipeWire's null sink, added to the daemon's own objects.
constexpr char kPipeWireSink[] = R"(context.objects = [
    { factory = adapter
        args = {
            factory.name = support.null-audio-sink
            node.name = "tarnel_test"
            media.class = Audio/Sink
            object.linger = true
            audio.position = [ FL FR ]
        }
    }
]
)";

}  // namespace

SoundServer::SoundServer(Kind kind) {
    const QDir folder(folder_.path());
    folder.mkpath(QStringLiteral("home"));
    folder.mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // start() hands each process the environment as it is at that moment, so a change must come
    // before the start it is meant for.
    environment_ = withoutPreload();
    environment_.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("home")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    // No session bus of the user's, nor a display: the servers would offer themselves there.
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                        QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
    // An inherited PULSE_SERVER or PIPEWIRE_REMOTE would point the programs at another server.
    for (const char* name : {"PULSE_SERVER", "DISPLAY", "WAYLAND_DISPLAY", "PIPEWIRE_REMOTE"})
        environment_.remove(QLatin1String(name));

    if (kind == Kind::PipeWire)
        startPipeWire();
    else
        startPulseAudio(kind == Kind::PulseAudio);
}

void SoundServer::startPulseAudio(bool rewinds) {
    const QString socket = QDir(folder_.path()).filePath(QStringLiteral("native"));
    // No configuration script (-n): only these two modules.
    QString sink = QStringLiteral("module-null-sink sink_name=%1").arg(QLatin1String(kSink));
    if (!rewinds) sink += QStringLiteral(" norewinds=1");
    // Without daemonizing, the QProcess child is the server itself, so its state, signals and log
    // are the server's. The idle time of -1 keeps it from exiting while no client is connected.
    if (!start(QStringLiteral("pulseaudio"),
               {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
                QStringLiteral("--high-priority=no"), QStringLiteral("--no-cpu-limit"),
                QStringLiteral("--log-target=stderr"), QStringLiteral("-L"), sink, QStringLiteral("-L"),
                QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)}))
        return;
    // The socket is the last thing loaded: once it takes a connection, the sink is there.
    if (waitForSocket(socket)) address_.emplace("PULSE_SERVER", QStringLiteral("unix:") + socket);
}

void SoundServer::startPipeWire() {
    const QStringList programs = {QStringLiteral("dbus-daemon"), QStringLiteral("pipewire"),
                                  QStringLiteral("wireplumber"), QStringLiteral("pipewire-pulse")};
    QStringList missing;
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty()) missing << program;
    // Nothing has been started yet, so the reason is stored directly, without the kill() in
    // fail().
    if (!missing.isEmpty()) {
        failure_ = QStringLiteral(
                       "PipeWire is not installed here (%1 missing; Debian's packages pipewire, "
                       "wireplumber and pipewire-pulse)")
                       .arg(missing.join(QStringLiteral(", ")));
        return;
    }
    const QDir folder(folder_.path());
    // XDG_CONFIG_HOME is the home folder, so pipewire reads this drop-in when it starts. The node
    // name in it must equal kSink, because the recorder opens that name with ".monitor" added.
    const QString configuration = folder.filePath(QStringLiteral("home/pipewire/pipewire.conf.d"));
    QDir().mkpath(configuration);
    QFile sink(QDir(configuration).filePath(QStringLiteral("tarnel-sink.conf")));
    if (!sink.open(QIODevice::WriteOnly) || sink.write(kPipeWireSink) < 0) {
        fail(QStringLiteral("the PipeWire sink could not be set up: ") + sink.errorString());
        return;
    }
    sink.close();

    // WirePlumber will not run without a session bus: one of the server's own.
    const QString bus = folder.filePath(QStringLiteral("bus"));
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    const QString pulseSocket = runtime + QStringLiteral("/pulse/native");
    // The chain stops at the first step that fails, with the reason already stored. WirePlumber
    // gets no socket wait of its own, but if it exits early, the wait for the pulse socket
    // notices.
    if (!start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                QStringLiteral("--address=unix:path=") + bus}) ||
        !waitForSocket(bus) || !start(QStringLiteral("pipewire"), {}) ||
        !waitForSocket(runtime + QStringLiteral("/pipewire-0")) ||
        !start(QStringLiteral("wireplumber"), {}) || !start(QStringLiteral("pipewire-pulse"), {}) ||
        !waitForSocket(pulseSocket))
        return;
    // Stays set after kill(), so this process's clients keep looking for the ended server until
    // the object is destroyed.
    address_.emplace("PULSE_SERVER", QStringLiteral("unix:") + pulseSocket);
}

bool SoundServer::start(const QString& program, const QStringList& arguments) {
    auto& process = *processes_.emplace_back(std::make_unique<QProcess>());
    process.setProcessEnvironment(environment_);
    endWithTheTest(process);
    const QString log = QDir(folder_.path()).filePath(program + QStringLiteral(".log"));
    process.setStandardOutputFile(log);
    process.setStandardErrorFile(log);
    process.start(program, arguments);
    if (process.waitForStarted(kStartLimitMs)) return true;
    fail(QStringLiteral("%1 could not be run (%2)").arg(program, process.errorString()));
    return false;
}

bool SoundServer::waitForSocket(const QString& socket) {
    // Counts any process of the server, not just the latest: once one is gone, waiting out the
    // limit is pointless.
    const auto ended = [this] {
        return std::any_of(processes_.begin(), processes_.end(),
                           [](const auto& p) { return p->state() == QProcess::NotRunning; });
    };
    const bool listening = waitUntil(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(100) || ended();
        },
        kStartLimitMs);
    // The wait also succeeds when a process ended, and one may end just after the probe connected,
    // so this is asked again.
    if (listening && !ended()) return true;
    QString logs;
    for (const auto& process : processes_) {
        QFile written(QDir(folder_.path()).filePath(process->program() + QStringLiteral(".log")));
        written.open(QIODevice::ReadOnly);
        logs += process->program() + QStringLiteral(": ") + QString::fromLocal8Bit(written.readAll());
    }
    fail(QStringLiteral("the sound server did not start: ") + logs);
    return false;
}

// A failure can come halfway: if wireplumber does not run, dbus-daemon and pipewire already do and
// have to be ended.
void SoundServer::fail(const QString& why) {
    kill();
    failure_ = why;
}

SoundServer::~SoundServer() {
    kill();
}

// Built from this process's environment at the time of the call, not from environment_: it carries
// the PULSE_SERVER set by address_, while HOME and the rest stay as they were.
QProcessEnvironment SoundServer::clientEnvironment() const {
    return withoutPreload();
}

void SoundServer::freeze() {
    // The sockets stay open, so clients see no disconnection, only silence. A stopped process
    // still counts as running here, so a later kill() ends it too.
    for (const auto& process : processes_)
        if (process->state() != QProcess::NotRunning) ::kill(pid_t(process->processId()), SIGSTOP);
}

void SoundServer::kill() {
    // The last started first: each depends on those before it.
    for (auto process = processes_.rbegin(); process != processes_.rend(); ++process) {
        // Skipping ended processes lets kill() run again, as the destructor does after fail() or a
        // test's own kill().
        if ((*process)->state() == QProcess::NotRunning) continue;
        (*process)->kill();
        (*process)->waitForFinished(kStartLimitMs);
    }
}

MonitorRecording::MonitorRecording(const SoundServer& server) {
    recorder_.setProcessEnvironment(server.clientEnvironment());
    endWithTheTest(recorder_);
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&recorder_, &QProcess::readyReadStandardOutput, [this] { takeOutput(); });
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                     QStringLiteral("--device=%1.monitor").arg(QLatin1String(SoundServer::kSink))});
}

MonitorRecording::~MonitorRecording() {
    // The recorder is ended while the sample vectors still exist: recorder_ is declared first and
    // so destroyed last, and output handled that late would reach members already gone.
    recorder_.kill();
    recorder_.waitForFinished();
}

bool MonitorRecording::waitUntilRecording(int limitMs) {
    // The recorder's exit cuts the wait short, but the result depends on the samples alone.
    waitUntil([this] { return !samples_.empty() || recorder_.state() == QProcess::NotRunning; }, limitMs);
    return !samples_.empty();
}

void MonitorRecording::takeOutput() {
    const qint64 now = monotonicNanoseconds();
    const QByteArray bytes = oddByte_ + recorder_.readAllStandardOutput();
    // A read may end in the middle of a sample. Of 5 bytes, 4 make two samples and the last is
    // kept; with 3 more bytes the next read again has 4.
    const qsizetype whole = bytes.size() / 2 * 2;
    for (qsizetype at = 0; at < whole; at += 2)
        samples_.push_back(qFromLittleEndian<qint16>(bytes.constData() + at));
    oddByte_ = bytes.mid(whole);
    // The count is the running total, so the entries never decrease, which the binary search in
    // arrivedBy() relies on.
    arrivals_.push_back({samples_.size(), now});
}

qint64 MonitorRecording::arrivedBy(size_t index) const {
    // Finds the first arrival whose total exceeds the index. With totals 100 and 250, index 99
    // belongs to the first, 100 to the second, and 250 has not arrived and gives the largest
    // qint64, later than every real time.
    const auto arrival = std::upper_bound(arrivals_.begin(), arrivals_.end(), index,
                                          [](size_t i, const Arrival& a) { return i < a.samplesSoFar; });
    return arrival == arrivals_.end() ? std::numeric_limits<qint64>::max() : arrival->nanoseconds;
}
