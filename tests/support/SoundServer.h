#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "support/ScopedEnvironment.h"

// A PulseAudio server of the test's own, for as long as it lives: one null sink, so that no sound hardware
// is needed, reached through a socket in a private folder, so that neither the user's nor the machine's
// server is ever touched; it runs as root too. While it lives, PULSE_SERVER names it to this process's own
// clients. Qt connects to a sound server once per process, when it first looks for sound outputs: a test
// of it runs in a process of its own, as ctest runs each test.
class SoundServer {
public:
    static constexpr char kSink[] = "tarnel_test";

    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Empty while the server runs; why it could not start otherwise.
    QString failure() const { return failure_; }
    // The environment of a client program of the server.
    QProcessEnvironment clientEnvironment() const;
    // Ends the server at once, as a crash would.
    void kill();

private:
    QTemporaryDir folder_;
    QProcess server_;
    QString failure_;
    std::optional<ScopedEnvironment> address_;
};

// What reaches the server's sink, recorded from its monitor by the server's own recorder (parec): mono
// samples of 16 bits at kRate, each with the moment it had arrived by.
class MonitorRecording {
public:
    static constexpr int kRate = 8000;

    explicit MonitorRecording(const SoundServer& server);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Runs the event loop until the recording has begun; false when it did not begin within the limit.
    bool waitUntilRecording(int limitMs = 5000);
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
