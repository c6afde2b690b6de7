/*
 * Drives one serial port in both directions. open() sets everything up on the closed port and
 * opens it last. Received bytes become text and pass through lines_, which keeps an unfinished
 * line between reads, while both send methods write straight to port_ and hand back its Status.
 */
#include "spots/TncLink.h"

#include "rig/HexText.h"
#include "spots/PlainText.h"

namespace {

// None and any value not listed give no handshaking.
SerialPort::Handshaking handshakingOf(TncHandshaking handshaking) {
    switch (handshaking) {
        case TncHandshaking::XonXoff:
            return SerialPort::Handshaking::XonXoff;
        case TncHandshaking::Rts:
            return SerialPort::Handshaking::RtsCts;
        case TncHandshaking::RtsXonXoff:
            return SerialPort::Handshaking::Both;
        default:
            return SerialPort::Handshaking::None;
    }
}

}  // namespace

Status TncLink::open(const PackSpotSettings& settings) {
    // Closing first means a refused settings string returns with the old port already released.
    port_.close();
    port_.setCommPort(settings.TNCCommPort);
    if (!port_.setSettings(settings.TNCSettings()))
        return Status::failed(
            QStringLiteral("The serial settings \"%1\" are not valid.").arg(settings.TNCSettings()));
    const SerialPort::Handshaking handshaking = handshakingOf(settings.TNCHandshaking);
    port_.setHandshaking(handshaking);
    port_.setDtr(false);
    port_.setRts(handshaking == SerialPort::Handshaking::RtsCts ||
                 handshaking == SerialPort::Handshaking::Both);
    // Cleared before the open, so a failed open does not leave an earlier reason standing.
    powerLineFailure_.clear();
    if (Status opened = port_.open(); !opened) return opened;
    Status power = Status::ok();
    if (settings.TNCPower == TncPower::Rts) power = port_.setRts(true);
    if (settings.TNCPower == TncPower::Dtr) power = port_.setDtr(true);
    // Only recorded: the open still reports success, and callers must ask powerLineFailure().
    if (!power) powerLineFailure_ = power.description();
    return Status::ok();
}

QStringList TncLink::readLines() {
    if (!port_.isOpen()) return {};
    const QByteArray received = port_.input();
    if (received.isEmpty()) return {};
    return lines_.append(plainText(received));
}

Status TncLink::sendLine(const QString& text) {
    return port_.output(text.toLatin1() + '\r');
}

std::optional<char> TncLink::commandCharacter(const QString& hexDigits) {
    // front() below takes a single byte, so longer input such as "0304" is refused rather than cut
    // short.
    if (hexDigits.isEmpty() || hexDigits.size() > 2) return std::nullopt;
    const QByteArray code = PackedHexToBytes(hexDigits);
    if (code.isEmpty()) return std::nullopt;
    return code.front();
}

Status TncLink::sendCommandCharacter(const QString& hexDigits) {
    const std::optional<char> character = commandCharacter(hexDigits);
    if (!character)
        return Status::failed(QStringLiteral("\"%1\" is not a hexadecimal character code.").arg(hexDigits));
    // One bare byte, without the carriage return that sendLine() adds.
    return port_.output(QByteArray(1, *character));
}
