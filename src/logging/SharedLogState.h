#pragma once

#include <QString>

#include "logging/LogDatabase.h"

// The state of the shared log: the one connection to the log file and the row counts the refresh
// compares.
struct SharedLogState {
    QString LogFilePath;
    LogDatabase LogConnection;
    double KnownRowCount = 0;   // the count this station believes the table has
    double PolledRowCount = 0;  // the count read by the last refresh
    quint8 NetworkChangePending = 0;
    quint8 RefreshTicks = 0;  // refresh ticks since the last text backup
    // A failed reload's message is still on screen: further failures wait for the next tick.
    bool reloadMessageOpen = false;
    // The last reload failed, so the in-memory log may be empty or partial.
    bool lastReloadFailed = false;
};
