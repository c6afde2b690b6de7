#pragma once

#include <QDateTime>

struct LogArrays;

// Contacts of the last 60 minutes, and of the last 20 minutes scaled to an hour.
struct Rates {
    int lastHour = 0;
    int last20Scaled = 0;
};

// Walks back from the newest row and stops at the first one an hour old or older, so the cost follows
// the last hour's activity. A row whose date and time do not form a moment (written by another program)
// is passed over: one such row must not stop the rates of every station.
Rates countRates(const LogArrays& log, const QDateTime& utcNow);
