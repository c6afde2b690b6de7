#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Status.h"

// How the program's text files are read and written: readers take UTF-8 when the bytes are valid
// UTF-8 and Latin-1 otherwise, and accept CR LF or LF; writers emit Latin-1 with CR LF and go
// through QSaveFile, so a failed write leaves the earlier file whole.
namespace TextFiles {

QString decode(const QByteArray& bytes);
// Characters outside Latin-1 become "?".
QByteArray encodeLatin1(const QString& text);

// Reads a whole file; the description is set when it cannot be read.
Status readBytes(const QString& path, QByteArray& bytes);
Status readText(const QString& path, QString& text);

// Replaces the file at `path` with `bytes` in one step.
Status writeBytes(const QString& path, const QByteArray& bytes);
// Writes the lines as Latin-1, each ended by CR LF.
Status writeLines(const QString& path, const QStringList& lines);

// An ordinary file (not hidden) of that path exists.
bool fileExists(const QString& path);

}  // namespace TextFiles
