#pragma once

#include <QString>
#include <vector>

#include "logging/LogArrays.h"
#include "platform/Status.h"

class LogDatabase;

// Appending another log or a text backup to the shared log.
namespace LogAppend {

// A path whose last three characters are "MDB" in any letter case names a log database; any other path a
// text backup ("BckUpLog.Dat": nine quoted values per contact).
bool isDatabasePath(const QString& path);

// The open log itself: the same path text in any letter case, or any other path (relative to the work
// folder, through a link) to the same file.
bool isSameFile(const QString& path, const QString& logFilePath, const QString& workDir);

// Reads every contact of the file before anything is appended, so a file that cannot be read to its end (a
// line that is no backup's, a database without a readable log table) appends nothing. Another log is
// opened read-only, and no more contacts are read than a log can hold: a file with more is refused.
Status readContacts(const QString& path, std::vector<LogRow>& rows);

struct Outcome {
    int appended = 0;
    int skipped = 0;  // duplicates left out
};

// Inserts the rows into the shared log in one transaction: all of them or, on any failure, none. With
// `eliminateDuplicates` a row is skipped when the shared log holds its call on its band (letter case
// ignored), the rows appended before it included. The rows to insert must fit into the log's capacity
// beside what it holds; otherwise nothing is inserted and the description says how many would fit.
Status appendContacts(LogDatabase& log, const std::vector<LogRow>& rows, bool eliminateDuplicates,
                      Outcome& outcome);

}  // namespace LogAppend
