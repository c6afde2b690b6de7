/*
 * Plays the engine's side of an AGW connection on a loopback port the system picks. Bytes from the
 * client go through the frame reader into the record, and an 'X' frame is answered on the way; all
 * of this runs from socket signals, so the event loop must turn, as it does in waitForKinds().
 */
#include "support/FakeAgwEngine.h"

#include "support/EventWait.h"

FakeAgwEngine::FakeAgwEngine(Registration answer) : answer_(answer) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        client_ = server_.nextPendingConnection();
        QObject::connect(client_, &QTcpSocket::readyRead, [this] {
            reader_.append(client_->readAll());
            // One read may end inside a frame or bring several, so the reader is emptied each
            // time.
            while (std::optional<AgwFrame> frame = reader_.next()) {
                received_.push_back(*frame);
                if (frame->kind == 'X' && answer_ != Registration::Ignore) {
                    AgwFrame reply;
                    reply.kind = 'X';
                    reply.callFrom = frame->callFrom;
                    reply.data = QByteArray(1, answer_ == Registration::Accept ? 1 : 0);
                    send(reply);
                }
            }
        });
    });
}

QByteArray FakeAgwEngine::receivedKinds() const {
    QByteArray kinds;
    for (const AgwFrame& frame : received_) kinds.append(frame.kind);
    return kinds;
}

bool FakeAgwEngine::waitForKinds(const QByteArray& kinds) {
    // The whole string must match: waiting for "X" fails once "Xm" has come in.
    return waitUntil([&] { return receivedKinds() == kinds; });
}

void FakeAgwEngine::send(const AgwFrame& frame) {
    sendBytes(frame.encode());
}

void FakeAgwEngine::sendBytes(const QByteArray& bytes) {
    if (!client_) return;
    client_->write(bytes);
    client_->flush();
}

void FakeAgwEngine::sendMonitored(const QString& from, const QString& to, const QByteArray& text) {
    AgwFrame frame;
    frame.kind = 'U';
    frame.callFrom = from;
    frame.callTo = to;
    // The text is joined on as raw bytes, and Len gives its size: 5 for "hello".
    frame.data = QStringLiteral(" 1:Fm %1 To %2 <UI pid=F0 Len=%3 >[12:30:05]\r")
                     .arg(from, to)
                     .arg(text.size())
                     .toLatin1() +
                 text;
    send(frame);
}

void FakeAgwEngine::drop() {
    // abort() drops the connection at once, without sending what is still queued.
    if (client_) client_->abort();
    server_.close();
}
