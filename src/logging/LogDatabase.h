#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "logging/LogArrays.h"
#include "platform/Status.h"

struct sqlite3;

// One row as the table gives it, read in place: the nine values in column order, valid only until the
// sink that gets them returns.
using LogRowView = std::array<QStringView, 9>;

// One connection to a shared log file and the eight statements the program issues on its table.
// Every value travels as a bound parameter; every statement text is fixed and prepared once per
// connection. Call, band and time compare without regard to letter case. Several stations write the
// file at once: a busy file is waited for (up to 5 s) instead of failing.
class LogDatabase {
public:
    LogDatabase();
    ~LogDatabase();
    LogDatabase(const LogDatabase&) = delete;
    LogDatabase& operator=(const LogDatabase&) = delete;

    enum class Access { ReadWrite, ReadOnly };
    // Opens an existing log file; a path that names no file is "not found" and creates nothing, and a
    // file without a readable log table is refused. A file opened read-only is never changed, not even
    // by the indexes a log of this program has.
    Status open(const QString& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // What kept the last open from succeeding.
    enum class Problem { None, NotFound, NotALog, NoLogTable, Locked, Other };
    Problem problem() const { return problem_; }
    // The open file can be read but not written (its permissions, a read-only share).
    bool readOnly() const { return readOnly_; }
    const QString& path() const { return path_; }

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
    Status select(Statement which, std::initializer_list<QStringView> params, const RowViewSink& sink,
                  const QString& stopReason);
    Status execute(Statement which, std::initializer_list<QStringView> params, int* changed = nullptr);

    QString connectionName_;
    QString path_;
    Problem problem_ = Problem::None;
    bool readOnly_ = false;
    sqlite3* handle_ = nullptr;  // the open connection's, owned by Qt SQL
    std::unique_ptr<Statements> statements_;
};
