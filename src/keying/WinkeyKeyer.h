#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

#include "platform/SerialPort.h"

class Clock;

// The WinKey keyer on a serial port of its own, spoken to in its public serial protocol. The calls keep
// the names, arguments and results the keying windows use; opening waits on the keyer's replies, so it
// runs on a timer and reports through openFinished(). Settings and characters sent while the keyer is
// closed do nothing.
class WinkeyKeyer : public QObject {
    Q_OBJECT
public:
    // The results of wk_open, by their numbers.
    enum OpenResult {
        kSuccess = 0,
        kNoEchoResponse = -1,
        kEchoMismatch = -2,
        kNoOpenResponse = -3,
        kComOpenFailed = -4,
        kGetComStateFailed = -5,
        kSetComStateFailed = -6,
        kAlreadyOpen = -8,
        kNotOpen = -9,
    };
    // The status text of an open result ("WK Success!" ...); empty for a number without one.
    static QString openResultText(int result);
    // What the status shows when a keyer that stopped answering has been given up.
    static constexpr char kStoppedAnsweringText[] = "No Response - Closed";

    // How long the keyer may take to answer the host, at 1200 baud and through a USB adapter.
    static constexpr std::chrono::milliseconds kReplyTimeout{1000};
    static constexpr std::chrono::milliseconds kStatusTimeout{2000};

    // `clock` times the waits for replies.
    explicit WinkeyKeyer(const Clock& clock, QObject* parent = nullptr);
    ~WinkeyKeyer() override;

    // Opens serial port `comPort` and the keyer on it: an echo test, then the host open, whose reply is the
    // keyer's version. openFinished() follows, from the event loop, with the result and the version (0
    // unless the keyer is open).
    void wk_open(int comPort);
    // Closes the keyer and its port.
    void wk_close();
    bool isOpen() const { return version_ != 0; }
    bool isOpening() const { return step_ != Step::Idle; }
    // The version the keyer reported at the open; 0 while closed.
    quint8 version() const { return version_; }

    void wk_wpm(quint8 wordsPerMinute);
    void wk_weight(quint8 weight);
    void wk_ditdah_ratio(quint8 ratio);
    void wk_ptt_leadtail(quint8 leadIn, quint8 tail);
    void wk_pincfg(quint8 config);
    void wk_setmode(quint8 mode);
    // One character of a message, as the keyer takes it (see WinkeyProtocol::characterBytes).
    void wk_char(QChar c);
    void wk_clearbuf();
    void wk_backspace();

    // The keyer's status bits as last reported, after taking in what it has sent (speed pot and echo bytes
    // are passed over); 0 while closed. 5 or more means it takes no more characters for now, above 0 that
    // it is still at work.
    int wk_getstatus();

    // Asks for a fresh status, now and then while the keyer is busy. A keyer that leaves the question
    // unanswered for kStatusTimeout is given up as closed at the next wk_getstatus(), and stoppedAnswering()
    // says so.
    void requestStatus();

Q_SIGNALS:
    void openFinished(int result, int version);
    void stoppedAnswering();
    // The keyer's port ("COM5") went away while the keyer was open (unplugged), for `reason`: the keyer is
    // closed.
    void portLost(const QString& port, const QString& reason);

private:
    enum class Step { Idle, Echo, Version };

    void send(const QByteArray& bytes);
    void takeInput();
    void takeOpenReply();
    void finishOpen(int result);
    void finishOpenLater(int result);

    const Clock& clock_;
    SerialPort port_;
    QTimer openTimer_;
    Step step_ = Step::Idle;
    std::chrono::milliseconds stepDeadline_{0};
    quint8 version_ = 0;
    int status_ = 0;
    std::optional<std::chrono::milliseconds> statusAskedAt_;  // a question not yet answered
    std::optional<std::chrono::milliseconds> lastStatusAsk_;
};
