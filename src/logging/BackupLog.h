#pragma once

#include <QByteArray>

struct LogArrays;

// The text backup of the log, "BckUpLog.Dat" in the work folder: one line per contact, rows 1 to LogCount,
// its nine values quoted and separated by commas in the table's column order, each line ended by CR LF.
// The append window reads it back item by item.
namespace BackupLog {

inline constexpr char kFileName[] = "BckUpLog.Dat";

// The whole file; an empty log gives no bytes. A double quote inside a value is dropped, so every
// line still reads back as nine items.
QByteArray bytes(const LogArrays& log);

}  // namespace BackupLog
