/*
 * Writes the log as quoted, comma-separated lines and reads such a file back. bytes() builds the
 * whole content in memory; read() loads the file, trims its end, cuts it into lines and has
 * parseLine() take them apart, so one bad line fails the whole read. The two directions are tied
 * by column order: the pointers in parseLine() must follow the sequence of text() calls in
 * bytes().
 */
#include "logging/BackupLog.h"

#include <QStringView>

#include "platform/PlainChars.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

namespace BackupLog {

namespace {

// The nine values of one line; a description of what is wrong with it otherwise.
Status parseLine(QStringView line, LogRow& row) {
    QString* const values[] = {&row.calls,   &row.rstr,    &row.powers, &row.rsts, &row.countryworked,
                               &row.flddate, &row.fldtime, &row.uband,  &row.trn};
    const Status notNine = Status::failed(QStringLiteral("it does not hold nine values in double quotes"));
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        skipBlanks();
        if (i > 0) {
            if (pos >= line.size() || line[pos] != u',') return notNine;
            ++pos;
            skipBlanks();
        }
        if (pos >= line.size() || line[pos] != u'"') return notNine;
        // The next quote ends the value, as there is no escape form, while a comma inside the
        // quotes is plain text: "A,B" is one value.
        const qsizetype close = line.indexOf(u'"', pos + 1);
        if (close < 0) return notNine;
        const QStringView value = line.mid(pos + 1, close - pos - 1);
        if (value.size() > kMaxValueLength)
            return Status::failed(
                QStringLiteral("a value is longer than %1 characters").arg(kMaxValueLength));
        for (QChar c : value)
            if (isControlCharacter(c))
                return Status::failed(QStringLiteral("a value holds a control character"));
        *values[i] = value.toString();
        pos = close + 1;
    }
    // Anything but blanks after the ninth value, a tenth value included, rejects the line.
    skipBlanks();
    if (pos != line.size()) return notNine;
    return Status::ok();
}

}  // namespace

QByteArray bytes(const LogArrays& log) {
    SequentialWriter out;
    for (const LogRow& r : log.rows)
        out.text(r.calls)
            .text(r.rstr)
            .text(r.powers)
            .text(r.rsts)
            .text(r.countryworked)
            .text(r.flddate)
            .text(r.fldtime)
            .text(r.uband)
            .text(r.trn)
            .endLine();
    return out.bytes();
}

Status read(const QString& path, std::vector<LogRow>& rows) {
    rows.clear();
    QString text;
    if (Status s = TextFiles::readText(path, text, kMaxFileBytes); !s) return s;
    // Line ends and blanks after the last contact are no line of their own.
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n' || text[end - 1] == u' ')) --end;
    // Contacts gather here and reach `rows` once the last line has passed, so a failure leaves
    // `rows` empty, as cleared above.
    std::vector<LogRow> read;
    qsizetype start = 0;
    // An empty line between contacts is parsed like the others and fails the read.
    for (int number = 1; start < end; ++number) {
        qsizetype stop = text.indexOf(u'\n', start);
        // The last line may have no line feed, or one beyond `end` when trimmed blanks stood
        // before it; both cases stop at `end`.
        if (stop < 0 || stop > end) stop = end;
        QStringView line = QStringView(text).mid(start, stop - start);
        if (line.endsWith(u'\r')) line.chop(1);
        if (int(read.size()) >= LogArrays::kCapacity)
            return Status::failed(QStringLiteral("The file holds more than the %1 contacts a log can hold.")
                                      .arg(LogArrays::kCapacity));
        LogRow row;
        if (Status s = parseLine(line, row); !s)
            return Status::failed(QStringLiteral("Line %1 is not a contact of a text backup: %2.")
                                      .arg(number)
                                      .arg(s.description()));
        read.push_back(std::move(row));
        start = stop + 1;
    }
    rows = std::move(read);
    return Status::ok();
}

}  // namespace BackupLog
