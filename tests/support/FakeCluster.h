#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A DX cluster on 127.0.0.1 for the Telnet link's tests: it takes one client and sends exactly the bytes a
// test gives it, each call one write, so tests can split lines across reads or join several in one.
class FakeCluster {
public:
    FakeCluster();

    quint16 port() const { return server_.serverPort(); }
    // Waits for the link to connect.
    bool waitForClient();
    // One write to the client, pushed out at once.
    void send(const QByteArray& bytes);
    // Everything the client sent so far.
    QByteArray received() const;
    bool waitForReceived(const QByteArray& bytes);
    // Closes the connection from the cluster's side.
    void hangUp();

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray received_;
};
