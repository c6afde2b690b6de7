/*
 * Splits a character stream into lines, carrying over between calls the unfinished text, whether
 * the last character was a CR, and whether an over-long line is being skipped.
 */
#include "spots/LineAssembler.h"

QStringList LineAssembler::append(QStringView text) {
    QStringList lines;
    for (const QChar c : text) {
        const bool lineEnd = c == u'\r' || c == u'\n';
        if (c == u'\n' && afterCr_) {
            afterCr_ = false;
            continue;
        }
        afterCr_ = c == u'\r';
        if (lineEnd) {
            if (!droppingTail_) lines.append(partial_);
            partial_.clear();
            droppingTail_ = false;
            continue;
        }
        if (droppingTail_) continue;
        partial_.append(c);
        // 1030 characters and an LF give one line of 1024; the LF then only ends the dropping.
        if (partial_.size() == kMaxLineLength) {
            lines.append(partial_);
            partial_.clear();
            droppingTail_ = true;
        }
    }
    return lines;
}

std::optional<QString> LineAssembler::endLine() {
    afterCr_ = false;
    if (partial_.isEmpty()) return std::nullopt;
    QString line = partial_;
    partial_.clear();
    return line;
}
