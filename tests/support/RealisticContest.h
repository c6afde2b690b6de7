#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "logging/CountryTable.h"
#include "logging/LogArrays.h"

// A contest as a W/VE station of two transmitters logs it, for the benchmarks and for tests that need a
// log of real size and shape: the country table as the provisioning tool builds it from the public
// country file, about 6,800 distinct calls from about 300 countries (many from Europe and Japan, a few
// from the rare ones), each worked on one to six bands with 20 m the busiest, times spread over the 48
// hours of the contest. Every call's country is the one the table gives it. The same country file gives
// the same contest every time.
struct RealisticContest {
    CountryTable countries;
    QByteArray dxccTable;  // "ADIFCnt.txt" as provisioned
    LogArrays log;         // in date and time order, as a reload holds it
    QStringList calls;     // every call of the log once
    // Calls that belong to a country of the table but are not in the log.
    QStringList newCalls;
    int countryCount = 0;  // countries worked

    // Built once per process from the country file the provisioning tool reads by default.
    static const RealisticContest& get();
};

// Creates a log file at `path` holding `log`'s rows, written in one transaction.
void writeLogFile(const QString& path, const LogArrays& log);
