#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "logging/LogArrays.h"
#include "platform/Status.h"

// The summary sheet's answers and the station facts that head a Cabrillo 2.0 log.
struct CabrilloEntry {
    enum class Operator { Single, SingleAssisted, Multiple };
    enum class Transmitters { None, One, Two, Multiple };
    enum class Power { High, Low, Qrp };

    QString programTitle;
    QString stationCall;
    QString stationSPC;
    QString stationMode;  // "CW" exactly is the CW contest; anything else the phone one
    QString arrlSection;
    Operator op = Operator::Single;
    Transmitters transmitters = Transmitters::None;  // read only for a multioperator entry
    bool allBands = true;
    QString singleBand;  // the band of a single-band entry, "20M"
    Power power = Power::Low;
    QString claimedScore;
    QString operators;  // empty names the station call
    QString club, name, address1, address2, email, soapbox;
};

// "160M" ... "10M" for a contest band written as "20M", "20m" or "20"; nothing for any other text.
std::optional<QString> contestBandWord(const QString& text);

// Refuses, with a description the operator can act on, an entry a log checker would reject: no own call,
// no own state or province, a multioperator entry without its number of transmitters, a single band that
// is not a contest band.
Status checkCabrilloEntry(const CabrilloEntry& entry);

// The whole file for rows 1..LogCount: sixteen header lines, one QSO line per contact, "END-OF-LOG:".
// Latin-1 (other characters become "?"), lines ended by CR LF. Fields stand at their columns; one that
// overflows its room moves right behind a blank instead of touching the next.
QByteArray cabrilloFile(const LogArrays& log, const CabrilloEntry& entry);

// The contacts whose QSO line a log checker would reject: a band other than the six contest bands, an empty
// call, report or power, or a date or time that does not read as one.
int cabrilloContactsNotValid(const LogArrays& log);
