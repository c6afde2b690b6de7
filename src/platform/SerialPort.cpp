#include "platform/SerialPort.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QThread>

#include "platform/PlainChars.h"
#include "platform/SerialPortMap.h"

namespace {

constexpr qint32 kHighestBaudRate = 4000000;
// Long enough for a few hundred bytes at the slowest rig rate, short enough that a line stopped by flow
// control cannot hang the program on its way out.
constexpr int kCloseDrainMs = 2000;
// Reading stops after this much in one call, so a peer that never stops sending cannot hold the caller.
constexpr qsizetype kInputReadPerCall = 4 * SerialPort::kInputLimit;

// A whole number of decimal digits without a leading zero, or nothing.
std::optional<qint64> plainNumber(QStringView text) {
    if (text.isEmpty() || text.size() > 9 || text.front() == u'0') return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool usesRtsCts(SerialPort::Handshaking handshaking) {
    return handshaking == SerialPort::Handshaking::RtsCts || handshaking == SerialPort::Handshaking::Both;
}

// Ports that are not real serial ports (a pseudo-terminal bridged to a remote rig, say) have no modem
// lines; they are still good for bytes.
bool hasNoModemLines(int error) {
    return error == ENOTTY || error == EINVAL;
}

// A line that has hung up (a USB adapter pulled) says so to every poll from then on.
bool hungUp(int descriptor) {
    pollfd watched{descriptor, 0, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}

QString hungUpReason() {
    return QStringLiteral("the line hung up");
}

}  // namespace

std::optional<SerialSettings> SerialSettings::parse(QStringView text) {
    const QList<QStringView> fields = text.split(u',');
    if (fields.size() != 4) return std::nullopt;
    SerialSettings settings;

    const std::optional<qint64> baud = plainNumber(fields[0]);
    if (!baud || *baud > kHighestBaudRate) return std::nullopt;
    settings.baudRate = qint32(*baud);

    if (fields[1].size() != 1) return std::nullopt;
    switch (fields[1].front().toUpper().unicode()) {
        case u'N':
            settings.parity = QSerialPort::NoParity;
            break;
        case u'O':
            settings.parity = QSerialPort::OddParity;
            break;
        case u'E':
            settings.parity = QSerialPort::EvenParity;
            break;
        default:
            return std::nullopt;
    }

    const std::optional<qint64> dataBits = plainNumber(fields[2]);
    if (!dataBits || *dataBits < 5 || *dataBits > 8) return std::nullopt;
    settings.dataBits = QSerialPort::DataBits(*dataBits);

    if (fields[3] == u"1") {
        settings.stopBits = QSerialPort::OneStop;
    } else if (fields[3] == u"2") {
        settings.stopBits = QSerialPort::TwoStop;
    } else {
        return std::nullopt;
    }
    return settings;
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    port_.setReadBufferSize(kInputLimit);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::loseDevice);
}

SerialPort::~SerialPort() {
    close();
}

void SerialPort::setCommPort(int portNumber) {
    commPort_ = portNumber;
}

bool SerialPort::setSettings(const QString& text) {
    const std::optional<SerialSettings> parsed = SerialSettings::parse(text);
    if (!parsed) return false;
    settings_ = *parsed;
    return true;
}

void SerialPort::setHandshaking(Handshaking handshaking) {
    handshaking_ = handshaking;
}

QString SerialPort::portLabel() const {
    return QStringLiteral("COM%1").arg(commPort_);
}

Status SerialPort::open() {
    if (isOpen()) return Status::failed(QStringLiteral("%1 is already open.").arg(portLabel()));
    const QString path = serialDevicePath(commPort_);
    if (path.isEmpty())
        return Status::failed(QStringLiteral("%1 is not a serial port number (1 to 255).").arg(portLabel()));

    if (port_.isOpen()) port_.close();  // a device lost on another thread, its loss not yet told
    port_.setPortName(path);
    if (!port_.open(QIODevice::ReadWrite)) {
        QString reason;
        switch (port_.error()) {
            case QSerialPort::DeviceNotFoundError:
                reason = QStringLiteral("the device does not exist");
                break;
            case QSerialPort::PermissionError:
                reason = QStringLiteral("the device is in use or may not be opened");
                break;
            default:
                reason = port_.errorString();
                break;
        }
        return Status::failed(
            QStringLiteral("%1 (%2) could not be opened: %3.").arg(portLabel(), path, reason));
    }

    // Linux raises DTR and RTS as the device opens; on a keying line that keys the transmitter, so they
    // go back to their levels before anything else is done. The lock keeps a line change from another
    // thread from slipping in between.
    std::lock_guard lock(lineMutex_);
    const bool dtrHigh = dtr_.load();
    const bool rtsHigh = rts_.load() || usesRtsCts(handshaking_);
    Status opened = setLines(port_.handle(), dtrHigh, rtsHigh);
    if (opened) opened = applySettings();
    if (!opened) {
        int both = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(port_.handle(), TIOCMBIC, &both);
        port_.close();
        return opened;
    }
    lineDescriptor_ = port_.handle();
    rts_ = rtsHigh;
    open_ = true;
    return Status::ok();
}

Status SerialPort::setLines(int descriptor, bool dtrHigh, bool rtsHigh) {
    int lower = (dtrHigh ? 0 : TIOCM_DTR) | (rtsHigh ? 0 : TIOCM_RTS);
    int raise = (dtrHigh ? TIOCM_DTR : 0) | (rtsHigh ? TIOCM_RTS : 0);
    if ((lower == 0 || ::ioctl(descriptor, TIOCMBIC, &lower) == 0) &&
        (raise == 0 || ::ioctl(descriptor, TIOCMBIS, &raise) == 0))
        return Status::ok();
    const int error = errno;
    if (hasNoModemLines(error)) return Status::ok();
    return Status::failed(QStringLiteral("%1 (%2): the modem lines could not be set: %3.")
                              .arg(portLabel(), port_.portName(), systemErrorText(error)));
}

Status SerialPort::applySettings() {
    const QString refused = QStringLiteral("%1 (%2) refused the settings: %3.");
    bool rateSet = port_.setBaudRate(settings_.baudRate);
    // Some drivers have no 56000; the nearest standard rate is what such a rig then runs at.
    if (!rateSet && settings_.baudRate == 56000) rateSet = port_.setBaudRate(57600);
    if (!rateSet)
        return Status::failed(
            refused.arg(portLabel(), port_.portName(), QStringLiteral("rate %1").arg(settings_.baudRate)));
    if (!port_.setDataBits(settings_.dataBits) || !port_.setParity(settings_.parity) ||
        !port_.setStopBits(settings_.stopBits))
        return Status::failed(refused.arg(portLabel(), port_.portName(), port_.errorString()));

    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (handshaking_ == Handshaking::XonXoff) flow = QSerialPort::SoftwareControl;
    if (usesRtsCts(handshaking_)) flow = QSerialPort::HardwareControl;
    if (!port_.setFlowControl(flow))
        return Status::failed(refused.arg(portLabel(), port_.portName(), port_.errorString()));
    if (handshaking_ == Handshaking::Both) {
        // Both kinds at once is a plain termios setting that QSerialPort does not offer.
        termios attributes{};
        if (::tcgetattr(port_.handle(), &attributes) != 0)
            return Status::failed(refused.arg(portLabel(), port_.portName(), systemErrorText(errno)));
        attributes.c_iflag |= IXON | IXOFF;
        if (::tcsetattr(port_.handle(), TCSANOW, &attributes) != 0)
            return Status::failed(refused.arg(portLabel(), port_.portName(), systemErrorText(errno)));
    }
    return Status::ok();
}

void SerialPort::close() {
    if (!isOpen()) return;
    open_ = false;  // what fails from here is the close's own doing, not a device going away
    drainOutput();
    {
        std::lock_guard lock(lineMutex_);
        int both = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(lineDescriptor_, TIOCMBIC, &both);
        forgetDescriptor();
    }
    port_.close();
}

void SerialPort::forgetDescriptor() {
    lineDescriptor_ = -1;
    dtr_ = false;
    rts_ = false;
    open_ = false;
}

// A device that has gone keeps failing every read and write (a hung-up tty reads 0 and writes EIO for
// ever), and QSerialPort tries again at each turn of the event loop: closing is the only way to stop it.
void SerialPort::loseDevice(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError &&
        error != QSerialPort::WriteError)
        return;
    {
        std::lock_guard lock(lineMutex_);
        if (!open_) return;  // the errors of a close, or of a port already given up
        forgetDescriptor();
    }
    // A hang-up is named so: a read of nothing from a hung-up line leaves no error number of its own, and
    // Qt's text would name whatever an earlier call left behind.
    const QString reason =
        error == QSerialPort::ReadError || hungUp(port_.handle()) ? hungUpReason() : port_.errorString();
    closeLostDevice(portLabel(), reason);
}

void SerialPort::closeLostDevice(const QString& label, const QString& reason) {
    if (open_) return;  // opened again since, on a device that answers
    if (port_.isOpen()) port_.close();
    Q_EMIT lost(label, reason);
}

void SerialPort::drainOutput() {
    const QDeadlineTimer deadline(kCloseDrainMs);
    while (port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_.waitForBytesWritten(int(deadline.remainingTime()))) break;
    }
    int queued = 0;
    while (::ioctl(port_.handle(), TIOCOUTQ, &queued) == 0 && queued > 0 && !deadline.hasExpired())
        QThread::msleep(1);
    // With the driver's queue empty only the UART's own buffer is left, and the driver bounds the wait
    // for it. Closing puts the device's earlier settings back at once, which must not catch bytes still
    // on the wire.
    if (queued == 0) ::tcdrain(port_.handle());
}

Status SerialPort::changeLine(int lineBit, bool on, std::atomic<bool>& level) {
    QString reason;
    {
        std::lock_guard lock(lineMutex_);
        if (lineDescriptor_ < 0) {
            level = on;
            return Status::ok();
        }
        int bits = lineBit;
        if (::ioctl(lineDescriptor_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) {
            level = on;
            return Status::ok();
        }
        const int error = errno;
        if (hasNoModemLines(error) || !open_)
            return Status::failed(QStringLiteral("%1: the %2 line could not be %3: %4.")
                                      .arg(portLabel(), lineBit == TIOCM_DTR ? u"DTR" : u"RTS",
                                           on ? u"raised" : u"dropped", systemErrorText(error)));
        // The device has gone: a USB adapter pulled fails the change with EIO, often before its hang-up
        // has reached the event loop.
        reason = error == EIO || hungUp(lineDescriptor_) ? hungUpReason() : systemErrorText(error);
        forgetDescriptor();
    }
    // The port is closed, and the loss told, on the port's own thread, whichever thread met it.
    QMetaObject::invokeMethod(
        this, [this, label = portLabel(), reason] { closeLostDevice(label, reason); }, Qt::QueuedConnection);
    return Status::ok();
}

Status SerialPort::setDtr(bool on) {
    return changeLine(TIOCM_DTR, on, dtr_);
}

Status SerialPort::setRts(bool on) {
    return changeLine(TIOCM_RTS, on, rts_);
}

Status SerialPort::output(const QByteArray& bytes) {
    if (!isOpen()) return Status::failed(QStringLiteral("%1 is not open.").arg(portLabel()));
    if (port_.write(bytes) != bytes.size())
        return Status::failed(QStringLiteral("%1: %2").arg(portLabel(), port_.errorString()));
    port_.flush();  // hands the bytes to the driver now instead of at the next turn of the event loop
    return Status::ok();
}

int SerialPort::outBufferCount() const {
    if (!isOpen()) return -1;
    int queued = 0;
    if (::ioctl(port_.handle(), TIOCOUTQ, &queued) != 0) queued = 0;
    return int(port_.bytesToWrite()) + queued;
}

QByteArray SerialPort::input() {
    if (!isOpen()) return QByteArray();
    QByteArray received = port_.readAll();
    qsizetype readThisCall = received.size();
    while (readThisCall < kInputReadPerCall && port_.waitForReadyRead(0)) {
        const QByteArray more = port_.readAll();
        received += more;
        readThisCall += more.size();
        // Oldest bytes go first: what a poller wants is the latest reply.
        if (received.size() > kInputLimit) received.remove(0, received.size() - kInputLimit);
    }
    return received;
}
