#pragma once

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

// Appends to the bytes of a report file piece by piece, Latin-1 as every text file of the program, without
// making a text of each piece first: the Cabrillo and ADIF writers put out tens of thousands of fields. The
// array grows ahead of what is written and takes its true size back when the writing ends.
class ReportBytes {
public:
    explicit ReportBytes(QByteArray& out) : out_(out), used_(out.size()) {}
    ~ReportBytes() { out_.resize(used_); }
    ReportBytes(const ReportBytes&) = delete;
    ReportBytes& operator=(const ReportBytes&) = delete;

    qsizetype size() const { return used_; }
    // Drops what was written after `size`.
    void truncate(qsizetype size) { used_ = std::min(used_, size); }
    // Characters outside Latin-1 become "?". True when the text held a control character (below a blank),
    // which a writer may want to write otherwise.
    bool latin1(QStringView text) {
        char* to = grow(text.size());
        bool control = false;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            control |= u < u' ';
            *to++ = u < 256 ? char(u) : '?';
        }
        return control;
    }
    void ascii(std::string_view text) { std::memcpy(grow(qsizetype(text.size())), text.data(), text.size()); }
    // A literal, copied with its size known when compiled, as the writers' many short tags are.
    template <size_t N>
    void literal(const char (&text)[N]) {
        std::memcpy(grow(N - 1), text, N - 1);
    }
    void fill(qsizetype count, char c) {
        if (count > 0) std::memset(grow(count), c, size_t(count));
    }
    // `value` with zeros in front up to `width` digits.
    void digits(int value, int width) {
        char* to = grow(width);
        for (int i = width - 1; i >= 0; --i, value /= 10) to[i] = char('0' + value % 10);
    }
    void number(qsizetype value) {
        char text[24];
        const auto written = std::to_chars(text, text + sizeof text, value);
        const size_t length = size_t(written.ptr - text);
        char* to = grow(qsizetype(length));
        for (size_t i = 0; i < length; ++i) to[i] = text[i];
    }

private:
    char* grow(qsizetype count) {
        if (used_ + count > out_.size()) out_.resize(std::max(2 * out_.size(), used_ + count + 4096));
        char* at = out_.data() + used_;
        used_ += count;
        return at;
    }

    QByteArray& out_;
    qsizetype used_;
};
