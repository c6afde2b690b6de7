#include "spots/TelnetLink.h"

#include <QTimer>

#include "spots/PlainText.h"
#include "spots/SocketErrorText.h"
#include "spots/SpotLine.h"
#include "spots/TcpPort.h"

namespace {

// Read in pieces of some 25 spot lines, one a turn of the event loop, so a flood from the peer neither
// becomes one huge string nor holds the window.
constexpr qint64 kReadPiece = 2048;
constexpr int kInvalidPropertyValue = 380;

}  // namespace

TelnetLink::TelnetLink(QObject* parent) : QObject(parent), socket_(this) {
    connect(&socket_, &QTcpSocket::readyRead, this, &TelnetLink::readText);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &TelnetLink::socketFailed);
}

Status TelnetLink::open(const QString& host, const QString& portText) {
    close();
    const std::optional<quint16> port = tcpPortOf(portText);
    if (!port) return Status::failed(SocketErrorText(kInvalidPropertyValue));
    lines_ = LineAssembler();
    socket_.connectToHost(host, *port);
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
    // The cluster's prompt is answered: text that follows it begins a new line.
    endPartialLine();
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
    readPiece();
    // The rest follows as soon as the loop is free again.
    if (socket_.bytesAvailable() > 0 && !morePending_) {
        morePending_ = true;
        QTimer::singleShot(0, this, [this] {
            morePending_ = false;
            readText();
        });
    }
}

void TelnetLink::readPiece() {
    const QString text = plainText(socket_.read(kReadPiece));
    if (text.isEmpty()) return;
    Q_EMIT textReceived(text);
    // A cluster ends its prompt without a line end ("login: ", "... 0345Z >"); a spot it writes next
    // begins a line of its own.
    if (SpotLine::isSpot(text)) endPartialLine();
    for (const QString& line : lines_.append(text)) Q_EMIT lineReceived(line);
}

void TelnetLink::endPartialLine() {
    if (const std::optional<QString> line = lines_.endLine()) Q_EMIT lineReceived(*line);
}

void TelnetLink::socketFailed(QAbstractSocket::SocketError error) {
    // Text that arrived with the close is still the cluster's.
    while (socket_.bytesAvailable() > 0) readPiece();
    socket_.abort();
    if (error == QAbstractSocket::RemoteHostClosedError)
        Q_EMIT closedByRemote();
    else
        Q_EMIT failed(SocketErrorText(socketErrorNumber(error)));
}
