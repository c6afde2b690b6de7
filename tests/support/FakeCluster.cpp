/*
 * Listens on a loopback port the system picks and gathers the client's bytes through socket
 * signals, so they come in only while the event loop turns, as in the two waits.
 */
#include "support/FakeCluster.h"

#include "support/EventWait.h"

FakeCluster::FakeCluster() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        client_ = server_.nextPendingConnection();
        QObject::connect(client_, &QTcpSocket::readyRead, [this] { received_ += client_->readAll(); });
    });
}

bool FakeCluster::waitForClient() {
    return waitUntil([this] { return !client_.isNull(); });
}

void FakeCluster::send(const QByteArray& bytes) {
    if (!client_) return;
    client_->write(bytes);
    client_->flush();
}

QByteArray FakeCluster::received() const {
    return received_;
}

bool FakeCluster::waitForReceived(const QByteArray& bytes) {
    // Looks anywhere in all bytes so far, so earlier traffic can satisfy it.
    return waitUntil([&] { return received_.contains(bytes); });
}

void FakeCluster::hangUp() {
    if (client_) client_->disconnectFromHost();
}
