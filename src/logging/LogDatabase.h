#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "logging/LogArrays.h"
#include "logging/WriteRefusal.h"
#include "platform/Status.h"

struct sqlite3;

// One row as the table gives it, read in place: the nine values in column order, valid only until the
// sink that gets them returns.
using LogRowView = std::array<QStringView, 9>;

// One connection to a shared log file and the eight statements the program issues on its table.
// Every value travels as a bound parameter; every statement text is fixed and prepared once per
// connection. Call, band and time compare without regard to letter case. Several stations write the
// file at once: a busy file is waited for (up to 5 s) instead of failing.
//
// A damaged file is never written to: SQLite's integrity check runs at open, at every recheck and whenever
// SQLite reports the file malformed, and from then on every change is refused with the damage as its reason.
// Every change also asks the write check first, which the shared log points at the stations' handshake.
class LogDatabase {
public:
    LogDatabase();
    ~LogDatabase();
    LogDatabase(const LogDatabase&) = delete;
    LogDatabase& operator=(const LogDatabase&) = delete;

    enum class Access { ReadWrite, ReadOnly };
    // Opens an existing log file; a path that names no file is "not found" and creates nothing, and a
    // file without a readable log table is refused. Opening adds nothing to the file. A file opened for
    // writing is checked whole first: a damaged one opens with damage() set, to be read but never written.
    Status open(const QString& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // What kept the last open from succeeding.
    enum class Problem { None, NotFound, NotALog, NoLogTable, Damaged, Locked, Other };
    Problem problem() const { return problem_; }
    // The file opened for writing turned out to be one that can only be read (its permissions, a
    // read-only share).
    bool readOnly() const { return readOnly_; }
    Access access() const { return access_; }
    const QString& path() const { return path_; }
    // The damage found in the open file, if any; it lasts until the file is closed.
    const std::optional<WriteRefusal>& damage() const { return damage_; }

    // Asked before every change (outside a transaction, before it starts): a refusal refuses the change
    // with its reason. It stays set across opens.
    using WriteCheck = std::function<std::optional<WriteRefusal>()>;
    void setWriteCheck(WriteCheck check) { writeCheck_ = std::move(check); }

    // Checks the whole file again, as at open: another station may have damaged it since. A damaged file
    // sets damage(). A connection that only reads checks nothing: it may be reading beside a station whose
    // locks it cannot see, whose half-written pages are no damage.
    void recheck();

    // A log written by another tool may lack the indexes the dupe check and the reload rely on for speed;
    // they are added, unless the file cannot or may not be written.
    void addMissingIndexes();

    using RowSink = std::function<bool(LogRow&&)>;
    using RowViewSink = std::function<bool(const LogRowView&)>;

    Status InsertContact(const LogRow& row);
    // Every row whose call equals `call`, in the table's own order.
    Status SelectContactsByCall(const QString& call, std::vector<LogRow>& rows);
    // All rows in ascending order of date, then time. `sink` takes each row and returns false to stop
    // the read there (the read then reports `stopReason` as its failure). The view form leaves it to the
    // sink which values it copies.
    Status SelectLogByDateTime(const RowSink& sink, const QString& stopReason = QString());
    Status SelectLogByDateTime(const RowViewSink& sink, const QString& stopReason = QString());
    Status CountLogRows(int& count);
    // Deletes every row of that call, band, time and date.
    Status DeleteContact(const QString& call, const QString& band, const QString& time, const QString& date);
    Status DeleteAllContacts();
    // Sets all nine columns of every row matching the old call, band, time and date; `changed` is how many
    // rows matched, 0 when another station deleted or changed the contact meanwhile.
    Status UpdateContact(const LogRow& values, const QString& oldCall, const QString& oldBand,
                         const QString& oldTime, const QString& oldDate, int& changed);
    // All rows in the table's own order.
    Status SelectWholeLog(const RowSink& sink, const QString& stopReason = QString());

    // Runs `work` as one transaction that holds the file for writing from its start, so that no other
    // station writes in between: what it changed is kept when it succeeds, nothing when it fails.
    Status inTransaction(const std::function<Status()>& work);

private:
    enum class Statement : int;
    struct Statements;
    Status notOpen() const;
    Status mayChange();
    Status sqliteFailure(int code);
    Status exec(const char* sql);
    void noteDamage(const QString& reported);
    Status checkIntegrity(std::optional<QString>& problem);
    Status checkWholeFile(std::optional<QString>& problem);
    Status change(Statement which, std::initializer_list<QStringView> params, int* changed = nullptr);
    Status run(Statement which, std::initializer_list<QStringView> params, const RowViewSink& sink,
               const QString& stopReason);
    Status select(Statement which, std::initializer_list<QStringView> params, const RowViewSink& sink,
                  const QString& stopReason);
    Status execute(Statement which, std::initializer_list<QStringView> params, int* changed = nullptr);

    QString connectionName_;
    QString path_;
    Problem problem_ = Problem::None;
    bool readOnly_ = false;
    Access access_ = Access::ReadWrite;
    std::optional<WriteRefusal> damage_;
    bool damageReported_ = false;  // the last failure was SQLite saying the file is malformed
    bool inTransaction_ = false;
    WriteCheck writeCheck_;
    sqlite3* handle_ = nullptr;  // the open connection's, owned by Qt SQL
    std::unique_ptr<Statements> statements_;
};
