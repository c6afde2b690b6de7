#include "keying/CwKeyer.h"

#include <sys/prctl.h>

#include <cmath>

#include "keying/KeyingClock.h"
#include "keying/KeyingLine.h"

using std::chrono::nanoseconds;

CwKeyer::CwKeyer(KeyingClock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    thread_ = std::thread([this] { run(); });
}

CwKeyer::~CwKeyer() {
    stop();
}

void CwKeyer::stop() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CwKeyer::setTiming(const CwTiming& timing) {
    std::lock_guard lock(mutex_);
    timing_ = timing;
}

void CwKeyer::setOutput(const CwOutput& output) {
    std::lock_guard lock(mutex_);
    output_ = output;
}

void CwKeyer::enqueue(const QString& text) {
    if (text.isEmpty()) return;
    {
        std::lock_guard lock(mutex_);
        if (quitting_) return;
        queue_ += text;
    }
    wake_.notify_all();
}

void CwKeyer::replacePending(const QString& text) {
    {
        std::lock_guard lock(mutex_);
        if (quitting_) return;
        queue_ = text;
    }
    wake_.notify_all();
}

void CwKeyer::dropPending() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

bool CwKeyer::removeLastPending() {
    std::lock_guard lock(mutex_);
    if (queue_.isEmpty()) return false;
    queue_.chop(1);
    return true;
}

QString CwKeyer::pending() const {
    std::lock_guard lock(mutex_);
    return queue_;
}

bool CwKeyer::isIdle() const {
    std::lock_guard lock(mutex_);
    return queue_.isEmpty() && !underWay_;
}

void CwKeyer::continueAfterLogMark() {
    {
        std::lock_guard lock(mutex_);
        logMarkOpen_ = false;
    }
    wake_.notify_all();
}

void CwKeyer::run() {
    // The default timer slack of 50 us would be added to every wake-up.
    prctl(PR_SET_TIMERSLACK, 1UL);
    nanoseconds lastEnd{};
    bool followsOn = false;  // the character comes straight after the one before, with no idle gap
    bool prompt = false;
    bool promptRefused = false;
    for (;;) {
        QChar c;
        CwTiming timing;
        CwOutput output;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || !queue_.isEmpty(); });
            if (quitting_) return;
            c = queue_.front();
            queue_.remove(0, 1);
            underWay_ = true;
            timing = timing_;
            output = output_;
        }
        // The counting loop holds the processor for the whole character; under real-time scheduling it
        // would shut the window out on a machine with one core, so only the waiting modes wake promptly.
        if (const bool wanted = timing.mode != CwTimingMode::Loop; wanted != prompt && !promptRefused) {
            if (scheduleForPromptWakeUps(wanted))
                prompt = wanted;
            else
                promptRefused = true;
        }
        if (c == u'!') {
            waitForLogMark();
            followsOn = false;
        } else {
            lastEnd = key(c, timing, output, followsOn ? lastEnd : clock_.now());
        }
        QString stillToSend;
        bool finished = false;
        {
            std::lock_guard lock(mutex_);
            underWay_ = false;
            stillToSend = queue_;
            finished = queue_.isEmpty();
            if (finished) failureReported_ = false;
            followsOn = !finished && c != u'!';
        }
        QMetaObject::invokeMethod(
            this, [this, stillToSend] { Q_EMIT characterDone(stillToSend); }, Qt::QueuedConnection);
        if (finished)
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT sendFinished(); }, Qt::QueuedConnection);
    }
}

nanoseconds CwKeyer::key(QChar c, const CwTiming& timing, const CwOutput& output, nanoseconds start) {
    if (!output.takesTime) return start;
    const std::optional<std::string> units = CwArithmetic::characterUnits(c, timing.wordSpace);
    if (!units) return start;
    // The unit is checked before the line is touched, so a bad speed never leaves it keyed.
    const std::optional<double> unitMs = CwArithmetic::unitMilliseconds(timing.wordsPerMinute);
    if (!unitMs) return start;

    const double unitNs = *unitMs * 1e6;
    // A character that was due while the thread could not run starts now, rather than crowding its
    // first elements into the time already lost.
    const nanoseconds now = clock_.now();
    if (now - start > nanoseconds(std::llround(unitNs))) start = now;
    bool keyed = false;
    for (size_t i = 0; i < units->size(); ++i) {
        const bool wantKeyed = (*units)[i] == '1';
        if (wantKeyed != keyed && output.line) {
            const Status set = wantKeyed ? output.line->keyDown() : output.line->keyUp();
            if (!set) {
                // The character is abandoned where it failed; the line is released all the same.
                output.line->keyUp();
                reportFailure(set.description());
                return clock_.now();
            }
        }
        keyed = wantKeyed;
        switch (timing.mode) {
            case CwTimingMode::Timer:
                // The deadlines are absolute, so units that leave the line as it is are waited as one.
                if (i + 1 < units->size() && (*units)[i + 1] == (*units)[i]) break;
                clock_.sleepUntil(start + nanoseconds(std::llround(unitNs * double(i + 1))));
                break;
            case CwTimingMode::Sleep:
                clock_.sleepUntil(clock_.now() +
                                  std::chrono::milliseconds(CwArithmetic::sleepMilliseconds(*unitMs)));
                break;
            case CwTimingMode::Loop:
                CwArithmetic::countLoop(
                    CwArithmetic::loopStepsPerUnit(timing.loopCount, *timing.wordsPerMinute));
                break;
        }
    }
    if (keyed && output.line) output.line->keyUp();
    if (timing.mode == CwTimingMode::Timer)
        return start + nanoseconds(std::llround(unitNs * double(units->size())));
    return clock_.now();
}

void CwKeyer::waitForLogMark() {
    {
        std::lock_guard lock(mutex_);
        logMarkOpen_ = true;
    }
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT logMarkReached(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return quitting_ || !logMarkOpen_; });
}

void CwKeyer::reportFailure(const QString& message) {
    {
        std::lock_guard lock(mutex_);
        if (failureReported_) return;
        failureReported_ = true;
    }
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT failed(message); }, Qt::QueuedConnection);
}
