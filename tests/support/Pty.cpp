/*
 * Opens a raw pseudo-terminal pair and moves bytes through its master side within time limits. The
 * constructor works on local descriptors and sets the members last, so a step that fails closes
 * what was opened and leaves them as they were. The slave is offered under a link in the temporary
 * folder and also held open here, so the line does not hang up when the program using it closes
 * its own end.
 */
#include "support/Pty.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>

namespace {

// Waits for the descriptor to become ready for `events`; false when the time is up.
bool waitFor(int descriptor, short events, const QDeadlineTimer& deadline) {
    pollfd ready{descriptor, events, 0};
    const int waitMs = deadline.isForever() ? -1 : int(deadline.remainingTime());
    // A hang-up or error alone also wakes poll, but does not count as ready.
    return ::poll(&ready, 1, waitMs) > 0 && (ready.revents & events);
}

}  // namespace

Pty::Pty() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return;
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    const QString link = folder_.filePath(QStringLiteral("tty"));
    termios attributes{};
    if (slave < 0 || ::tcgetattr(slave, &attributes) != 0 || !folder_.isValid() ||
        ::symlink(name, QFile::encodeName(link).constData()) != 0) {
        if (slave >= 0) ::close(slave);
        ::close(master);
        return;
    }
    ::cfmakeraw(&attributes);
    ::tcsetattr(slave, TCSANOW, &attributes);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    slave_ = slave;
    slavePath_ = link;
}

Pty::~Pty() {
    close();
}

void Pty::close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    // Forgetting the numbers lets the destructor call close again without closing a descriptor
    // since reused.
    slave_ = master_ = -1;
}

QByteArray Pty::read(int timeoutMs) {
    QByteArray received;
    if (!isOpen() || !waitFor(master_, POLLIN, QDeadlineTimer(timeoutMs))) return received;
    char chunk[4096];
    // Drains all that is waiting; the master is non-blocking, so the read that finds nothing more
    // ends the loop instead of hanging.
    for (;;) {
        const ssize_t count = ::read(master_, chunk, sizeof chunk);
        if (count <= 0) break;
        received.append(chunk, count);
    }
    return received;
}

QByteArray Pty::readCount(int count, int timeoutMs) {
    return readUntil([count](const QByteArray& received) { return received.size() >= count; }, timeoutMs);
}

// One deadline covers all the reads, and on a timeout the caller gets what came so far. With a
// timeout of 0 nothing is read at all, unlike read(0); and the result can run past what was asked
// for, as each read takes everything waiting.
QByteArray Pty::readUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray received;
    while (!done(received) && !deadline.hasExpired()) received += read(int(deadline.remainingTime()));
    return received;
}

bool Pty::write(const QByteArray& bytes) {
    const QDeadlineTimer deadline(1000);
    qsizetype sent = 0;
    while (isOpen() && sent < bytes.size()) {
        const ssize_t count = ::write(master_, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (count > 0) {
            sent += count;
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            // A full buffer or an interrupted call is no failure: the loop waits for room, within
            // one second for the whole write.
            return false;
        } else if (!waitFor(master_, POLLOUT, deadline)) {
            return false;
        }
    }
    return sent == bytes.size();
}
