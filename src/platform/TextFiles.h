#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/Status.h"

// How the program's text files are read and written: readers take UTF-8 when the bytes are valid
// UTF-8 and Latin-1 otherwise, and accept CR LF or LF; writers emit Latin-1 with CR LF.
namespace TextFiles {

// The most any reader takes of a file unless it sets its own bound: far above every file the program
// reads, far below what would stall the machine.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

QString decode(const QByteArray& bytes);
// Characters outside Latin-1 become "?".
QByteArray encodeLatin1(const QString& text);
// The same, appended to `out`, for writers that build a whole file.
void appendLatin1(QByteArray& out, QStringView text);

// Reads a whole file of at most `maxBytes`; the description is set when it cannot be read or is larger.
Status readBytes(const QString& path, QByteArray& bytes, qint64 maxBytes = kMaxFileBytes);
Status readText(const QString& path, QString& text, qint64 maxBytes = kMaxFileBytes);

// Replaces the file at `path` with `bytes` in one step: they are written beside it, every write, the
// flush to disk and the close checked, and only then put in its place. On any failure the earlier file
// stays as it was and the description says why. A temporary file left beside it by a write that was cut
// off (the program killed) is removed by the next write that succeeds.
Status writeBytes(const QString& path, const QByteArray& bytes);
// Writes the lines as Latin-1, each ended by CR LF.
Status writeLines(const QString& path, const QStringList& lines);

// An ordinary file (not hidden) of that path exists.
bool fileExists(const QString& path);

}  // namespace TextFiles
