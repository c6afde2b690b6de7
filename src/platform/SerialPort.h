#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringView>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/Status.h"

// A settings text such as "9600,N,8,1": baud rate, parity letter N, O or E, data bits 5 to 8, stop bits 1
// or 2.
struct SerialSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // Nothing for a text that does not read exactly so: no blanks, no signs, no leading zeros.
    static std::optional<SerialSettings> parse(QStringView text);
};

// One serial line of the station: the rig, the keying and push-to-talk lines, the packet TNC, the
// keyer. The port is named by number (see SerialPortMap.h), configured while closed, and read by polling.
// The one signal it raises is lost().
//
// Threads: the port belongs to the thread that made it. Only isOpen(), setDtr(), setRts(), dtr() and rts()
// may be called from another thread (the keyer keys a line from its own thread while the window uses the
// port); a loss met there is told by lost() on the port's own thread.
class SerialPort : public QObject {
    Q_OBJECT
public:
    enum class Handshaking { None = 0, XonXoff = 1, RtsCts = 2, Both = 3 };

    // The most one read of input() returns, and about the most the port holds between two reads; a peer
    // that sends more in between loses bytes, the oldest where the port still holds them.
    static constexpr qsizetype kInputLimit = 64 * 1024;

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // The number, settings and handshaking take effect at the next open().
    void setCommPort(int portNumber);
    int commPort() const { return commPort_; }
    // False, with the settings left as they were, for a text SerialSettings::parse() refuses.
    bool setSettings(const QString& text);
    const SerialSettings& settings() const { return settings_; }
    void setHandshaking(Handshaking handshaking);
    Handshaking handshaking() const { return handshaking_; }

    // Opens the device of the port number with the settings and handshaking. DTR and RTS are brought at
    // once to the levels last set while closed (both low unless a caller raised one; RTS stays high under
    // RTS/CTS handshaking, where the driver owns it). A missing or busy device, refused settings, or a
    // port that is already open fail with a description, and the port stays as it was.
    Status open();
    // Sends what is still queued (for at most two seconds), drops DTR and RTS and closes. Nothing when
    // closed.
    void close();
    bool isOpen() const { return open_.load(); }

    // Raise or drop a modem line. On an open port the change is made at once; on a closed port the level
    // is kept for the next open(). close() drops both. A change that fails on an open port, other than
    // for want of modem lines, is the device going away: the port is lost (see lost()), and the change
    // succeeds as on a closed port with both levels low.
    Status setDtr(bool on);
    Status setRts(bool on);
    bool dtr() const { return dtr_.load(); }
    bool rts() const { return rts_.load(); }

    // Queues the bytes in order and returns at once.
    Status output(const QByteArray& bytes);
    // Bytes not yet sent: those queued here and those in the driver's output queue. -1 when closed.
    int outBufferCount() const;
    // Every byte received since the last call (at most kInputLimit, the newest), empty when none. Never
    // waits.
    QByteArray input();

Q_SIGNALS:
    // The device went away while open (a read, write or line change that failed, a hang-up: a USB adapter
    // pulled). The port has stopped using it at once and closed itself without sending what was queued,
    // and says which it is ("COM5") and what happened; once per open.
    void lost(const QString& port, const QString& reason);

private:
    void loseDevice(QSerialPort::SerialPortError error);
    // On the port's own thread, once the descriptor is forgotten.
    void closeLostDevice(const QString& label, const QString& reason);
    // Forgets the descriptor and the line levels, with lineMutex_ held: nothing changes a line of a
    // closing port.
    void forgetDescriptor();
    Status applySettings();
    Status setLines(int descriptor, bool dtrHigh, bool rtsHigh);
    Status changeLine(int lineBit, bool on, std::atomic<bool>& level);
    void drainOutput();
    QString portLabel() const;

    QSerialPort port_;
    int commPort_ = 1;
    SerialSettings settings_;
    Handshaking handshaking_ = Handshaking::None;
    std::atomic<bool> open_{false};
    std::atomic<bool> dtr_{false};
    std::atomic<bool> rts_{false};
    // The open descriptor for line changes from any thread; close() takes the lock before the descriptor
    // goes away, so a line is never changed on a closed (and perhaps reused) descriptor.
    mutable std::mutex lineMutex_;
    int lineDescriptor_ = -1;
};
