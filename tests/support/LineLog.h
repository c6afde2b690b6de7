#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "support/ScopedEnvironment.h"

// One event of the line recorder's log (see linerecorder/LineRecorder.cpp for the format).
struct LineEvent {
    enum class Line { Rts, Dtr, PrinterControl };

    qint64 nanoseconds = 0;  // CLOCK_MONOTONIC
    int descriptor = -1;
    Line line = Line::Rts;
    int value = 0;  // 1 raised or 0 dropped; the byte written for the printer port's control register

    // Whether the event leaves the line keyed: raised, or bit 0 of the control register set.
    bool keyed() const { return line == Line::PrinterControl ? (value & 1) != 0 : value != 0; }
};

// One stretch of a keyed line, in milliseconds from the log's first event.
struct LineSpan {
    LineEvent::Line line = LineEvent::Line::Rts;
    double onMs = 0;
    double offMs = 0;
    double durationMs() const { return offMs - onMs; }
};

// The line recorder's log read back: its events in order, and the keyed stretches of each line.
class LineLog {
public:
    // An unreadable or missing file reads as an empty log; malformed lines are skipped.
    static LineLog read(const QString& path);

    const std::vector<LineEvent>& events() const { return events_; }
    // The moments `line` changed (CLOCK_MONOTONIC nanoseconds), across descriptors, keyed and released
    // alternately from its first key-down; a repeated level is no change.
    std::vector<qint64> changes(LineEvent::Line line) const;
    // The completed keyed stretches of `line`, in order.
    std::vector<LineSpan> spans(LineEvent::Line line) const;
    // Whether `line` is keyed after its last event (false when it has none).
    bool keyedAtEnd(LineEvent::Line line) const;

private:
    std::vector<LineEvent> events_;
};

// Points the line recorder at a fresh log file for as long as it lives, restoring the variable after.
class LineRecording {
public:
    LineRecording();
    ~LineRecording();
    LineRecording(const LineRecording&) = delete;
    LineRecording& operator=(const LineRecording&) = delete;

    QString path() const { return path_; }
    LineLog log() const { return LineLog::read(path_); }

    // Whether the recorder is preloaded into this process (the device test programs run with it).
    static bool recorderLoaded();
    // The reads and writes made so far on the device side of any pseudo-terminal; -1 without the recorder.
    static long terminalCalls();
    // The modem-line requests failed so far on a line that had hung up (TARNEL_LINES_FAIL_AFTER_HANGUP);
    // -1 without the recorder.
    static long failedLineCalls();

private:
    QString path_;
    std::optional<ScopedEnvironment> variable_;  // TARNEL_LINE_LOG, naming path_
};
