#pragma once

#include <QTcpServer>

// A port on 127.0.0.1 that nothing listens on: the one a server was just given and has given up again.
// 0 when no server could listen.
inline quint16 unusedLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
