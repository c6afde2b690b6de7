/*
 * Brings typed dates and times into one fixed form by parsing them and writing them out again.
 */
#include "logging/PostContest.h"

#include <algorithm>

#include "logging/LogMoment.h"

std::optional<QString> postContestDate(const QString& typed) {
    const auto date = parseLogDate(typed);
    if (!date) return std::nullopt;
    return date->toString(QStringLiteral("yyyy/MM/dd"));
}

QString withTimeColon(const QString& typed) {
    const bool digits =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Other lengths, or text with a character that is no digit, come back unchanged, so "9:30"
    // keeps its colon.
    if ((typed.size() != 3 && typed.size() != 4) || !digits) return typed;
    return typed.left(typed.size() - 2) + u':' + typed.right(2);
}

std::optional<QString> postContestTime(const QString& text) {
    const auto time = parseLogTime(text);
    if (!time) return std::nullopt;
    return time->toString(QStringLiteral("HH:mm"));
}
