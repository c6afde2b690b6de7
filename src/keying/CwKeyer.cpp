#include "keying/CwKeyer.h"

#include <sys/prctl.h>

#include <cmath>

#include "keying/KeyingClock.h"
#include "keying/KeyingLine.h"

using std::chrono::nanoseconds;

namespace {

// The keying clock spins the last millisecond of every wait; a unit of two leaves it a sleep in each.
constexpr double kShortestSleepingUnitMs = 2;

}  // namespace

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
        endWhenRunDry();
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
        endOwed_ = true;
    }
    wake_.notify_all();
}

void CwKeyer::replacePending(const QString& text) {
    {
        std::lock_guard lock(mutex_);
        if (quitting_) return;
        queue_ = text;
        if (!text.isEmpty()) endOwed_ = true;
        endWhenRunDry();
    }
    wake_.notify_all();
}

void CwKeyer::dropPending() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    endWhenRunDry();
}

bool CwKeyer::removeLastPending() {
    std::lock_guard lock(mutex_);
    if (queue_.isEmpty()) return false;
    queue_.chop(1);
    endWhenRunDry();
    return true;
}

QString CwKeyer::pending() const {
    std::lock_guard lock(mutex_);
    return queue_;
}

bool CwKeyer::isIdle() const {
    std::lock_guard lock(mutex_);
    return !endOwed_;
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
    bool followsOn = false;         // the character comes straight after the one before, with no idle gap
    std::optional<Character> next;  // made ready for the head of the queue while the last one closed
    bool prompt = false;
    bool promptRefused = false;
    for (;;) {
        Character character;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || !queue_.isEmpty(); });
            if (quitting_) return;
            const QChar c = queue_.front();
            queue_.remove(0, 1);
            underWay_ = true;
            // What waits is given way, dropped or withdrawn up to this moment, so the one made ready may
            // no longer be the next.
            character = next && next->c == c ? std::move(*next) : ready(c);
        }
        next.reset();
        // The counting loop holds the processor for the whole character, and so does the clock's spin
        // at units too short to sleep in. Under real-time scheduling that would shut the window out on a
        // machine with one core, and RealtimeKit's bound on a real-time thread's run time between sleeps
        // would end the program: only the waiting modes, at a speed that leaves sleeps, wake promptly.
        const std::optional<double> unitMs = CwArithmetic::unitMilliseconds(character.timing.wordsPerMinute);
        if (const bool wanted =
                character.timing.mode != CwTimingMode::Loop && !(unitMs && *unitMs < kShortestSleepingUnitMs);
            wanted != prompt && !promptRefused) {
            if (scheduleForPromptWakeUps(wanted))
                prompt = wanted;
            else
                promptRefused = true;
        }
        const bool logMark = character.c == u'!';
        if (logMark)
            waitForLogMark();
        else
            lastEnd = key(character, followsOn ? lastEnd : clock_.now());

        // The hand-over to the next character happens while this one's closing units run, so that at their
        // end nothing is left to do but key it.
        QString stillToSend;
        {
            std::lock_guard lock(mutex_);
            stillToSend = queue_;
            if (!queue_.isEmpty()) next = ready(queue_.front());
        }
        QMetaObject::invokeMethod(
            this, [this, stillToSend] { Q_EMIT characterDone(stillToSend); }, Qt::QueuedConnection);
        if (!logMark) clock_.sleepUntil(lastEnd);

        std::lock_guard lock(mutex_);
        underWay_ = false;
        followsOn = !queue_.isEmpty() && !logMark;
        endWhenRunDry();
    }
}

void CwKeyer::endWhenRunDry() {
    if (!endOwed_ || underWay_ || !queue_.isEmpty()) return;
    endOwed_ = false;
    failureReported_ = false;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT sendFinished(); }, Qt::QueuedConnection);
}

CwKeyer::Character CwKeyer::ready(QChar c) const {
    return {c, timing_, output_, CwArithmetic::characterUnits(c, timing_.wordSpace)};
}

nanoseconds CwKeyer::key(const Character& character, nanoseconds start) {
    const CwTiming& timing = character.timing;
    const CwOutput& output = character.output;
    if (!output.takesTime || !character.units) return start;
    const std::string& units = *character.units;
    // The unit is checked before the line is touched, so a bad speed never leaves it keyed.
    const std::optional<double> unitMs = CwArithmetic::unitMilliseconds(timing.wordsPerMinute);
    if (!unitMs) return start;

    const double unitNs = *unitMs * 1e6;
    // A character that was due while the thread could not run starts now, rather than crowding its
    // first elements into the time already lost.
    const nanoseconds now = clock_.now();
    if (now - start > nanoseconds(std::llround(unitNs))) start = now;
    const auto unitEdge = [&](size_t unit) {
        return start + nanoseconds(std::llround(unitNs * double(unit)));
    };
    bool keyed = false;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool wantKeyed = units[i] == '1';
        if (wantKeyed != keyed) {
            // The deadlines are absolute, and the units that leave the line as it is are waited as one. The
            // first edge is due at once: the start is now, or the end of the character before, which has
            // been waited for.
            if (timing.mode == CwTimingMode::Timer && i > 0) clock_.sleepUntil(unitEdge(i));
            if (output.line) {
                const Status set = wantKeyed ? output.line->keyDown() : output.line->keyUp();
                if (!set) {
                    // The character is abandoned where it failed; the line is released all the same.
                    output.line->keyUp();
                    reportFailure(set.description());
                    return clock_.now();
                }
            }
            keyed = wantKeyed;
        }
        switch (timing.mode) {
            case CwTimingMode::Timer:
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
    if (timing.mode == CwTimingMode::Timer) return unitEdge(units.size());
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
