#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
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
// the other stations logged. Plain logic; the main window paints what it holds. The rest of the program
// reads all of it through const views and changes it only through the operations below.
class SharedLog {
public:
    // Reads the volume a log file lies on; tests put a share there.
    using VolumeReader = std::function<LogVolume(const QString& path)>;
    // This station runs on `computer` (see StationHandshake).
    explicit SharedLog(VolumeReader volumeOf = &LogVolume::of,
                       StationHandshake::Computer computer = StationHandshake::Computer::thisOne());

    // The log file last chosen, kept when it could not be opened: it is the station preference too.
    const QString& LogFilePath() const { return path_; }
    const LogDatabase& LogConnection() const { return connection_; }
    // This station's place among the stations that write the log; every change of the log asks it first.
    const StationHandshake& handshake() const { return handshake_; }
    // This station's copy of the log, and the band scores counted from it.
    const LogArrays& contacts() const { return log_; }
    const BandScores& scores() const { return scores_; }

    // Opens the log file for this station: first its place in the handshake beside the log, when the file
    // is a database it can write, then the connection (one that can only read while the handshake refuses
    // writing), then any index the file lacks. A log found read-only or damaged gives up the place.
    Status open(const QString& path, const Clock& clock);
    // Closes the connection and gives up the place in the handshake.
    void close();
    // At each refresh: this station's heartbeat, announcing its refresh interval, and the others checked;
    // the connection is opened afresh when the station stops or starts writing. A station that writes
    // checks the whole log, so that damage done from anywhere stops it within one refresh.
    void heartbeat(std::chrono::milliseconds refreshInterval);
    // Asks the operator, once for each silence, whether the computer of a station in the way of this one's
    // writing, whose lock it cannot see and whose heartbeat has stood still, is switched off; confirmed, that
    // station has ended and this one may write at once. The question takes the keyboard: ask it only while
    // no contact is being typed.
    void askAboutSilentStations(Prompter& prompter);
    // Tells the operator in a message box why the log is not written from this station, once for each
    // refusal: one that ends and comes back is told again.
    void tellWriteRefusal(Prompter& prompter);
    // Tells the operator, once for each log file, which shares are safe when the log lies on one.
    void tellVolume(Prompter& prompter);

    // Reads the whole table afresh, in date and time order, and counts the score again, which takes in
    // every change pending so far. A failure leaves what was read.
    Status reload();
    // The last reload failed, so the in-memory log may be empty or partial.
    bool lastReloadFailed() const { return lastReloadFailed_; }
    // Tells the operator that the reload failed, unless the message of an earlier failure is still open;
    // meanwhile the refresh leaves the log alone instead of stacking more. A station that only reads
    // because of the handshake is told why it does, since what it met is most likely a page that a station
    // it cannot see was writing.
    void tellReloadFailure(Prompter& prompter);

    // Stores a contact of this station: the table first, so that only a stored contact enters the
    // in-memory log and the score, and a full log or band refuses it before anything is stored. The
    // failure's description is the operator's message.
    Status store(const NewContact& contact, bool newMultiplier);
    // Every contact of the table with this call, in the table's own order (the dupe check).
    Status contactsOfCall(const QString& call, std::vector<LogRow>& rows);
    // Changes or deletes one contact in the table, found by its call, band, time and date; `changed` is
    // how many rows matched. The in-memory log takes the change in at the next reload.
    Status updateContact(const LogRow& values, const QString& oldCall, const QString& oldBand,
                         const QString& oldTime, const QString& oldDate, int& changed);
    Status deleteContact(const QString& call, const QString& band, const QString& time, const QString& date);
    // Erases every contact, from the table and then from the in-memory log (a new log).
    Status eraseAll();
    // A change of several statements on the table (the append of another log): `change` gets the
    // connection. The in-memory log takes it in at the next reload.
    Status changeTable(const std::function<Status(LogDatabase&)>& change);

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
    int KnownRowCount() const { return knownRowCount_; }    // the count this station believes the table has
    int PolledRowCount() const { return polledRowCount_; }  // the count read by the last refresh
    // Another station changed the table, and no reload has taken the change in yet.
    bool NetworkChangePending() const { return networkChangePending_; }

    // The text backup follows the refresh: each tick is counted, and every sixteenth is the backup's turn.
    void countRefreshTick() { ++refreshTicks_; }
    // Whether the backup is due at this tick; its count then starts afresh.
    bool takeBackupTurn();
    // The count to the next backup starts afresh (an append, which reloads the log).
    void restartBackupCount() { refreshTicks_ = 0; }
    int RefreshTicks() const { return refreshTicks_; }  // refresh ticks since the last text backup
    // The text backup of the in-memory log; nothing after a failed reload, when the earlier backup is
    // worth more than a log that may be empty or partial.
    std::optional<QByteArray> backupText() const;

private:
    Status followHandshake();

    VolumeReader volumeOf_;
    QString path_;  // the log file chosen
    LogDatabase connection_;
    StationHandshake handshake_;
    LogVolume volume_;  // the volume the open log lies on
    LogArrays log_;
    BandScores scores_;
    int knownRowCount_ = 0;
    int polledRowCount_ = 0;
    bool networkChangePending_ = false;
    int refreshTicks_ = 0;
    bool reloadMessageOpen_ = false;
    bool lastReloadFailed_ = false;
    QString toldRefusal_;   // the reason of the refusal last told
    QString toldVolumeOf_;  // the log file whose volume was last told of
};
