#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "logging/BandScore.h"
#include "logging/LogArrays.h"
#include "logging/LogDatabase.h"
#include "platform/Status.h"

struct NewContact;

// The log every station of the network shares: the one connection to the log file, this station's copy
// of it in memory with the band scores, and the row counts by which the periodic refresh notices what
// the other stations logged. Plain logic; the main window paints what it holds.
class SharedLog {
public:
    QString LogFilePath;
    LogDatabase LogConnection;
    LogArrays log;
    BandScores scores;
    int KnownRowCount = 0;   // the count this station believes the table has
    int PolledRowCount = 0;  // the count read by the last refresh
    bool NetworkChangePending = false;
    int RefreshTicks = 0;  // refresh ticks since the last text backup
    // A failed reload's message is still on screen: further failures wait for the next tick.
    bool reloadMessageOpen = false;
    // The last reload failed, so the in-memory log may be empty or partial.
    bool lastReloadFailed = false;

    // Reads the whole table afresh, in date and time order, and counts the score again, which takes in
    // every change pending so far. A failure leaves what was read.
    Status reload();

    // Stores a contact of this station: the table first, so that only a stored contact enters the
    // in-memory log and the score, and a full log or band refuses it before anything is stored. The
    // failure's description is the operator's message.
    Status store(const NewContact& contact, bool newMultiplier);

    // What a refresh tick does about the other stations' contacts.
    enum class Refresh {
        Nothing,    // no change known
        Pending,    // a change waits until the call field is empty
        ReloadNow,  // reload at once (a failed count reloads too, and the reload reports the failure)
    };
    // Counts the table's rows, unless CW is being sent or a failed reload's message is still open, and
    // decides.
    Refresh poll(bool callFieldEmpty, bool cwSending);
    // The decision for a count just read: a count other than the known one is a change, and so is any
    // count after a failed reload, which may have left the log partial while the count looks unchanged.
    // An entry being typed is never disturbed.
    Refresh afterCount(int polledRowCount, bool callFieldEmpty);

    // The text backup of the in-memory log; nothing after a failed reload, when the earlier backup is
    // worth more than a log that may be empty or partial.
    std::optional<QByteArray> backupText() const;
};
