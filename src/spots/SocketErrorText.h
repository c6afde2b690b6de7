#pragma once

#include <QAbstractSocket>
#include <QString>

// The text the spotting terminal shows for a socket error number ("ERROR: Address in use." for 10048),
// or "Error number " and the number for one it does not know.
QString SocketErrorText(int errorNumber);

// The error number of the classic socket layer that matches a Qt socket error, so that the operator reads
// the same texts as ever.
int socketErrorNumber(QAbstractSocket::SocketError error);
