#include "logging/LogMoment.h"

#include <QStringView>
#include <array>

namespace {

// Reads the numbers of `text` between `separator`s: each one to four digits (at most `widths`), nothing
// else. Returns how many parts there were, 0 when the text is no such sequence. Works in place, as the
// reload, the rates and the exports read thousands of these.
template <size_t N>
size_t readParts(QStringView text, char16_t separator, std::array<int, N>& values,
                 std::array<int, N>& widths) {
    size_t count = 0;
    qsizetype i = 0;
    for (;;) {
        if (count == N) return 0;
        int value = 0, width = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            if (++width > 4) return 0;
            value = value * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (width == 0) return 0;
        values[count] = value;
        widths[count] = width;
        ++count;
        if (i == text.size()) return count;
        if (text[i] != separator) return 0;
        ++i;
    }
}

}  // namespace

std::optional<QDate> parseLogDate(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    const char16_t separator = t.contains(u'/') ? u'/' : u'-';
    std::array<int, 3> parts{}, widths{};
    if (readParts(t, separator, parts, widths) != 3) return std::nullopt;
    QDate date;
    if (widths[0] == 4)
        date = QDate(parts[0], parts[1], parts[2]);  // year first
    else if (widths[2] == 4)
        date = QDate(parts[2], parts[0], parts[1]);  // month first
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> parseLogTime(const QString& text) {
    std::array<int, 3> parts{}, widths{};
    const size_t count = readParts(QStringView(text).trimmed(), u':', parts, widths);
    if (count < 2 || widths[1] > 2 || (count == 3 && widths[2] > 2)) return std::nullopt;
    const QTime time(parts[0], parts[1], count == 3 ? parts[2] : 0);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QDateTime> logMoment(const QString& date, const QString& time) {
    const auto d = parseLogDate(date);
    const auto t = parseLogTime(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t, Qt::UTC);
}
