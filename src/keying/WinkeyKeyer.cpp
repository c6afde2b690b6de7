/*
 * Talks to the keyer over a serial port without blocking the program. wk_open() sends an echo test
 * and starts a timer, on which takeOpenReply() goes from the echo to the version until
 * finishOpen() reports the result. A nonzero version_ is what counts as open, and send() drops
 * bytes while it is 0. Once the timer has stopped, callers have to poll: requestStatus() asks, and
 * wk_getstatus() reads the answers and notices an overdue one.
 */
#include "keying/WinkeyKeyer.h"

#include "keying/WinkeyProtocol.h"
#include "platform/Clock.h"

namespace {

// The keyer answers within a few characters' time at 1200 baud; polling finer gains nothing.
constexpr int kPollMs = 10;
// Asking for the status more often than this would fill the slow line while the keyer is busy.
constexpr std::chrono::milliseconds kStatusAskInterval{250};

}  // namespace

QString WinkeyKeyer::openResultText(int result) {
    switch (result) {
        case kSuccess:
            return QStringLiteral("WK Success!");
        case kNoEchoResponse:
            return QStringLiteral("No Echo Response");
        case kEchoMismatch:
            return QStringLiteral("Echo Mismatch");
        case kNoOpenResponse:
            return QStringLiteral("No Open Response");
        case kComOpenFailed:
            return QStringLiteral("Com Open Failed");
        case kGetComStateFailed:
            return QStringLiteral("Get Com ST Failed");
        case kSetComStateFailed:
            return QStringLiteral("Set Com ST Failed");
        case kAlreadyOpen:
            return QStringLiteral("WK Already Open");
        case kNotOpen:
            return QStringLiteral("WK Not Open");
        default:
            return QString();
    }
}

WinkeyKeyer::WinkeyKeyer(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    openTimer_.setInterval(kPollMs);
    connect(&openTimer_, &QTimer::timeout, this, &WinkeyKeyer::takeOpenReply);
    // A port lost while opening fails the open when its answer is overdue.
    connect(&port_, &SerialPort::lost, this, [this](const QString& port, const QString& reason) {
        if (!isOpen()) return;
        // Closing first means that listeners to portLost already find isOpen() false.
        wk_close();
        Q_EMIT portLost(port, reason);
    });
}

WinkeyKeyer::~WinkeyKeyer() {
    wk_close();
}

// A call during a running open is dropped without a signal of its own; the openFinished() of the
// open under way answers it.
void WinkeyKeyer::wk_open(int comPort) {
    if (isOpen()) return finishOpenLater(kAlreadyOpen);
    if (isOpening()) return;
    port_.close();
    port_.setCommPort(comPort);
    if (!port_.setSettings(QString::fromLatin1(WinkeyProtocol::kSerialSettings)))
        return finishOpenLater(kSetComStateFailed);
    if (!port_.open()) return finishOpenLater(kComOpenFailed);
    port_.input();  // whatever the line held before the keyer was asked
    port_.output(WinkeyProtocol::echoTest());
    step_ = Step::Echo;
    stepDeadline_ = clock_.steady() + kReplyTimeout;
    openTimer_.start();
}

// Runs at each timer tick. Both steps have their own 1000 ms, so a keyer that echoes late and then
// sends no version fails after up to about two seconds.
void WinkeyKeyer::takeOpenReply() {
    const QByteArray reply = port_.input();
    if (reply.isEmpty()) {
        if (clock_.steady() >= stepDeadline_)
            finishOpen(step_ == Step::Echo ? kNoEchoResponse : kNoOpenResponse);
        return;
    }
    if (step_ == Step::Echo) {
        // The first byte alone decides; bytes read along with it are dropped.
        if (static_cast<quint8>(reply.front()) != WinkeyProtocol::kEchoProbe)
            return finishOpen(kEchoMismatch);
        port_.output(WinkeyProtocol::hostOpen());
        step_ = Step::Version;
        stepDeadline_ = clock_.steady() + kReplyTimeout;
        return;
    }
    // Setting the version is what opens the keyer, so it must come before finishOpen(), which
    // closes the port of a keyer that is not open.
    version_ = static_cast<quint8>(reply.front());
    finishOpen(kSuccess);
}

void WinkeyKeyer::finishOpen(int result) {
    openTimer_.stop();
    step_ = Step::Idle;
    if (!isOpen()) port_.close();
    status_ = 0;
    statusAskedAt_.reset();
    lastStatusAsk_.reset();
    Q_EMIT openFinished(result, version_);
}

// The zero timer lets wk_open() return before the signal goes out. version_ is read when the timer
// fires, so kAlreadyOpen carries the version of the running keyer.
void WinkeyKeyer::finishOpenLater(int result) {
    QTimer::singleShot(0, this, [this, result] { Q_EMIT openFinished(result, version_); });
}

// Also breaks off an open that is waiting for a reply; no openFinished() follows for it.
void WinkeyKeyer::wk_close() {
    openTimer_.stop();
    step_ = Step::Idle;
    const bool wasOpen = isOpen();
    // Closed before the goodbye, so that a port found gone by it is not reported as lost.
    version_ = 0;
    if (wasOpen) port_.output(WinkeyProtocol::hostClose());
    port_.close();
    status_ = 0;
    statusAskedAt_.reset();
    lastStatusAsk_.reset();
}

void WinkeyKeyer::send(const QByteArray& bytes) {
    if (isOpen() && !bytes.isEmpty()) port_.output(bytes);
}

void WinkeyKeyer::wk_wpm(quint8 wordsPerMinute) {
    send(WinkeyProtocol::speed(wordsPerMinute));
}
void WinkeyKeyer::wk_weight(quint8 weight) {
    send(WinkeyProtocol::weight(weight));
}
void WinkeyKeyer::wk_ditdah_ratio(quint8 ratio) {
    send(WinkeyProtocol::ditDahRatio(ratio));
}
void WinkeyKeyer::wk_ptt_leadtail(quint8 leadIn, quint8 tail) {
    send(WinkeyProtocol::pttLeadTail(leadIn, tail));
}
void WinkeyKeyer::wk_pincfg(quint8 config) {
    send(WinkeyProtocol::pinConfig(config));
}
void WinkeyKeyer::wk_setmode(quint8 mode) {
    send(WinkeyProtocol::mode(mode));
}
void WinkeyKeyer::wk_char(QChar c) {
    send(WinkeyProtocol::characterBytes(c));
}
void WinkeyKeyer::wk_clearbuf() {
    send(WinkeyProtocol::clearBuffer());
}
void WinkeyKeyer::wk_backspace() {
    send(WinkeyProtocol::backspace());
}

void WinkeyKeyer::takeInput() {
    const QByteArray received = port_.input();
    if (received.isEmpty()) return;
    // Whatever arrives shows that the keyer is alive, so an echo or speed byte settles the open
    // question as well as a status byte does.
    statusAskedAt_.reset();
    for (char byte : received) {
        const WinkeyProtocol::Reply reply = WinkeyProtocol::classify(static_cast<quint8>(byte));
        // With several status bytes in one read, the last one stands.
        if (reply.kind == WinkeyProtocol::ReplyKind::Status) status_ = reply.value;
    }
}

int WinkeyKeyer::wk_getstatus() {
    if (!isOpen()) return 0;
    // Read before the deadline is tested, so an answer already waiting at the port keeps a late
    // poll from giving up the keyer.
    takeInput();
    if (statusAskedAt_ && clock_.steady() - *statusAskedAt_ >= kStatusTimeout) {
        // This zeroes status_, so the call returns 0 for a keyer just given up.
        wk_close();
        Q_EMIT stoppedAnswering();
    }
    return status_;
}

void WinkeyKeyer::requestStatus() {
    if (!isOpen() || statusAskedAt_) return;
    const std::chrono::milliseconds now = clock_.steady();
    // Asked at 1000 ms and answered at 1030, the keyer is not asked again before 1250.
    if (lastStatusAsk_ && now - *lastStatusAsk_ < kStatusAskInterval) return;
    statusAskedAt_ = lastStatusAsk_ = now;
    port_.output(WinkeyProtocol::requestStatus());
}
