#include "logging/LogMoment.h"

#include <QStringList>

namespace {

std::optional<int> number(const QString& part) {
    bool ok = false;
    const int n = part.toInt(&ok);
    if (!ok || part.isEmpty() || part.size() > 4) return std::nullopt;
    for (QChar c : part)
        if (!c.isDigit()) return std::nullopt;
    return n;
}

}  // namespace

std::optional<QDate> parseLogDate(const QString& text) {
    const QString t = text.trimmed();
    const QChar separator = t.contains(u'/') ? u'/' : u'-';
    const QStringList parts = t.split(separator);
    if (parts.size() != 3) return std::nullopt;
    const auto a = number(parts[0]), b = number(parts[1]), c = number(parts[2]);
    if (!a || !b || !c) return std::nullopt;
    QDate date;
    if (parts[0].size() == 4)
        date = QDate(*a, *b, *c);  // year first
    else if (parts[2].size() == 4)
        date = QDate(*c, *a, *b);  // month first
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> parseLogTime(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const auto h = number(parts[0]), m = number(parts[1]);
    const auto s = parts.size() == 3 ? number(parts[2]) : std::optional<int>(0);
    if (!h || !m || !s || parts[1].size() > 2 || (parts.size() == 3 && parts[2].size() > 2))
        return std::nullopt;
    const QTime time(*h, *m, *s);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QDateTime> logMoment(const QString& date, const QString& time) {
    const auto d = parseLogDate(date);
    const auto t = parseLogTime(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t, Qt::UTC);
}
