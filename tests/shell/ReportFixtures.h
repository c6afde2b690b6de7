#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "logging/LogArrays.h"
#include "platform/TextFiles.h"

// The small contest log the report tests write, and the files they are expected to give. The expected
// files are kept with LF line ends for reading; the program writes CR LF, which expected() puts back.
namespace ReportFixtures {

// W1AW in CT worked these, in date and time order: a 20 m contact at 00:05:30, Hawaii on 160 m with a
// four-digit power, a one-digit hour, the last minute of the day with a two-digit transmitter, a country
// without a DXCC number, and a contact typed after the contest ("hh:mm") with blanks around its
// transmitter.
inline LogArrays contestLog() {
    LogArrays log;
    log.rows = {
        {"DL1ABC", "599", "KW", "599", "Germany", "2012/02/18", "00:05:30", "20", "1"},
        {"KH6XX", "599", "1500", "599", "Hawaii", "2012/02/18", "00:07:02", "160", "2"},
        {"JA1ZZZ", "579", "100", "599", "Japan", "2012/02/18", "09:42:17", "40", "1"},
        {"G4ABC", "599", "5", "599", "England", "2012/02/18", "23:59:59", "10", "12"},
        {"VP2MAA", "599", "50", "599", "Montserrat", "2012/02/19", "12:00:00", "80", "1"},
        {"4X1AA", "599", "K", "599", "Israel", "2012/02/19", "12:01", "15", " 3 "},
    };
    return log;
}

inline QString path(const char* name) {
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/fixtures/" + name;
}

inline QByteArray expected(const char* name) {
    QByteArray bytes;
    if (!TextFiles::readBytes(path(name), bytes)) return QByteArray("missing fixture");
    return bytes.replace("\n", "\r\n");
}

}  // namespace ReportFixtures
