#pragma once

#include <QByteArray>
#include <QString>

#include "logging/DxccTable.h"
#include "platform/Status.h"

// The two country files installed with the program, built from the public country file cty.csv that
// Debian's hamradio-files ships.
struct CountryFiles {
    QByteArray
        countryTable;      // "arrlpre2.txt": prefix, country, continent, longitude, latitude, DXCC, CQ, ITU
    QByteArray dxccTable;  // "ADIFCnt.txt": country name and DXCC entity number
};

// Converts the text of cty.csv, skipping malformed lines. Fails when no entity is left or when either
// table would hold more than its reader takes.
Status convertCtyCsv(const QString& csv, CountryFiles& files);
