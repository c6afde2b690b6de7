#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>

#include "platform/Status.h"
#include "spots/LineAssembler.h"

// The link to a DX cluster's Telnet port. The operator logs in by hand: the cluster's prompts arrive as
// text (a prompt has no line end, so text is passed on as it comes), the typed answers go out as lines.
// Complete lines are passed on as well, for the spot intake; an answer, or a piece of text that begins
// with a spot, ends a prompt's line. It knows no window: it reports through its signals.
class TelnetLink : public QObject {
    Q_OBJECT
public:
    explicit TelnetLink(QObject* parent = nullptr);

    // Starts connecting to the cluster; the outcome arrives later as text or as failed(). A port text
    // that is not a whole number from 1 to 65535 fails at once and nothing is attempted.
    Status open(const QString& host, const QString& portText);
    // Closes the connection, also one not yet made; nothing when there is none.
    void close();
    bool isConnected() const;

    // Sends `text` followed by CR LF; false, sending nothing, while the connection is not established.
    // A prompt it answers is a line of its own.
    bool sendLine(const QString& text);

    // "Attempting connection to: host:port" and two line ends, for the terminal.
    static QString attemptingText(const QString& host, quint16 port);
    // The terminal's answer to a line typed before the connection is established.
    static QString notEstablishedText();

Q_SIGNALS:
    // Received text as it came, plain (see plainText), for the terminal.
    void textReceived(const QString& text);
    // Each complete line of the received text, without its line end.
    void lineReceived(const QString& line);
    // The connection failed or broke; the message is the socket error's text. The link is closed.
    void failed(const QString& message);
    // The cluster closed the connection. The link is closed.
    void closedByRemote();

private:
    void readText();
    void readPiece();
    // Passes on the line begun, ended where it stands.
    void endPartialLine();
    void socketFailed(QAbstractSocket::SocketError error);

    QTcpSocket socket_;
    LineAssembler lines_;
    bool morePending_ = false;  // the rest of a flood is due at the next turn of the event loop
};
