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

// What follows the written message when some contacts could not be written as a log checker takes them;
// nothing when all could. `why` names what is wrong with them.
inline QString notValidText(int invalid, int total, const QString& why) {
    if (invalid == 0) return QString();
    return QStringLiteral(
               "\r\n\r\n%1 of the %2 contacts could not be written validly (%3), so a log "
               "checker will reject them.")
        .arg(invalid)
        .arg(total)
        .arg(why);
}

}  // namespace ReportFiles
