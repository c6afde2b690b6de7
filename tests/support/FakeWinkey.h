#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <optional>

class Pty;

// A WinKey keyer on the far side of a pseudo-terminal, answering as the keyer does: the echo test, the
// version at the host open, its status byte when asked. It records every byte and the commands and text it
// took, and a test can make it busy or fall silent. Runs on the test's event loop.
class FakeWinkey : public QObject {
    Q_OBJECT
public:
    explicit FakeWinkey(Pty& pty, quint8 version = 23);

    // Every byte the host sent, in order.
    QByteArray received;
    // The commands taken, one text each: "echo 55", "open", "close", "speed 18", "weight 50",
    // "leadtail 3 5", "pins 6", "mode 16", "ratio 50", "status?", "clear", "backspace".
    QStringList commands;
    // The text handed over to be keyed; merged letters appear as "<AR>".
    QString text;

    // What the echo test gets back; nothing when unset. The probe itself by default.
    std::optional<quint8> echoReply;
    // Whether the host open gets the version back.
    bool answersOpen = true;
    // Whether anything is answered at all; a keyer that stops answering also sends no status.
    bool answering = true;

    // Returns once everything the host has sent so far has been taken: a clear command written on the host's
    // side of the line arrives after it, and is then taken out of the record again. False when it did not
    // arrive within seconds.
    bool takeAllSentSoFar();

    // Sets the status bits and reports them unasked, as the keyer does when they change.
    void setStatus(int bits);
    int status() const { return status_; }

private:
    void readHost();
    void take(quint8 byte);
    void reply(quint8 byte);

    Pty& pty_;
    quint8 version_;
    QSocketNotifier notifier_;
    QByteArray pending_;  // a command still waiting for its parameter bytes
    int status_ = 0;
};
