#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "logging/BandScore.h"
#include "logging/LogArrays.h"
#include "logging/LogDatabase.h"
#include "logging/LogVolume.h"
#include "logging/StationHandshake.h"
#include "platform/Status.h"

class Clock;
class Prompter;
struct NewContact;

// The log every station of the network shares: the one connection to the log file, this station's copy
// of it in memory with the band scores, and the row counts by which the periodic refresh notices what
// the other stations logged. Plain logic; the main window paints what it holds.
class SharedLog {
public:
    SharedLog();

    QString LogFilePath;
    LogDatabase LogConnection;
    // This station's place among the stations that write the log; every change of the log asks it first.
    StationHandshake handshake;
    // The volume the open log lies on.
    LogVolume volume;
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

    // Opens the log file for this station: first its place in the handshake beside the log, when the file
    // is a database it can write, then the connection (one that can only read while the handshake refuses
    // writing), then any index the file lacks. A log found read-only or damaged gives up the place.
    Status open(const QString& path, const Clock& clock);
    // Closes the connection and gives up the place in the handshake.
    void close();
    // At each refresh: this station's heartbeat, announcing its refresh interval, and the others checked;
    // the connection is opened afresh when the station stops or starts writing.
    void heartbeat(std::chrono::milliseconds refreshInterval);
    // Tells the operator in a message box why the log is not written from this station, once for each
    // refusal: one that ends and comes back is told again.
    void tellWriteRefusal(Prompter& prompter);
    // Tells the operator, once for each log file, which shares are safe when the log lies on one.
    void tellVolume(Prompter& prompter);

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

private:
    void followHandshake();

    QString path_;          // the log file opened
    QString toldRefusal_;   // the reason of the refusal last told
    QString toldVolumeOf_;  // the log file whose volume was last told of
};
