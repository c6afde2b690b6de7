#include "spots/TelnetLink.h"

#include "spots/PlainText.h"
#include "spots/SocketErrorText.h"

namespace {

// Read in pieces, so one flood from the peer never becomes one huge string.
constexpr qint64 kReadPiece = 4096;
constexpr int kInvalidPropertyValue = 380;

}  // namespace

TelnetLink::TelnetLink(QObject* parent) : QObject(parent), socket_(this) {
    connect(&socket_, &QTcpSocket::readyRead, this, &TelnetLink::readText);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &TelnetLink::socketFailed);
}

Status TelnetLink::open(const QString& host, const QString& portText) {
    close();
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) return Status::failed(SocketErrorText(kInvalidPropertyValue));
    lines_ = LineAssembler();
    socket_.connectToHost(host, quint16(port));
    return Status::ok();
}

void TelnetLink::close() {
    socket_.abort();
}

bool TelnetLink::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

bool TelnetLink::sendLine(const QString& text) {
    if (!isConnected()) return false;
    socket_.write(text.toLatin1() + "\r\n");
    return true;
}

QString TelnetLink::attemptingText(const QString& host, quint16 port) {
    return QStringLiteral("Attempting connection to: %1:%2\r\n\r\n").arg(host).arg(port);
}

QString TelnetLink::notEstablishedText() {
    return QStringLiteral("**  Connection not yet established.  Please wait a moment and try again.\r\n\r\n");
}

void TelnetLink::readText() {
    while (socket_.bytesAvailable() > 0) {
        const QString text = plainText(socket_.read(kReadPiece));
        if (text.isEmpty()) continue;
        Q_EMIT textReceived(text);
        for (const QString& line : lines_.append(text)) Q_EMIT lineReceived(line);
    }
}

void TelnetLink::socketFailed(QAbstractSocket::SocketError error) {
    // Text that arrived with the close is still the cluster's.
    readText();
    socket_.abort();
    if (error == QAbstractSocket::RemoteHostClosedError)
        Q_EMIT closedByRemote();
    else
        Q_EMIT failed(SocketErrorText(socketErrorNumber(error)));
}
