/*
 * Carries out a frequency or mode change as a queue of steps, so that waits for the serial line
 * and the rig run on one timer and do not block the event loop. ChangeFrequency and ChangeMode
 * fill steps_; runNextStep works it off and returns whenever a step must wait, and the timer
 * brings control back. busy_ keeps a second change out meanwhile. A tune also stops the poll first
 * and restarts it as its last step.
 */
#include "rig/RigTuner.h"

#include "platform/SerialPort.h"
#include "rig/PegasusFiles.h"
#include "rig/RigFrames.h"
#include "rig/RigPoller.h"

namespace {
// How often the output count is looked at while it drains.
constexpr int kOutputCheckMs = 2;
}  // namespace

RigTuner::RigTuner(SerialPort& port, RigPoller& poller, QObject* parent)
    : QObject(parent), port_(port), poller_(poller) {
    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
}

void RigTuner::ChangeFrequency(float mhz) {
    // A change asked for during another one is dropped, not queued.
    if (busy_ || !poller_.isPolling()) return;
    busy_ = true;
    poller_.stop();
    // Comes after the stop, so no poll tick can send a new request in between. It also clears the
    // owed answer, which would otherwise hold back the first request after the tune.
    poller_.discardInput();
    // The empty mode lets the band plan choose one for this frequency. These steps are queued
    // ahead of the frequency frame.
    queueModeSteps(mhz, QString());
    // The bytes are built now, from the settings and VFO of this moment, not when the step runs.
    const FrequencyFrame frame =
        frequencyFrame(poller_.model(), poller_.settings().commands, poller_.reading().KenwoodVfo, mhz);
    steps_.push_back(step(StepKind::WaitForOutputSent));
    if (frame.pauseMs > 0) steps_.push_back(step(StepKind::Pause, frame.pauseMs));
    if (frame.secondPauseMs > 0) {
        steps_.push_back(step(StepKind::LetEventsRun));
        steps_.push_back(step(StepKind::Pause, frame.secondPauseMs));
    }
    Step write = step(StepKind::WriteFrequencyFrame);
    write.bytes = frame.bytes;
    write.mhz = mhz;
    write.writesPegasusFile = frame.writesPegasusFile;
    steps_.push_back(write);
    steps_.push_back(step(StepKind::WaitForOutputSent));
    steps_.push_back(step(StepKind::ResumePoll));
    runNextStep();
}

void RigTuner::ChangeMode(float mhz, const QString& mode) {
    if (busy_) return;
    queueModeSteps(mhz, mode);
    // With no rig type or no mode to set, this returns without emitting finished().
    if (steps_.empty()) return;
    busy_ = true;
    runNextStep();
}

void RigTuner::abandon() {
    stepTimer_.stop();
    // ResumePoll goes with the other steps and no signal is sent, so a tune abandoned midway
    // leaves the poll stopped.
    steps_.clear();
    busy_ = false;
}

void RigTuner::queueModeSteps(float mhz, const QString& requestedMode) {
    if (poller_.model() == RigModel::None) return;
    QString mode = requestedMode;
    if (mode.isEmpty()) bandPlan_.BandPlanMode(mhz, mode);
    if (mode.isEmpty()) return;
    Step write = step(StepKind::WriteModeFrame);
    write.bytes = modeFrame(poller_.model(), poller_.settings().commands, mode);
    write.mode = mode;
    steps_.push_back(step(StepKind::LetEventsRun));
    steps_.push_back(step(StepKind::WaitForOutputSent));
    steps_.push_back(step(StepKind::Pause, kModePauseMs));
    steps_.push_back(write);
    // Has to stay directly behind the write: when the write fails, runNextStep removes the next
    // step, taking it to be this wait.
    steps_.push_back(step(StepKind::WaitForOutputSent));
}

void RigTuner::runNextStep() {
    while (!steps_.empty()) {
        // Copied and removed before it runs, so that a later call starts at the following step and
        // clearing the queue cannot invalidate it.
        const Step step = steps_.front();
        steps_.pop_front();
        switch (step.kind) {
            case StepKind::LetEventsRun:
                continueLater(0);
                return;
            case StepKind::WaitForOutputSent:
                stepClock_.start();
                // A negative count, which the poller reads as a lost port, does not wait; the next
                // write then reports any failure.
                if (port_.outBufferCount() > 0) {
                    continueLater(kOutputCheckMs, &RigTuner::checkOutput);
                    return;
                }
                break;
            case StepKind::Pause:
                stepClock_.start();
                pauseMs_ = step.pauseMs;
                continueLater(step.pauseMs, &RigTuner::checkPause);
                return;
            case StepKind::WriteModeFrame:
                if (!step.bytes.isEmpty()) {
                    if (const Status written = port_.output(step.bytes); !written) {
                        // The mode step ends here; a tune goes on with its frequency.
                        steps_.pop_front();  // its wait for the output
                        Q_EMIT modeChangeFailed(written.description() + u' ' + step.mode);
                    }
                }
                break;
            case StepKind::WriteFrequencyFrame:
                if (step.writesPegasusFile) {
                    // A file the other program cannot be given is skipped quietly.
                    PegasusFiles::WritePegasus(poller_.settings().pegasusFolder, step.mhz,
                                               poller_.reading().PolledMode);
                } else if (!step.bytes.isEmpty()) {
                    if (const Status written = port_.output(step.bytes); !written) {
                        // The queue and busy_ are reset before the signals, so a slot may start a
                        // new change at once. The return skips endSequence, which would emit
                        // finished() a second time.
                        steps_.clear();
                        busy_ = false;
                        Q_EMIT tuneFailed(written.description());
                        Q_EMIT finished();
                        return;
                    }
                }
                break;
            case StepKind::ResumePoll:
                poller_.StartPolling();
                break;
        }
    }
    endSequence();
}

void RigTuner::continueLater(int ms, void (RigTuner::*next)()) {
    // All waits share this timer, so the previous slot must be disconnected or it would run as
    // well.
    disconnect(&stepTimer_, nullptr, this, nullptr);
    connect(&stepTimer_, &QTimer::timeout, this, next);
    stepTimer_.start(ms);
}

void RigTuner::checkOutput() {
    // The time limit lets the sequence go on even if the output never drains. Restarting the timer
    // below keeps the same slot connected.
    if (stepClock_.elapsed() >= kOutputWaitMs || port_.outBufferCount() <= 0)
        runNextStep();
    else
        stepTimer_.start(kOutputCheckMs);
}

void RigTuner::checkPause() {
    // A timer may fire a hair early; the pause lasts its full length by the clock.
    const qint64 left = pauseMs_ - stepClock_.elapsed();
    if (left > 0)
        stepTimer_.start(int(left));
    else
        runNextStep();
}

void RigTuner::endSequence() {
    // Cleared before the signal, so a slot of finished() can start the next change.
    busy_ = false;
    Q_EMIT finished();
}
