#include "logging/LogDatabase.h"

#include <sqlite3.h>
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <thread>

#include "logging/LogSchema.h"

enum class LogDatabase::Statement : int {
    Insert,
    SelectByCall,
    SelectByDateTime,
    Count,
    Delete,
    DeleteAll,
    Update,
    SelectAll,
};

namespace {

QAtomicInt connectionCounter;

// The statement texts, in the order of LogDatabase::Statement.
constexpr const char* kStatements[] = {
    "INSERT INTO tblLog (calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
    "WHERE calls = ? COLLATE NOCASE",
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
    "ORDER BY flddate, fldtime",
    "SELECT count(*) AS fsizeold FROM tblLog",
    "DELETE FROM tblLog WHERE calls = ? COLLATE NOCASE AND uband = ? COLLATE NOCASE "
    "AND fldtime = ? COLLATE NOCASE AND flddate = ? COLLATE NOCASE",
    "DELETE FROM tblLog",
    "UPDATE tblLog SET calls = ?, rsts = ?, powers = ?, rstr = ?, countryworked = ?, flddate = ?, "
    "fldtime = ?, uband = ?, trn = ? WHERE calls = ? COLLATE NOCASE AND uband = ? COLLATE NOCASE "
    "AND fldtime = ? COLLATE NOCASE AND flddate = ? COLLATE NOCASE",
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog",
};
constexpr char kProbe[] =
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog LIMIT 0";

Status failure(const QSqlError& error) {
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("The log database could not be read.");
    return Status::failed(text);
}

Status failure(sqlite3* db) {
    return Status::failed(QString::fromUtf8(sqlite3_errmsg(db)));
}

// SQLite's word for a file whose pages contradict each other, whatever the extended code says.
bool isMalformed(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// The file is held by another connection past the busy wait.
bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

const QString kRestoreAdvice = QStringLiteral(
    "Point Setup at an undamaged log file (an archived copy, or a new empty log made by tarnel-provision) "
    "and restore the contacts into it with File > Combine or Restore from Backup, from this station's text "
    "backup \"BckUpLog.Dat\" or from the archive.");

WriteRefusal damaged(const QString& path, const QString& found) {
    return WriteRefusal{
        QStringLiteral("Log File Damaged"),
        QStringLiteral("The log file '%1' is damaged (%2), so nothing more is written to it.")
            .arg(path, found),
        QStringLiteral("No contact is stored in it, changed or deleted; the log is still shown as far as it "
                       "can be read.  ") +
            kRestoreAdvice};
}

int resultCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// What a failed open means to the operator.
LogDatabase::Problem problemOf(const QSqlError& error, bool probing) {
    switch (resultCode(error)) {
        case SQLITE_NOTADB:
            return LogDatabase::Problem::NotALog;
        case SQLITE_CORRUPT:
            return LogDatabase::Problem::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return LogDatabase::Problem::Locked;
        case SQLITE_ERROR:
            return probing ? LogDatabase::Problem::NoLogTable : LogDatabase::Problem::Other;
        default:
            return LogDatabase::Problem::Other;
    }
}

Status describe(LogDatabase::Problem problem, const QString& path, const QSqlError& error) {
    switch (problem) {
        case LogDatabase::Problem::NotALog:
            return Status::failed(QStringLiteral("'%1' is not a database, so it is no log file.").arg(path));
        case LogDatabase::Problem::Damaged:
            return Status::failed(QStringLiteral("'%1' is damaged (%2), so it cannot be read as a log.  ")
                                      .arg(path, error.text().trimmed()) +
                                  kRestoreAdvice);
        case LogDatabase::Problem::NoLogTable:
            return Status::failed(
                QStringLiteral("'%1' holds no log table: tblLog with its nine columns is missing.")
                    .arg(path));
        case LogDatabase::Problem::Locked:
            return Status::failed(QStringLiteral("'%1' is locked by another station or program and stayed "
                                                 "locked for more than 5 seconds.  Please try again.")
                                      .arg(path));
        default:
            return failure(error);
    }
}

// The connection Qt SQL opened, to prepare the statements on.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Two journals that pass within moments, so the statement is tried again for as long as a busy file is
// waited for. A connection that cannot write finds a journal that looks abandoned when a station writing,
// whose lock it cannot see, is in the middle of a transaction; SQLite then refuses the read rather than roll
// the journal back, and the journal is gone once that station commits. (A journal truly abandoned is
// rolled back by the next station that writes.) And a share that caches names (sshfs) still shows for a
// moment the journal another computer has just removed, so that this station cannot make its own.
class JournalWait {
public:
    bool again(sqlite3* db) {
        if (!db || since_.elapsed() > 5000) return false;
        const int code = sqlite3_extended_errcode(db);
        if (code != SQLITE_READONLY_ROLLBACK && (code & 0xff) != SQLITE_CANTOPEN) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }

private:
    QElapsedTimer since_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

// A text column read in place; a database null reads as empty text.
QStringView textAt(sqlite3_stmt* statement, int column) {
    const void* text = sqlite3_column_text16(statement, column);
    if (!text) return QStringView();
    return QStringView(static_cast<const char16_t*>(text), sqlite3_column_bytes16(statement, column) / 2);
}

LogRow rowOf(const LogRowView& v) {
    return LogRow{v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toString(),
                  v[5].toString(), v[6].toString(), v[7].toString(), v[8].toString()};
}

LogDatabase::RowViewSink copying(const LogDatabase::RowSink& sink) {
    return [&sink](const LogRowView& view) { return sink(rowOf(view)); };
}

}  // namespace

// The statements of the open connection, each prepared on its first use and kept until the connection
// closes.
struct LogDatabase::Statements {
    std::array<sqlite3_stmt*, std::size(kStatements)> prepared{};

    ~Statements() {
        for (sqlite3_stmt* statement : prepared) sqlite3_finalize(statement);
    }
};

namespace {

// Leaves a statement ready for its next use, whichever way the use ends, so that no read lock outlives
// the read and no value stays bound.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

LogDatabase::LogDatabase()
    : connectionName_(QStringLiteral("tarnel-log-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
}

LogDatabase::~LogDatabase() {
    close();
}

Status LogDatabase::open(const QString& path, Access access) {
    close();
    readOnly_ = false;
    access_ = access;
    problem_ = Problem::None;
    damage_.reset();
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
        problem_ = Problem::NotFound;
        return Status::failed(QStringLiteral("Could not find file '%1'.").arg(path));
    }

    const bool readOnly = access == Access::ReadOnly;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    Status result = Status::ok();
    if (!db.open()) {
        problem_ = problemOf(db.lastError(), false);
        result = describe(problem_, path, db.lastError());
    } else {
        QSqlQuery q(db);
        if (!readOnly && (!q.exec(QLatin1String(LogSchema::kJournalMode)) ||
                          !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))) {
            problem_ = problemOf(q.lastError(), false);
            result = describe(problem_, path, q.lastError());
        }
        if (result) {
            bool probed = q.exec(QLatin1String(kProbe));
            for (JournalWait wait; !probed && readOnly && wait.again(handleOf(db));)
                probed = q.exec(QLatin1String(kProbe));
            if (!probed) {
                problem_ = problemOf(q.lastError(), true);
                result = describe(problem_, path, q.lastError());
            }
        }
        handle_ = result ? handleOf(db) : nullptr;
        if (result && !handle_) {
            problem_ = Problem::Other;
            result = Status::failed(QStringLiteral("The database driver gives no connection to work on."));
        }
        // SQLite opens a file that cannot be written for reading only.
        readOnly_ = result && !readOnly && sqlite3_db_readonly(handle_, "main") == 1;
        // Opening reads no row, so a damaged file would open without a word; one to be written is read
        // whole first.
        if (result && !readOnly) {
            std::optional<QString> damage;
            if (Status checked = checkIntegrity(damage); !checked) {
                problem_ = isBusy(sqlite3_errcode(handle_)) ? Problem::Locked : Problem::Other;
                result = problem_ == Problem::Locked ? describe(problem_, path, QSqlError()) : checked;
            } else if (damage) {
                damage_ = damaged(path, *damage);
            }
        }
    }
    if (!result) {
        handle_ = nullptr;
        damage_.reset();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        return result;
    }
    statements_ = std::make_unique<Statements>();
    path_ = path;
    return Status::ok();
}

void LogDatabase::close() {
    // The connection closes only once no statement is left on it.
    statements_.reset();
    handle_ = nullptr;
    damage_.reset();
    if (!QSqlDatabase::contains(connectionName_)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

Status LogDatabase::notOpen() const {
    return Status::failed(QStringLiteral("The log file is not open."));
}

// Runs one use of a statement, and takes note when SQLite finds the file malformed on the way.
Status LogDatabase::select(Statement which, std::initializer_list<QStringView> params,
                           const RowViewSink& sink, const QString& stopReason) {
    damageReported_ = false;
    Status s = run(which, params, sink, stopReason);
    if (!s && damageReported_) noteDamage(s.description());
    return s;
}

// Binds the parameters as text, hands every row to the sink and resets the statement afterwards.
Status LogDatabase::run(Statement which, std::initializer_list<QStringView> params, const RowViewSink& sink,
                        const QString& stopReason) {
    if (!isOpen()) return notOpen();
    sqlite3_stmt*& statement = statements_->prepared[size_t(which)];
    if (!statement) {
        if (const int rc = sqlite3_prepare_v2(handle_, kStatements[size_t(which)], -1, &statement, nullptr);
            rc != SQLITE_OK)
            return sqliteFailure(rc);
    }
    const StatementUse use(statement);
    int index = 1;
    for (QStringView param : params) {
        // The parameters outlive the statement's use, so SQLite need not copy them.
        if (const int rc = sqlite3_bind_text16(statement, index++, param.isNull() ? u"" : param.utf16(),
                                               int(param.size() * 2), SQLITE_STATIC);
            rc != SQLITE_OK)
            return sqliteFailure(rc);
    }
    const int columns = sqlite3_column_count(statement);
    LogRowView row;
    JournalWait journal;
    bool delivered = false;
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) return Status::ok();
        if (step != SQLITE_ROW && !delivered && journal.again(handle_)) {
            sqlite3_reset(statement);
            continue;
        }
        if (step != SQLITE_ROW) return sqliteFailure(step);
        delivered = true;
        for (int c = 0; c < int(row.size()); ++c)
            row[size_t(c)] = c < columns ? textAt(statement, c) : QStringView();
        if (!sink(row)) return Status::failed(stopReason);
    }
}

Status LogDatabase::execute(Statement which, std::initializer_list<QStringView> params, int* changed) {
    Status s = select(
        which, params, [](const LogRowView&) { return true; }, QString());
    if (s && changed) *changed = sqlite3_changes(handle_);
    return s;
}

Status LogDatabase::InsertContact(const LogRow& r) {
    return change(Statement::Insert,
                  {r.calls, r.rstr, r.powers, r.rsts, r.countryworked, r.flddate, r.fldtime, r.uband, r.trn});
}

Status LogDatabase::SelectContactsByCall(const QString& call, std::vector<LogRow>& rows) {
    rows.clear();
    return select(
        Statement::SelectByCall, {call},
        [&rows](const LogRowView& row) {
            rows.push_back(rowOf(row));
            return true;
        },
        QString());
}

Status LogDatabase::SelectLogByDateTime(const RowSink& sink, const QString& stopReason) {
    return select(Statement::SelectByDateTime, {}, copying(sink), stopReason);
}

Status LogDatabase::SelectLogByDateTime(const RowViewSink& sink, const QString& stopReason) {
    return select(Statement::SelectByDateTime, {}, sink, stopReason);
}

Status LogDatabase::CountLogRows(int& count) {
    bool read = false;
    Status s = select(
        Statement::Count, {},
        [&](const LogRowView& row) {
            count = row[0].toInt();
            read = true;
            return true;
        },
        QString());
    if (s && !read) return Status::failed(QStringLiteral("The log file gave no count of its contacts."));
    return s;
}

Status LogDatabase::DeleteContact(const QString& call, const QString& band, const QString& time,
                                  const QString& date) {
    return change(Statement::Delete, {call, band, time, date});
}

Status LogDatabase::DeleteAllContacts() {
    return change(Statement::DeleteAll, {});
}

Status LogDatabase::UpdateContact(const LogRow& v, const QString& oldCall, const QString& oldBand,
                                  const QString& oldTime, const QString& oldDate, int& changed) {
    return change(Statement::Update,
                  {v.calls, v.rsts, v.powers, v.rstr, v.countryworked, v.flddate, v.fldtime, v.uband, v.trn,
                   oldCall, oldBand, oldTime, oldDate},
                  &changed);
}

Status LogDatabase::SelectWholeLog(const RowSink& sink, const QString& stopReason) {
    return select(Statement::SelectAll, {}, copying(sink), stopReason);
}

Status LogDatabase::inTransaction(const std::function<Status()>& work) {
    if (Status s = mayChange(); !s) return s;
    if (Status s = exec("BEGIN IMMEDIATE"); !s) return s;
    // Asked once for the whole transaction: the file is held for writing from here on.
    inTransaction_ = true;
    Status result = work();
    inTransaction_ = false;
    if (result) result = exec("COMMIT");
    if (!result) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

Status LogDatabase::change(Statement which, std::initializer_list<QStringView> params, int* changed) {
    if (Status s = mayChange(); !s) return s;
    return execute(which, params, changed);
}

Status LogDatabase::mayChange() {
    if (!isOpen()) return notOpen();
    if (damage_) return Status::failed(damage_->reason);
    if (!inTransaction_ && writeCheck_) {
        if (const std::optional<WriteRefusal> refused = writeCheck_()) return Status::failed(refused->reason);
    }
    return Status::ok();
}

Status LogDatabase::exec(const char* sql) {
    damageReported_ = false;
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return Status::ok();
    Status s = sqliteFailure(rc);
    if (damageReported_) noteDamage(s.description());
    return s;
}

Status LogDatabase::sqliteFailure(int code) {
    damageReported_ = isMalformed(code);
    if ((code & 0xff) == SQLITE_CANTOPEN)
        return Status::failed(
            QStringLiteral("This station could not make or open the log's journal \"%1-journal\" (%2).  On a "
                           "network share this can last a moment after another computer's change: please "
                           "try again.")
                .arg(path_, QString::fromUtf8(sqlite3_errmsg(handle_))));
    return failure(handle_);
}

void LogDatabase::noteDamage(const QString& reported) {
    // A connection opened to read only may be reading beside a station whose locks it cannot see, so
    // what it meets half written is no proof of damage; it writes nothing either way.
    if (damage_ || access_ == Access::ReadOnly) return;
    std::optional<QString> found;
    checkIntegrity(found);
    damage_ = damaged(path_, found.value_or(reported));
}

// The check of the whole file (LogSchema::kQuickCheck says which); `problem` gets what it found in a
// damaged file. Fails only when the check could not be run to its end (the file held by another station
// past the wait).
Status LogDatabase::checkIntegrity(std::optional<QString>& problem) {
    problem.reset();
    // The counts compare only within one read: another station may log a contact between two of them.
    const bool ownRead = sqlite3_get_autocommit(handle_) != 0;
    if (ownRead) sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr);
    Status s = checkWholeFile(problem);
    if (ownRead) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    return s;
}

Status LogDatabase::checkWholeFile(std::optional<QString>& problem) {
    // Runs one statement of the check and collects its first column; false when the file is malformed.
    int rc = SQLITE_OK;
    auto values = [&](const char* sql, QStringList& out) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        if (!isMalformed(rc)) return true;
        problem = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    };

    QStringList found;
    if (!values(LogSchema::kQuickCheck, found)) return Status::ok();
    if (rc != SQLITE_DONE) return failure(handle_);
    if (found != QStringList{QStringLiteral("ok")}) {
        QStringList findings;
        for (const QString& line : found.join(u'\n').split(u'\n')) {
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("***")))
                findings << line.trimmed();
        }
        problem = findings.join(QStringLiteral("; "));
        return Status::ok();
    }

    QStringList rows;
    if (!values(LogSchema::kCountRows, rows)) return Status::ok();
    if (rc != SQLITE_DONE || rows.size() != 1) return failure(handle_);
    for (const char* countEntries : LogSchema::kCountIndexEntries) {
        QStringList entries;
        if (!values(countEntries, entries)) return Status::ok();
        // A log of another tool may lack the index; only a busy file keeps the count from being read.
        if (isBusy(rc)) return failure(handle_);
        if (rc == SQLITE_DONE && entries.size() == 1 && entries[0] != rows[0]) {
            problem = QStringLiteral("an index of the log holds %1 entries for its %2 contacts")
                          .arg(entries[0], rows[0]);
            return Status::ok();
        }
    }
    return Status::ok();
}

void LogDatabase::recheck() {
    if (!isOpen() || damage_ || readOnly_ || access_ == Access::ReadOnly) return;
    std::optional<QString> found;
    // A file held by the others past the wait is checked at the next recheck.
    if (checkIntegrity(found) && found) damage_ = damaged(path_, *found);
}

void LogDatabase::addMissingIndexes() {
    if (readOnly_ || access_ == Access::ReadOnly || !mayChange()) return;
    sqlite3_exec(handle_, LogSchema::kCreateCallsIndex, nullptr, nullptr, nullptr);
    sqlite3_exec(handle_, LogSchema::kCreateWhenIndex, nullptr, nullptr, nullptr);
}
