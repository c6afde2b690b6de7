#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "rig/BandPlanFile.h"

class RigPoller;
class SerialPort;

// Tunes the rig: ChangeFrequency holds the poll off, lets the band plan choose the mode first, then sends
// the frequency frame of the rig type and lets the poll go on. The rig's pacing (waits for the output to
// drain, fixed pauses before each frame) runs on timers, so the window stays live; a call that arrives
// while a sequence runs returns at once.
class RigTuner : public QObject {
    Q_OBJECT
public:
    // The longest wait for the serial output to drain.
    static constexpr int kOutputWaitMs = 2000;
    static constexpr int kModePauseMs = 99;

    RigTuner(SerialPort& port, RigPoller& poller, QObject* parent = nullptr);

    void setBandPlan(RigBandPlan plan) { bandPlan_ = std::move(plan); }
    const RigBandPlan& bandPlan() const { return bandPlan_; }

    // Tunes to `mhz` (its band-plan mode first). Does nothing while the poll is off.
    void ChangeFrequency(float mhz);
    // Sets the mode: `mode` as given, or the band plan's for `mhz` when empty. Nothing for "None", for
    // a mode the plan leaves empty, or while a sequence runs.
    void ChangeMode(float mhz, const QString& mode);

    bool isBusy() const { return busy_; }
    // Drops a sequence under way without a word: the program closes.
    void abandon();

Q_SIGNALS:
    // The frequency frame could not be written: the poll stays off (the caller stops rig control).
    void tuneFailed(const QString& description);
    // The mode frame could not be written: the description, a blank and the mode.
    void modeChangeFailed(const QString& message);
    // A sequence has ended, whichever way.
    void finished();

private:
    enum class StepKind {
        LetEventsRun,
        WaitForOutputSent,
        Pause,
        WriteModeFrame,
        WriteFrequencyFrame,
        ResumePoll
    };
    struct Step {
        StepKind kind;
        int pauseMs = 0;
        QByteArray bytes;
        QString mode;
        float mhz = 0;
        bool writesPegasusFile = false;
    };
    static Step step(StepKind kind, int pauseMs = 0) { return Step{kind, pauseMs, {}, {}, 0, false}; }

    void queueModeSteps(float mhz, const QString& mode);
    void runNextStep();
    void continueLater(int ms, void (RigTuner::*next)() = &RigTuner::runNextStep);
    void checkOutput();
    void checkPause();
    void endSequence();

    SerialPort& port_;
    RigPoller& poller_;
    RigBandPlan bandPlan_;
    std::deque<Step> steps_;
    QTimer stepTimer_;
    QElapsedTimer stepClock_;
    int pauseMs_ = 0;
    bool busy_ = false;
};
