#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "support/ScopedEnvironment.h"

// A sound server of the test's own, for as long as it lives, speaking PulseAudio's protocol: one null sink,
// so that no sound hardware is needed, reached through sockets in a private folder, so that neither the
// user's nor the machine's server is ever touched; it runs as root too. While it lives, PULSE_SERVER names
// it to this process's own clients. Qt connects to a sound server once per process, when it first looks for
// sound outputs: a test of it runs in a process of its own, as ctest runs each test.
class SoundServer {
public:
    static constexpr char kSink[] = "tarnel_test";

    enum class Kind {
        // PulseAudio's null sink as it comes: timer-scheduled and rewinding, as PulseAudio's sink for a real
        // sound card is. It renders up to two seconds ahead, so a stream can start, and its end be
        // reported, more than a second late.
        PulseAudio,
        // The same sink without rewinds: it renders at most 50 ms ahead and takes each stream as it plays.
        PulseAudioWithoutRewinds,
        // PipeWire with its session manager (WirePlumber) and its PulseAudio service (pipewire-pulse),
        // as Debian 12's desktop runs it; it plays in periods of the graph's quantum.
        PipeWire,
    };

    explicit SoundServer(Kind kind);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Empty while the server runs; why it could not start otherwise.
    QString failure() const { return failure_; }
    // The environment of a client program of the server.
    QProcessEnvironment clientEnvironment() const;
    // Stops every process of the server where it stands, as a server that hangs would.
    void freeze();
    // Ends the server at once, as a crash would.
    void kill();

private:
    void startPulseAudio(bool rewinds);
    void startPipeWire();
    // Starts a process of the server; false, with the failure set, when it does not run.
    bool start(const QString& program, const QStringList& arguments);
    // Runs the event loop until `socket` takes connections; false, with the failure set, when it does not.
    bool waitForSocket(const QString& socket);
    void fail(const QString& why);

    QTemporaryDir folder_;
    QProcessEnvironment environment_;
    // In the order they started; each logs to a file of its own in the folder.
    std::vector<std::unique_ptr<QProcess>> processes_;
    QString failure_;
    std::optional<ScopedEnvironment> address_;
};

// What reaches the server's sink, recorded from its monitor by a PulseAudio recorder (parec): mono samples of
// 16 bits at kRate, each with the moment it had arrived by. The recorder asks for no latency of its own: one
// that asks for less than the player sets the sink's latency, and the sink then plays every stream sooner
// and in shorter periods than it would for the player alone. The samples therefore arrive in the server's
// own blocks, up to two seconds at a time.
class MonitorRecording {
public:
    static constexpr int kRate = 8000;

    explicit MonitorRecording(const SoundServer& server);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Runs the event loop until the recording has begun; false when it did not begin within the limit.
    bool waitUntilRecording(int limitMs = 10000);
    // The samples arrived so far; the event loop brings in more.
    const std::vector<qint16>& samples() const { return samples_; }
    // The moment (CLOCK_MONOTONIC, nanoseconds) by which sample `index` had arrived.
    qint64 arrivedBy(size_t index) const;

private:
    void takeOutput();

    QProcess recorder_;
    QByteArray oddByte_;
    std::vector<qint16> samples_;
    struct Arrival {
        size_t samplesSoFar;
        qint64 nanoseconds;
    };
    std::vector<Arrival> arrivals_;
};
