/*
 * Turns the log of a preloaded line recorder into key-down and release times. A LineRecording
 * picks a file and names it in TARNEL_LINE_LOG; LineLog::read parses what the file holds at that
 * moment, and spans pairs up the times that changes finds. The recording has to exist before the
 * keying it measures, and its log has to be read before it is destroyed, since the destructor
 * deletes the file. The recorder's counters are looked up by symbol name at run time, so a program
 * without it still runs.
 */
#include "support/LineLog.h"

#include <dlfcn.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <optional>

namespace {

std::optional<LineEvent::Line> lineNamed(const QByteArray& name) {
    if (name == "RTS") return LineEvent::Line::Rts;
    if (name == "DTR") return LineEvent::Line::Dtr;
    if (name == "PPWCONTROL") return LineEvent::Line::PrinterControl;
    return std::nullopt;
}

// A count the line recorder keeps, or -1 without it.
long recorderCount(const char* name) {
    const auto* count = static_cast<const std::atomic<long>*>(dlsym(RTLD_DEFAULT, name));
    return count ? count->load() : -1;
}

}  // namespace

LineLog LineLog::read(const QString& path) {
    LineLog log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return log;
    for (const QByteArray& text : file.readAll().split('\n')) {
        const QList<QByteArray> fields = text.split(' ');
        // The empty piece after the last newline has one field and is dropped here too.
        if (fields.size() != 4) continue;
        bool timeRead = false, descriptorRead = false, valueRead = false;
        LineEvent event;
        event.nanoseconds = fields[0].toLongLong(&timeRead);
        event.descriptor = fields[1].toInt(&descriptorRead);
        const std::optional<LineEvent::Line> line = lineNamed(fields[2]);
        event.value = fields[3].toInt(&valueRead);
        if (!timeRead || !descriptorRead || !line || !valueRead) continue;
        event.line = *line;
        log.events_.push_back(event);
    }
    return log;
}

// While the count found is even the next change must be a key-down, while it is odd a release.
// Leading releases and repeated levels thus fall out: values 0, 1, 1, 0 at 10, 20, 30, 40 ns give
// 20 and 40.
std::vector<qint64> LineLog::changes(LineEvent::Line line) const {
    std::vector<qint64> found;
    for (const LineEvent& event : events_)
        if (event.line == line && event.keyed() == (found.size() % 2 == 0))
            found.push_back(event.nanoseconds);
    return found;
}

std::vector<LineSpan> LineLog::spans(LineEvent::Line line) const {
    std::vector<LineSpan> found;
    if (events_.empty()) return found;
    // Zero is the first event of any line, so the spans of different lines share one time scale.
    const qint64 start = events_.front().nanoseconds;
    auto ms = [start](qint64 nanoseconds) { return double(nanoseconds - start) / 1e6; };
    const std::vector<qint64> changed = changes(line);
    // A key-down still waiting for its release has no partner and gives no span.
    for (size_t i = 0; i + 1 < changed.size(); i += 2)
        found.push_back({line, ms(changed[i]), ms(changed[i + 1])});
    return found;
}

bool LineLog::keyedAtEnd(LineEvent::Line line) const {
    for (auto event = events_.rbegin(); event != events_.rend(); ++event)
        if (event->line == line) return event->keyed();
    return false;
}

LineRecording::LineRecording() {
    // Keeps apart the recordings of one process; the process id keeps apart programs running at
    // once.
    static QAtomicInt serial;
    // In memory where the machine offers it: the recorder writes each change from inside the keying
    // thread's request, and a disk busy with other work would delay the keying it measures.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QDir folder = memory.isDir() && memory.isWritable() ? QDir(memory.filePath()) : QDir::temp();
    path_ = folder.filePath(QStringLiteral("tarnel-lines-%1-%2.log")
                                .arg(QCoreApplication::applicationPid())
                                .arg(serial.fetchAndAddRelaxed(1)));
    // A file left by an earlier process with the same id would mix its events into this log.
    QFile::remove(path_);
    variable_.emplace("TARNEL_LINE_LOG", path_);
}

LineRecording::~LineRecording() {
    // The variable goes back first, so that nothing recorded after it lands in the file removed here.
    variable_.reset();
    QFile::remove(path_);
}

bool LineRecording::recorderLoaded() {
    return dlsym(RTLD_DEFAULT, "tarnel_line_recorder_loaded") != nullptr;
}

long LineRecording::terminalCalls() {
    return recorderCount("tarnel_line_recorder_terminal_calls");
}

long LineRecording::failedLineCalls() {
    return recorderCount("tarnel_line_recorder_failed_line_calls");
}
