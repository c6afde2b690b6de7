#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

#include "spots/AgwFrame.h"

// An AGW Packet Engine on 127.0.0.1 for the AGW link's tests. It answers the registration of a call as
// told, records every frame the client sends, and sends whatever frames or bytes a test gives it.
class FakeAgwEngine {
public:
    enum class Registration { Accept, Refuse, Ignore };

    explicit FakeAgwEngine(Registration answer = Registration::Accept);

    quint16 port() const { return server_.serverPort(); }
    const std::vector<AgwFrame>& received() const { return received_; }
    // The kinds of the frames received, in order, as a string ("Xm" after registration).
    QByteArray receivedKinds() const;
    bool waitForKinds(const QByteArray& kinds);

    void send(const AgwFrame& frame);
    void sendBytes(const QByteArray& bytes);
    // A monitored frame as an engine passes on what it heard: a header line, then the packet's text.
    void sendMonitored(const QString& from, const QString& to, const QByteArray& text);
    // The engine goes away.
    void drop();

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    AgwFrameReader reader_;
    std::vector<AgwFrame> received_;
    Registration answer_;
};
