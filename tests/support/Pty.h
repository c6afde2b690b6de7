#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

// A pseudo-terminal pair in raw mode for device tests: the code under test opens slavePath() as its
// serial port, the test plays the device on the master side. The pair keeps a descriptor of its own on
// the slave side, so the code under test may close and reopen the port without hanging it up.
//
// slavePath() is a link of the pair's own to the terminal. Qt names a port's lock file after the path
// opened, in a folder all processes share, and removes it only after closing the port's descriptor, which
// may be the terminal's last: its number is then free, and another test program given it would find
// /dev/pts/N locked.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }
    int masterDescriptor() const { return master_; }
    int slaveDescriptor() const { return slave_; }

    // What arrives within `timeoutMs`: returns as soon as something has arrived (with whatever else is
    // there by then), empty after the timeout.
    QByteArray read(int timeoutMs);
    // Reads until `count` bytes have arrived or the time is up; returns what arrived either way.
    QByteArray readCount(int count, int timeoutMs);
    // Reads until `done` holds for everything read so far or the time is up; returns what arrived.
    QByteArray readUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs);
    // Sends bytes to the code under test; false when they could not all be written within a second.
    bool write(const QByteArray& bytes);
    void close();

private:
    int master_ = -1;
    int slave_ = -1;
    QTemporaryDir folder_;
    QString slavePath_;
};
