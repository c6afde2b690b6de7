/*
 * Plays the keyer's half of a serial conversation over the master side of a Pty. The notifier
 * wakes readHost when bytes arrive; it logs them raw and feeds them one at a time to take, which
 * gathers a command and its parameters in pending_, records it and, where an answer is due, sends
 * one through reply. All of it runs from the event loop, so a test sees what the host sent only
 * after the loop has turned.
 */
#include "support/FakeWinkey.h"

#include <unistd.h>

#include "keying/WinkeyProtocol.h"
#include "support/EventWait.h"
#include "support/Pty.h"

namespace {

// The bytes a command takes after its own, by command byte.
int parameterCount(const QByteArray& command) {
    switch (static_cast<quint8>(command.front())) {
        // The count can grow as bytes arrive: 00 alone waits for one more, but 00 04 waits for
        // two, which is why take asks again after each byte.
        case 0x00:
            // Admin: the sub-command, and for the echo test the byte to echo.
            return command.size() >= 2 && command[1] == 0x04 ? 2 : 1;
        case 0x02:
        case 0x03:
        case 0x09:
        case 0x0E:
        case 0x17:
            return 1;
        case 0x04:
        case 0x1B:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

FakeWinkey::FakeWinkey(Pty& pty, quint8 version)
    : pty_(pty), version_(version), notifier_(pty.masterDescriptor(), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &FakeWinkey::readHost);
}

bool FakeWinkey::takeAllSentSoFar() {
    // The line keeps its order, so once the marker's clear has been taken, everything written
    // before it has been too. Nothing else may write on the host's side meanwhile, or the two
    // removals below would strip the wrong entries.
    const QByteArray marker = WinkeyProtocol::clearBuffer();
    const qsizetype before = commands.size();
    if (::write(pty_.slaveDescriptor(), marker.constData(), size_t(marker.size())) != marker.size())
        return false;
    if (!waitUntil([&] { return commands.size() > before && commands.last() == QStringLiteral("clear"); }))
        return false;
    commands.removeLast();
    received.chop(marker.size());
    return true;
}

void FakeWinkey::setStatus(int bits) {
    status_ = bits;
    // Bits above the low five stay in status_ but are not sent: status 4 goes out as 0xC4.
    reply(static_cast<quint8>(0xC0 | (bits & 0x1F)));
}

void FakeWinkey::reply(quint8 byte) {
    // A silent keyer still takes and records what it is sent; only the answer is dropped.
    if (answering) pty_.write(QByteArray(1, static_cast<char>(byte)));
}

void FakeWinkey::readHost() {
    const QByteArray bytes = pty_.read(0);
    received += bytes;
    for (char byte : bytes) take(static_cast<quint8>(byte));
}

void FakeWinkey::take(quint8 byte) {
    // A byte from 0x20 up is text only between commands. As a parameter it belongs to the command:
    // 02 28 is speed 40, not a stray "(" in the text.
    if (pending_.isEmpty() && byte >= 0x20) {
        text += QChar(byte);
        return;
    }
    pending_ += static_cast<char>(byte);
    if (pending_.size() - 1 < parameterCount(pending_)) return;
    const QByteArray command = pending_;
    pending_.clear();
    auto value = [&](int i) { return QString::number(static_cast<quint8>(command[i])); };
    switch (static_cast<quint8>(command.front())) {
        case 0x00:
            if (command[1] == 0x02) {
                commands << QStringLiteral("open");
                if (answersOpen) reply(version_);
            } else if (command[1] == 0x03) {
                commands << QStringLiteral("close");
            } else if (command[1] == 0x04) {
                // The probe is recorded as two hex digits (0x55 gives "echo 55"), while the other
                // commands record their values in decimal.
                commands << QStringLiteral("echo %1").arg(static_cast<quint8>(command[2]), 2, 16,
                                                          QLatin1Char('0'));
                const quint8 echoed = static_cast<quint8>(command[2]);
                if (echoReply)
                    reply(*echoReply);
                else
                    reply(echoed);
            } else {
                commands << QStringLiteral("admin %1").arg(value(1));
            }
            break;
        case 0x02:
            commands << QStringLiteral("speed ") + value(1);
            break;
        case 0x03:
            commands << QStringLiteral("weight ") + value(1);
            break;
        case 0x04:
            commands << QStringLiteral("leadtail %1 %2").arg(value(1), value(2));
            break;
        case 0x08:
            commands << QStringLiteral("backspace");
            break;
        case 0x09:
            commands << QStringLiteral("pins ") + value(1);
            break;
        case 0x0A:
            commands << QStringLiteral("clear");
            break;
        case 0x0E:
            commands << QStringLiteral("mode ") + value(1);
            break;
        case 0x15:
            commands << QStringLiteral("status?");
            reply(static_cast<quint8>(0xC0 | (status_ & 0x1F)));
            break;
        case 0x17:
            commands << QStringLiteral("ratio ") + value(1);
            break;
        case 0x1B:
            // Merged letters join the text rather than the commands, so they keep their place
            // among the letters around them.
            text += QStringLiteral("<%1%2>").arg(QChar(command[1]), QChar(command[2]));
            break;
        default:
            commands << QStringLiteral("command %1").arg(static_cast<quint8>(command.front()));
            break;
    }
}
