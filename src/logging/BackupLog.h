#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "logging/LogArrays.h"
#include "platform/Status.h"

// The text backup of the log, "BckUpLog.Dat" in the work folder: one line per contact, rows 1 to LogCount,
// its nine values quoted and separated by commas in the table's column order, each line ended by CR LF.
// The append window reads it back.
namespace BackupLog {

inline constexpr char kFileName[] = "BckUpLog.Dat";
// The longest value a line may hold: far more than any field of the program takes.
inline constexpr int kMaxValueLength = 64;
// The largest backup a full log can give.
inline constexpr qint64 kMaxFileBytes = qint64(LogArrays::kCapacity) * (9 * (kMaxValueLength + 3) + 2);

// The whole file; an empty log gives no bytes. A double quote inside a value is dropped, so every
// line still reads back as nine items.
QByteArray bytes(const LogArrays& log);

// Reads a backup file back, at most a full log of contacts. Every line must be nine values in double
// quotes, none longer than kMaxValueLength or holding a control character: a file with any other line is
// no backup and gives no contacts, and the description names the first such line.
Status read(const QString& path, std::vector<LogRow>& rows);

}  // namespace BackupLog
