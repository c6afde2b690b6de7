#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "logging/LogArrays.h"

class DxccTable;

// What the ADIF export takes besides the log.
struct AdifSettings {
    QString programTitle;
    QDateTime exportedAt;  // local wall clock
    QString stationMode;   // "PH" (any letter case) exports SSB, anything else CW
    QString power;         // the operator's answers; empty leaves the tag out
    QString comment;
};

// The whole ADIF file for rows 1..LogCount: Latin-1 (other characters become "?"), lines ended by CR LF,
// each field's length the number of bytes written.
QByteArray adifFile(const LogArrays& log, const DxccTable& dxcc, const AdifSettings& settings);

// The contacts a log checker would reject: no call, a band other than the six contest bands, or a date or
// time that does not read as one.
int adifContactsNotValid(const LogArrays& log);
