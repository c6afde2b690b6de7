/*
 * Keeps a TCP connection to the packet engine as a small state machine. Opening connects the
 * socket, the connected signal sends the registration, and a positive answer turns monitoring on;
 * later frames then wait in a queue until takeFrame removes them. The current state decides
 * whether a problem is reported as a failed registration, as a broken link or not at all. Failures
 * close the link before they emit their signal, so a handler may open it again at once.
 */
#include "spots/AgwLink.h"

#include "platform/UserSettings.h"
#include "spots/SpotHelp.h"
#include "spots/TcpPort.h"

namespace {

// Letter case matters in these kinds: X registers a call and x removes it again.
constexpr char kRegister = 'X';
constexpr char kUnregister = 'x';
constexpr char kMonitor = 'm';
constexpr char kConnect = 'C';
constexpr char kData = 'D';
constexpr char kDisconnect = 'd';
constexpr quint8 kNoLayer3 = 0xF0;  // the PID of plain text in connected mode
constexpr int kDefaultRegistrationTimeoutMs = 5000;

const char kUnableText[] =
    "Unable to connect to the AGW Packet Engine.  To use the AGW Packet Engine to send and receive packet "
    "with your soundcard or devices such a Baypac:";
const char kDownloadText[] = "- Download the freely available software from ";
const char kMakeSureText[] =
    "- Make sure the AGW Packet Engine software is running and configure it as described on the AGW Packet "
    "Engine website.";
const char kRunText[] =
    "- Run the Packet Engine software and configure it as described on the AGW Packet Engine website for "
    "your sound card or TNC.";
const char kClickOpenText[] = "- Click Open from this program.";

QString downloadLine() {
    return QLatin1String(kDownloadText) + QLatin1String(kAgwEngineDownloadAddress);
}

}  // namespace

AgwEngineAddress AgwEngineAddress::configured() {
    AgwEngineAddress address;
    const QString fromEnvironment = qEnvironmentVariable("TARNEL_AGW");
    // The last colon separates the port, so a host may contain colons itself: ::1:8000 gives host
    // ::1 and port 8000.
    const qsizetype colon = fromEnvironment.lastIndexOf(u':');
    // A colon in first place would leave no host, so such a value is passed over; an unusable port
    // likewise sends the search on to the settings.
    if (colon > 0) {
        if (const std::optional<quint16> port = tcpPortOf(fromEnvironment.mid(colon + 1))) {
            address.host = fromEnvironment.left(colon).trimmed();
            address.port = *port;
            return address;
        }
    }
    const QString host = UserSettings::get(QStringLiteral("AGW/Host")).trimmed();
    // Host and port are taken independently, so a stored host without a stored port is used with
    // 8000.
    if (!host.isEmpty()) address.host = host;
    if (const std::optional<quint16> port = tcpPortOf(UserSettings::get(QStringLiteral("AGW/Port"))))
        address.port = *port;
    return address;
}

QString AgwLink::registrationFailedMessage() {
    return QLatin1String(kUnableText) + QStringLiteral("\r\n\r\n") + downloadLine() +
           QStringLiteral("\r\n\r\n") + QLatin1String(kMakeSureText);
}

QString AgwLink::registrationFailedTerminalText() {
    QString text;
    for (const QString& paragraph : {QString::fromLatin1(kUnableText), downloadLine(),
                                     QString::fromLatin1(kRunText), QString::fromLatin1(kClickOpenText)})
        text += paragraph + QStringLiteral("\r\n\r\n");
    return text;
}

AgwLink::AgwLink(QObject* parent) : QObject(parent), socket_(this), registrationTimer_(this) {
    // One timeout covers both the TCP connection and the engine's answer, because open starts it
    // before connecting.
    registrationTimer_.setSingleShot(true);
    registrationTimer_.setInterval(kDefaultRegistrationTimeoutMs);
    connect(&registrationTimer_, &QTimer::timeout, this, [this] {
        abandon();
        Q_EMIT registrationFailed();
    });
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        state_ = State::Registering;
        send(kRegister, QString());
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &AgwLink::readFrames);
    // A lost connection can raise both this signal and disconnected. The first one closes the
    // link, and the second then finds it closed and does nothing.
    connect(&socket_, &QTcpSocket::errorOccurred, this, &AgwLink::socketFailed);
    connect(&socket_, &QTcpSocket::disconnected, this, &AgwLink::socketFailed);
}

AgwLink::~AgwLink() {
    abandon();
}

void AgwLink::open(const AgwEngineAddress& engine, const QString& ownCall) {
    // Ends any earlier connection first, so its late signals cannot be mistaken for those of the
    // new one.
    abandon();
    ownCall_ = ownCall;
    // A fresh reader drops a half-received frame and the broken mark of the previous stream.
    reader_ = AgwFrameReader();
    // The state is set before connecting because socketFailed ignores errors while the link is
    // closed.
    state_ = State::Connecting;
    registrationTimer_.start();
    socket_.connectToHost(engine.host, engine.port);
}

void AgwLink::close() {
    if (state_ != State::Registered) {
        abandon();
        return;
    }
    send(kUnregister, QString());
    // Marked closed before the socket disconnects, so the disconnected signal that follows is not
    // reported as a lost link.
    state_ = State::Closed;
    frames_.clear();
    // Out now: when the program is closing, no event loop runs to write it later.
    socket_.flush();
    // Unlike abort, this lets data still waiting be written before the connection ends.
    socket_.disconnectFromHost();
}

std::optional<AgwFrame> AgwLink::takeFrame() {
    if (frames_.empty()) return std::nullopt;
    AgwFrame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

void AgwLink::connectTo(const QString& call) {
    // A request made while the link is not registered is dropped without a signal; the two methods
    // below behave the same way.
    if (isRegistered()) send(kConnect, call);
}

void AgwLink::disconnectFrom(const QString& call) {
    if (isRegistered()) send(kDisconnect, call);
}

void AgwLink::sendData(const QString& call, const QString& text) {
    if (isRegistered()) send(kData, call, text.toLatin1(), kNoLayer3);
}

// Does not check the state itself, because the registration frame must go out before the link
// counts as registered. The radio port stays at its default of 0.
void AgwLink::send(char kind, const QString& callTo, const QByteArray& data, quint8 pid) {
    AgwFrame frame;
    frame.kind = kind;
    frame.pid = pid;
    frame.callFrom = ownCall_;
    frame.callTo = callTo;
    frame.data = data;
    socket_.write(frame.encode());
}

void AgwLink::readFrames() {
    reader_.append(socket_.readAll());
    // One read may bring part of a frame or several frames. The state is tested again each round
    // because a handler of registered() may have closed the link meanwhile.
    while (state_ != State::Closed) {
        std::optional<AgwFrame> frame = reader_.next();
        if (!frame) break;
        if (state_ == State::Registering) {
            // Whatever comes before the answer to the registration belongs to no one yet.
            if (frame->kind != kRegister) continue;
            registrationTimer_.stop();
            // A first data byte of 1 means the call was accepted; an empty answer or another value
            // counts as a refusal.
            if (frame->data.isEmpty() || frame->data.at(0) != 1) {
                abandon();
                Q_EMIT registrationFailed();
                return;
            }
            state_ = State::Registered;
            send(kMonitor, QString());
            // Emitted after the state change, so a handler can already call connectTo. Frames that
            // arrived behind the answer are queued by the following rounds.
            Q_EMIT registered();
            continue;
        }
        // Tested before adding, so the queue never holds more than 1000 frames; the next one
        // closes the link and the waiting frames are discarded.
        if (frames_.size() == kMaxQueuedFrames) {
            breakLink(QStringLiteral(
                          "** More than %1 frames from the AGW Packet Engine are waiting: link closed **")
                          .arg(kMaxQueuedFrames));
            return;
        }
        frames_.push_back(std::move(*frame));
    }
    // An empty result from next() can mean either that more bytes are needed or that the stream is
    // broken, and only the latter ends the link.
    if (!reader_.broken()) return;
    if (state_ == State::Registering) {
        abandon();
        Q_EMIT registrationFailed();
    } else if (state_ == State::Registered) {
        breakLink(QStringLiteral("** The AGW Packet Engine sent a frame longer than %1 bytes: link closed **")
                      .arg(AgwFrameReader::kMaxDataLength));
    }
}

void AgwLink::socketFailed() {
    switch (state_) {
        case State::Closed:
            return;
        case State::Connecting:
        case State::Registering:
            abandon();
            Q_EMIT registrationFailed();
            return;
        case State::Registered:
            breakLink(QStringLiteral("** Lost the connection to the AGW Packet Engine **"));
            return;
    }
}

void AgwLink::abandon() {
    // The state must change before abort(), which can emit disconnected while it runs;
    // socketFailed would otherwise treat this deliberate end as a failure.
    state_ = State::Closed;
    registrationTimer_.stop();
    frames_.clear();
    socket_.abort();
}

void AgwLink::breakLink(const QString& message) {
    // Clears the waiting frames too, so a handler of failed() finds none left to take.
    abandon();
    Q_EMIT failed(message);
}
