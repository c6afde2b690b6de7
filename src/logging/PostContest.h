#pragma once

#include <QString>
#include <optional>

// Dates and times typed for contacts kept on paper during the contest.

// The typed date as "yyyy/mm/dd", or nothing when it is no date. Year first ("2012/2/18") and month
// first ("2/18/2012") are understood.
std::optional<QString> postContestDate(const QString& typed);
// Hours and minutes typed as three or four digits get their colon: "1234" is "12:34", "930" is "9:30".
QString withTimeColon(const QString& typed);
// The time of day as "hh:mm", or nothing when it is none: "9:30" is "09:30"; "12" and "25:00" are no times.
std::optional<QString> postContestTime(const QString& text);
