/*
 * Turns settings text into typed values and back. The reader holds the whole content and a
 * position that only moves forward; its typed reads go through next(), which takes one item with
 * the delimiter after it, and then convert what they got. The position has moved on before a
 * conversion can fail, so a mismatched item is not read again. The writer gathers its text in
 * memory until bytes() is called. Items carry no names, so callers must read them in the order
 * they were written.
 */
#include "platform/SequentialFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Numbers.h"
#include "platform/TextFiles.h"

namespace {

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

[[noreturn]] void fail(const char* what) {
    throw SequentialError(what);
}

template <class T>
QString shortest(T value) {
    // The type matters: 0.1f gives 0.1, but the same value widened to double gives
    // 0.10000000149011612. An exponent appears where it is shorter, as in 1e+05 for 100000.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, result.ptr - buf);
}

}  // namespace

SequentialReader::SequentialReader(QString content) : content_(std::move(content)) {
}

SequentialReader SequentialReader::fromFile(const QString& path) {
    QString text;
    Status s = TextFiles::readText(path, text);
    if (!s) throw SequentialError(s.description().toStdString());
    return SequentialReader(text);
}

std::optional<SequentialReader> SequentialReader::fromReadableFile(const QString& path) {
    try {
        return fromFile(path);
    } catch (const SequentialError&) {
        return std::nullopt;
    }
}

bool SequentialReader::atEnd() const {
    // Looks ahead without moving the position. A comma counts as content, since it delimits an
    // item still to be read.
    for (qsizetype i = pos_; i < content_.size(); ++i) {
        QChar c = content_[i];
        if (!isBlank(c) && !isLineEnd(c)) return false;
    }
    return true;
}

void SequentialReader::skipBlanks() {
    while (pos_ < content_.size() && isBlank(content_[pos_])) ++pos_;
}

void SequentialReader::skipDelimiter() {
    // Anything after a closing quote up to the delimiter is ignored.
    while (pos_ < content_.size() && content_[pos_] != u',' && !isLineEnd(content_[pos_])) ++pos_;
    if (pos_ >= content_.size()) return;
    if (content_[pos_] == u',') {
        ++pos_;
        return;
    }
    // CR LF counts as one line end, and just one is taken, so an empty line reads as an empty
    // item.
    if (content_[pos_] == u'\r') ++pos_;
    if (pos_ < content_.size() && content_[pos_] == u'\n') ++pos_;
}

SequentialReader::Item SequentialReader::next() {
    if (pos_ >= content_.size()) fail("Input past end of file");
    skipBlanks();
    Item item;
    if (pos_ < content_.size() && content_[pos_] == u'"') {
        qsizetype close = content_.indexOf(u'"', pos_ + 1);
        // A quote that is never closed takes the rest of the content. The position then ends one
        // past the size, which is why the end tests compare with >= and <.
        if (close < 0) close = content_.size();
        item.value = content_.mid(pos_ + 1, close - pos_ - 1);
        item.quoted = true;
        pos_ = close + 1;
    } else {
        qsizetype start = pos_;
        while (pos_ < content_.size() && content_[pos_] != u',' && !isLineEnd(content_[pos_])) ++pos_;
        item.value = content_.mid(start, pos_ - start).trimmed();
    }
    skipDelimiter();
    return item;
}

QString SequentialReader::text() {
    return next().value;
}

double SequentialReader::numberFrom(const Item& item) {
    if (item.value.trimmed().isEmpty()) {
        if (item.quoted) fail("Type mismatch");
        return 0;  // an empty field reads as 0
    }
    const std::optional<double> value = toNumber(item.value);
    if (!value) fail("Type mismatch");
    return *value;
}

double SequentialReader::number() {
    return numberFrom(next());
}

float SequentialReader::single() {
    double v = number();
    // Tested before the cast, as converting a double beyond the range of float is undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail("Overflow");
    return static_cast<float>(v);
}

quint8 SequentialReader::byte() {
    double v = std::nearbyint(number());  // rounds a half to the even neighbour
    if (v < 0 || v > 255) fail("Overflow");
    return static_cast<quint8>(v);
}

qint16 SequentialReader::integer() {
    // Rounding comes before the range test: 32767.4 is taken as 32767, while 32767.5 becomes 32768
    // and overflows.
    double v = std::nearbyint(number());
    if (v < -32768 || v > 32767) fail("Overflow");
    return static_cast<qint16>(v);
}

bool SequentialReader::boolean() {
    Item item = next();
    const QString v = item.value.trimmed().toUpper();
    // Inside quotes, #TRUE# is ordinary text and is refused as a Boolean.
    if (!item.quoted) {
        if (v == QLatin1String("#TRUE#")) return true;
        if (v == QLatin1String("#FALSE#")) return false;
    }
    fail("Type mismatch");
}

void SequentialWriter::separate() {
    // The comma goes before an item, not after it, so a line never ends in one; the reader would
    // take an extra empty item from it.
    if (lineHasItem_) out_ += u',';
    lineHasItem_ = true;
}

SequentialWriter& SequentialWriter::text(const QString& value) {
    separate();
    QString clean = value;
    clean.remove(u'"');  // a quote inside a quoted item would end it early
    out_ += u'"' + clean + u'"';
    return *this;
}

SequentialWriter& SequentialWriter::number(double value) {
    separate();
    out_ += shortestText(value);
    return *this;
}

SequentialWriter& SequentialWriter::single(float value) {
    separate();
    out_ += shortestText(value);
    return *this;
}

SequentialWriter& SequentialWriter::boolean(bool value) {
    separate();
    out_ += value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return *this;
}

SequentialWriter& SequentialWriter::endLine() {
    out_ += QStringLiteral("\r\n");
    lineHasItem_ = false;
    return *this;
}

QByteArray SequentialWriter::bytes() const {
    return TextFiles::encodeLatin1(out_);
}

QString shortestText(float value) {
    return shortest(value);
}
QString shortestText(double value) {
    return shortest(value);
}
