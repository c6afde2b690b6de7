#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <optional>

#include "spots/AgwFrame.h"

// Where the AGW Packet Engine listens: TARNEL_AGW ("host:port") when it is set and well formed, else the
// per-user settings AGW/Host and AGW/Port, else 127.0.0.1:8000.
struct AgwEngineAddress {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 8000;

    static AgwEngineAddress configured();
};

// Our client of the AGW Packet Engine. It registers the station's call, switches monitoring on and then
// keeps the frames the engine sends until the spot link's poll takes them, one a tick. It knows no
// window: it reports through its signals.
class AgwLink : public QObject {
    Q_OBJECT
public:
    // Frames waiting for the poll; a burst beyond this means the poll cannot keep up with the engine.
    static constexpr size_t kMaxQueuedFrames = 1000;

    static constexpr char kRegisteredText[] = "\r\n** Successfully connected to AGW Packet Engine **\r\n\r\n";
    static constexpr char kOwnCallRequiredText[] =
        "Please enter your call sign on the setup form to transmit!";
    static constexpr char kOwnCallRequiredTitle[] = "Call Sign Required!";
    static constexpr char kRegistrationFailedTitle[] = "Unable to connect to the AGW Packet Engine.";
    // What the operator is told when the engine cannot be reached or refuses the call: in a message box,
    // and at more length in the terminal.
    static QString registrationFailedMessage();
    static QString registrationFailedTerminalText();

    explicit AgwLink(QObject* parent = nullptr);
    // Leaves the engine without a word: the socket's last signals find the link closed.
    ~AgwLink() override;

    // Connects to the engine and registers `ownCall`; registered() or registrationFailed() follows.
    void open(const AgwEngineAddress& engine, const QString& ownCall);
    // Unregisters and leaves the engine; nothing when the link is closed.
    void close();
    bool isRegistered() const { return state_ == State::Registered; }

    // The oldest frame received and not yet taken.
    std::optional<AgwFrame> takeFrame();

    // Requests a connection to `call`, ends the one with `call`, sends text to the connected `call`.
    void connectTo(const QString& call);
    void disconnectFrom(const QString& call);
    void sendData(const QString& call, const QString& text);

    // How long the engine may take to answer the registration.
    void setRegistrationTimeout(int milliseconds) { registrationTimer_.setInterval(milliseconds); }

Q_SIGNALS:
    void registered();
    // The engine could not be reached, refused the call or did not answer in time; the link is closed.
    void registrationFailed();
    // The registered link broke (the engine went away or broke the protocol's bounds); it is closed, and
    // the message says why.
    void failed(const QString& message);

private:
    enum class State { Closed, Connecting, Registering, Registered };

    void send(char kind, const QString& callTo, const QByteArray& data = QByteArray(), quint8 pid = 0);
    void readFrames();
    void socketFailed();
    void abandon();
    void breakLink(const QString& message);

    QTcpSocket socket_;
    QTimer registrationTimer_;
    AgwFrameReader reader_;
    std::deque<AgwFrame> frames_;
    QString ownCall_;
    State state_ = State::Closed;
};
