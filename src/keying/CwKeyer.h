#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "keying/CwTiming.h"

class KeyingClock;
class KeyingLine;

// Where the keyer sends, chosen by the send loop at the start of each send.
struct CwOutput {
    bool takesTime = false;      // false with no keyer chosen: characters pass at once and key nothing
    KeyingLine* line = nullptr;  // none: characters take their time but key nothing (no port open)
};

// Keys CW on a thread of its own with absolute deadlines, so that element timing holds whatever the
// window thread is doing and the window never waits for a character. The window thread feeds a queue of
// characters; the keyer takes one at a time, reads the settings afresh for it, and keys it whole. Dropping
// the queue drops only characters not yet started; every character ends with its line released. Text
// given always comes to an end, keyed or dropped, so whoever waits for it is never left waiting.
// Reports arrive on the thread that owns this object, through its event loop.
class CwKeyer : public QObject {
    Q_OBJECT
public:
    // `clock` must outlive the keyer, and so must every line handed to setOutput().
    explicit CwKeyer(KeyingClock& clock, QObject* parent = nullptr);
    // As stop().
    ~CwKeyer() override;

    // Lets the character under way finish with its line released, drops the rest and ends the thread;
    // nothing keys after it. Returns when the thread has ended.
    void stop();

    void setTiming(const CwTiming& timing);
    void setOutput(const CwOutput& output);

    void enqueue(const QString& text);
    // A new message: what is waiting gives way to `text` after the character under way.
    void replacePending(const QString& text);
    void dropPending();
    // Withdraws the last character not yet started; false when none is waiting.
    bool removeLastPending();
    QString pending() const;
    // Nothing waiting, nothing under way, and the end of what was given reported.
    bool isIdle() const;

    // A "!" stops the keyer until the window thread has dealt with it (logged the contact).
    void continueAfterLogMark();

Q_SIGNALS:
    void characterDone(QString stillToSend);
    void logMarkReached();
    // The queue ran dry: after a character, or when what waited was dropped or taken back with none
    // under way.
    void sendFinished();
    // A line that failed; once per send, so a dead port does not flood the operator.
    void failed(QString message);

private:
    // A character as it is keyed: with the settings of the moment it was taken and its units.
    struct Character {
        QChar c;
        CwTiming timing;
        CwOutput output;
        std::optional<std::string> units;  // none: it keys nothing and takes no time
    };

    void run();
    // `c` with the settings as they stand; the caller holds the mutex.
    Character ready(QChar c) const;
    // Keys the character from `start` and returns the moment it ends, when the next may start. In Timer
    // mode every change of the line waits for its own deadline, so the released units that close the
    // character are still running when this returns.
    std::chrono::nanoseconds key(const Character& character, std::chrono::nanoseconds start);
    void waitForLogMark();
    void reportFailure(const QString& message);
    // Reports the end of what was given once nothing waits and no character is under way; the caller
    // holds the mutex.
    void endWhenRunDry();

    KeyingClock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    QString queue_;
    CwTiming timing_;
    CwOutput output_;
    bool underWay_ = false;  // a character taken and not yet over, its closing units included
    bool endOwed_ = false;   // text given whose end has not been reported
    bool logMarkOpen_ = false;
    bool failureReported_ = false;
    bool quitting_ = false;
    std::thread thread_;
};
