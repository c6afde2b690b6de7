#pragma once

#include <QString>

#include "platform/Status.h"

// The shared log file: an SQLite database holding the one table tblLog. Every station of a network
// opens the same file, so it stays in rollback-journal mode; WAL needs shared memory that a network
// share does not give.
namespace LogSchema {

inline constexpr char kLogFileName[] = "TarnelLog.MDB";

inline constexpr char kCreateTable[] =
    "CREATE TABLE tblLog (calls TEXT, rstr TEXT, powers TEXT, rsts TEXT, countryworked TEXT, flddate TEXT, "
    "fldtime TEXT, uband TEXT, trn TEXT)";
// Dupe checks compare calls without regard to letter case; only a NOCASE index serves them.
inline constexpr char kCreateCallsIndex[] =
    "CREATE INDEX IF NOT EXISTS tblLog_calls ON tblLog(calls COLLATE NOCASE)";
// Every reload reads the whole table in date and time order; the index spares it the sort.
inline constexpr char kCreateWhenIndex[] =
    "CREATE INDEX IF NOT EXISTS tblLog_when ON tblLog(flddate, fldtime)";
// The check of the whole file at open. SQLite's full integrity check takes about 40 ms on a full log, so
// its quick check of every page runs instead (a few ms), and since that leaves the indexes' entries
// unchecked, each index's entries are counted against the table's rows: stations writing without seeing
// each other's locks typically leave index entries missing. The first findings are enough to say what is
// wrong.
inline constexpr char kQuickCheck[] = "PRAGMA quick_check(3)";
inline constexpr char kCountRows[] = "SELECT count(*) FROM tblLog NOT INDEXED";
inline constexpr const char* kCountIndexEntries[] = {
    "SELECT count(*) FROM (SELECT 1 FROM tblLog INDEXED BY tblLog_calls ORDER BY calls COLLATE NOCASE)",
    "SELECT count(*) FROM (SELECT 1 FROM tblLog INDEXED BY tblLog_when ORDER BY flddate, fldtime)",
};
inline constexpr char kJournalMode[] = "PRAGMA journal_mode=DELETE";
// Text is stored as Qt holds it, so reading the whole log back converts nothing; files of other tools in
// the default UTF-8 read the same, only slower.
inline constexpr char kEncoding[] = "PRAGMA encoding = \"UTF-16le\"";

}  // namespace LogSchema

// Creates a new log file at `path` holding the empty table and its index. An existing file is never
// touched: the call fails instead.
Status createEmptyLogFile(const QString& path);
