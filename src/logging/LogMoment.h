#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

// Reading the dates and times stored in the log. The program writes "yyyy/mm/dd" and "hh:mm:ss" (or
// "hh:mm" for contacts typed after the contest); rows written by other tools or edited by hand may use
// one-digit parts, "-" between date parts or a month-first date, which read the same.
std::optional<QDate> parseLogDate(const QString& text);
std::optional<QTime> parseLogTime(const QString& text);

// The same readings as numbers, for the exports, which write thousands of them digit by digit.
struct LogDateParts {
    int year, month, day;
};
struct LogTimeParts {
    int hour, minute, second;
};
std::optional<LogDateParts> logDateParts(QStringView text);
std::optional<LogTimeParts> logTimeParts(QStringView text);
// The moment of a row: its date and time joined, as a UTC value.
std::optional<QDateTime> logMoment(const QString& date, const QString& time);
