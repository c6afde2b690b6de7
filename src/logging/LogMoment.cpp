#include "logging/LogMoment.h"

#include <QStringView>
#include <array>
#include <string_view>

namespace {

// Blanks around the text cut off; most stored texts have none, which is seen without a call.
QStringView trimmedView(QStringView text) {
    if (text.isEmpty() || (text.front() > u' ' && text.back() > u' ')) return text;
    return text.trimmed();
}

// Reads the numbers of `text` between separators, each one to four digits (at most `widths`), nothing
// else; the first separator is one of `separators` and every later one the same. Returns how many parts
// there were, 0 when the text is no such sequence. Works in place, as the reload, the rates and the exports
// read thousands of these.
template <size_t N>
size_t readParts(QStringView text, std::u16string_view separators, std::array<int, N>& values,
                 std::array<int, N>& widths) {
    size_t count = 0;
    qsizetype i = 0;
    char16_t separator = 0;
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
        if (separator == 0 && separators.find(text[i].unicode()) != std::u16string_view::npos)
            separator = text[i].unicode();
        if (text[i] != separator) return 0;
        ++i;
    }
}

}  // namespace

// A date's parts are separated by "/" or else by "-", never by both.
std::optional<LogDateParts> logDateParts(QStringView text) {
    std::array<int, 3> parts{}, widths{};
    if (readParts(trimmedView(text), u"/-", parts, widths) != 3) return std::nullopt;
    LogDateParts date;
    if (widths[0] == 4)
        date = {parts[0], parts[1], parts[2]};  // year first
    else if (widths[2] == 4)
        date = {parts[2], parts[0], parts[1]};  // month first
    else
        return std::nullopt;
    if (!QDate::isValid(date.year, date.month, date.day)) return std::nullopt;
    return date;
}

std::optional<LogTimeParts> logTimeParts(QStringView text) {
    std::array<int, 3> parts{}, widths{};
    const size_t count = readParts(trimmedView(text), u":", parts, widths);
    if (count < 2 || widths[1] > 2 || (count == 3 && widths[2] > 2)) return std::nullopt;
    const LogTimeParts time{parts[0], parts[1], count == 3 ? parts[2] : 0};
    if (!QTime::isValid(time.hour, time.minute, time.second)) return std::nullopt;
    return time;
}

std::optional<QDate> parseLogDate(const QString& text) {
    const std::optional<LogDateParts> parts = logDateParts(text);
    if (!parts) return std::nullopt;
    return QDate(parts->year, parts->month, parts->day);
}

std::optional<QTime> parseLogTime(const QString& text) {
    const std::optional<LogTimeParts> parts = logTimeParts(text);
    if (!parts) return std::nullopt;
    return QTime(parts->hour, parts->minute, parts->second);
}

std::optional<QDateTime> logMoment(const QString& date, const QString& time) {
    const auto d = parseLogDate(date);
    const auto t = parseLogTime(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t, Qt::UTC);
}
