#include "logging/LogDatabase.h"

#include <sqlite3.h>
#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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

// SQLite's result codes, as the driver reports them.
constexpr int kSqliteError = 1, kSqliteBusy = 5, kSqliteLocked = 6, kSqliteNotADatabase = 26;

int resultCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt();
}

// What a failed open means to the operator.
LogDatabase::Problem problemOf(const QSqlError& error, bool probing) {
    switch (resultCode(error)) {
        case kSqliteNotADatabase:
            return LogDatabase::Problem::NotALog;
        case kSqliteBusy:
        case kSqliteLocked:
            return LogDatabase::Problem::Locked;
        case kSqliteError:
            return probing ? LogDatabase::Problem::NoLogTable : LogDatabase::Problem::Other;
        default:
            return LogDatabase::Problem::Other;
    }
}

Status describe(LogDatabase::Problem problem, const QString& path, const QSqlError& error) {
    switch (problem) {
        case LogDatabase::Problem::NotALog:
            return Status::failed(QStringLiteral("'%1' is not a database, so it is no log file.").arg(path));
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
    problem_ = Problem::None;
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
        if (result && !q.exec(QLatin1String(kProbe))) {
            problem_ = problemOf(q.lastError(), true);
            result = describe(problem_, path, q.lastError());
        }
        handle_ = result ? handleOf(db) : nullptr;
        if (result && !handle_) {
            problem_ = Problem::Other;
            result = Status::failed(QStringLiteral("The database driver gives no connection to work on."));
        }
        // SQLite opens a file that cannot be written for reading only.
        readOnly_ = result && sqlite3_db_readonly(handle_, "main") == 1;
        // A log written by another tool may lack the indexes the dupe check and the reload rely on for
        // speed; a file that cannot be written simply stays without them.
        if (result && !readOnly && !readOnly_) {
            q.exec(QLatin1String(LogSchema::kCreateCallsIndex));
            q.exec(QLatin1String(LogSchema::kCreateWhenIndex));
        }
    }
    if (!result) {
        handle_ = nullptr;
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

// Runs one use of a statement: binds the parameters as text, hands every row to the sink and resets the
// statement afterwards.
Status LogDatabase::select(Statement which, std::initializer_list<QStringView> params,
                           const RowViewSink& sink, const QString& stopReason) {
    if (!isOpen()) return notOpen();
    sqlite3_stmt*& statement = statements_->prepared[size_t(which)];
    if (!statement &&
        sqlite3_prepare_v2(handle_, kStatements[size_t(which)], -1, &statement, nullptr) != SQLITE_OK)
        return failure(handle_);
    const StatementUse use(statement);
    int index = 1;
    for (QStringView param : params) {
        // The parameters outlive the statement's use, so SQLite need not copy them.
        if (sqlite3_bind_text16(statement, index++, param.isNull() ? u"" : param.utf16(),
                                int(param.size() * 2), SQLITE_STATIC) != SQLITE_OK)
            return failure(handle_);
    }
    const int columns = sqlite3_column_count(statement);
    LogRowView row;
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) return Status::ok();
        if (step != SQLITE_ROW) return failure(handle_);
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
    return execute(Statement::Insert, {r.calls, r.rstr, r.powers, r.rsts, r.countryworked, r.flddate,
                                       r.fldtime, r.uband, r.trn});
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
    return execute(Statement::Delete, {call, band, time, date});
}

Status LogDatabase::DeleteAllContacts() {
    return execute(Statement::DeleteAll, {});
}

Status LogDatabase::UpdateContact(const LogRow& v, const QString& oldCall, const QString& oldBand,
                                  const QString& oldTime, const QString& oldDate, int& changed) {
    return execute(Statement::Update,
                   {v.calls, v.rsts, v.powers, v.rstr, v.countryworked, v.flddate, v.fldtime, v.uband, v.trn,
                    oldCall, oldBand, oldTime, oldDate},
                   &changed);
}

Status LogDatabase::SelectWholeLog(const RowSink& sink, const QString& stopReason) {
    return select(Statement::SelectAll, {}, copying(sink), stopReason);
}

Status LogDatabase::inTransaction(const std::function<Status()>& work) {
    if (!isOpen()) return notOpen();
    if (sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(handle_);
    Status result = work();
    if (result && sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        result = failure(handle_);
    if (!result) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}
