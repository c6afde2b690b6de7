#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (the session ending, the terminal closing, Ctrl+C) delivered through the
// event loop. The handler does nothing but write the signal's number into a pipe, which a socket notifier
// reads on the thread that made this object. A second of these signals after the first ends the process
// at once, from the handler: by then the close the first one asked for is under way, or the event loop
// never got to it. One object at a time in a process; the signals get their default action back when it
// goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

Q_SIGNALS:
    // The first of them arrived.
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
};
