#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Cuts text that arrives in pieces of any size into lines. A line ends at CR, LF or CR LF, also when the
// pair is split between two reads; every complete line is taken whole. A line that grows past
// kMaxLineLength without an end is taken at that length and the rest of it, up to its end, dropped, so a
// peer that never ends its line cannot grow the buffer, and the dropped tail is never read as a line of
// its own.
class LineAssembler {
public:
    static constexpr qsizetype kMaxLineLength = 1024;

    // The lines that `text` completes, in order, without their line ends.
    QStringList append(QStringView text);
    // The line begun and not yet ended.
    const QString& partial() const { return partial_; }
    // Ends the line begun, as the operator's answer or a spot that follows ends a prompt that came
    // without a line end, so that what follows starts a line of its own. Returns that line; nothing when
    // none was begun.
    std::optional<QString> endLine();

private:
    QString partial_;
    bool afterCr_ = false;       // an LF right after a CR ends nothing more
    bool droppingTail_ = false;  // inside the rest of an over-long line
};
