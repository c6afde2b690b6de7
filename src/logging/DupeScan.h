#pragma once

#include <QString>
#include <array>
#include <vector>

#include "logging/LogArrays.h"

// The as-you-type list of possible duplicates, run on every key typed into the call field.
class PossibleDupes {
public:
    // The calls logged on `band` that begin with `typed`, letter case ignored, as the possible-duplicates
    // line shows them: the log's earliest matches, latest first, each followed by a space; the scan stops at
    // the match that takes the list past 100 characters. An empty `typed` lists nothing.
    QString list(const LogArrays& log, const QString& band, const QString& typed);

private:
    // A call upper-cased into a few bytes, so that a scan reads a band's calls from one small block instead
    // of chasing every row of the log.
    struct Key {
        std::array<char, 15> text;
        quint8 length = 0;
        bool whole = false;  // plain ASCII that fits: the key is the whole call
        int row = 0;         // 0-based
    };
    // The calls of one band that begin with one character (upper-cased; every character beyond ASCII
    // shares one run), in row order, so that a key scans only the calls that can match.
    struct Run {
        std::vector<Key> keys;
        // The first eight characters of each key's call packed into one number (0 for a call that is not
        // plain), beside the keys so that a scan for a typed beginning of up to eight characters compares
        // one number per call.
        std::vector<quint64> heads;
    };
    struct Band {
        QString name;
        std::array<Run, 128> runs;
    };
    // Brings the index up to date: rows appended since are added, a cleared log is indexed afresh.
    void follow(const LogArrays& log);
    void add(const LogRow& row, int index);

    std::vector<Band> bands_;
    int indexedRows_ = 0;
    quint64 revision_ = 0;
};

// A call typed to its third character with neither a digit nor "/" in its second or third place is
// probably mistyped: every call has its digit early.
bool lacksEarlyDigit(const QString& call);

// The first row that logs `call` on `band` (letter case ignored), null when none does.
const LogRow* findDuplicate(const std::vector<LogRow>& rows, const QString& call, const QString& band);

// The status line's report of a duplicate: "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20". A stored date
// that does not read as one is shown as stored.
QString duplicateMessage(const LogRow& row);
