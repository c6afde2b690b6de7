#pragma once

#include <QString>

// What the Cabrillo writer and the ADIF export share: the program title they name themselves by and the
// texts of their messages.
namespace ReportFiles {

inline const QString kWriteErrorTitle = QStringLiteral("Unable to write file.");
inline const QString kWrittenTitle = QStringLiteral("File Written Successfully.");

// The first 67 characters of the main window's caption, blanks around them removed.
inline QString programTitle(const QString& caption) {
    return caption.left(67).trimmed();
}

// "The file was successfully written to the directory:", two line breaks and the path with a full stop.
inline QString writtenText(const QString& path) {
    return QStringLiteral("The file was successfully written to the directory:\r\n\r\n") + path + u'.';
}

}  // namespace ReportFiles
