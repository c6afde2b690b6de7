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

namespace {

QAtomicInt connectionCounter;

constexpr char kInsert[] =
    "INSERT INTO tblLog (calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kSelectByCall[] =
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
    "WHERE calls = ? COLLATE NOCASE";
constexpr char kSelectByDateTime[] =
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog "
    "ORDER BY flddate, fldtime";
constexpr char kCount[] = "SELECT count(*) AS fsizeold FROM tblLog";
constexpr char kDelete[] =
    "DELETE FROM tblLog WHERE calls = ? COLLATE NOCASE AND uband = ? COLLATE NOCASE "
    "AND fldtime = ? COLLATE NOCASE AND flddate = ? COLLATE NOCASE";
constexpr char kDeleteAll[] = "DELETE FROM tblLog";
constexpr char kUpdate[] =
    "UPDATE tblLog SET calls = ?, rsts = ?, powers = ?, rstr = ?, countryworked = ?, flddate = ?, fldtime = "
    "?, "
    "uband = ?, trn = ? WHERE calls = ? COLLATE NOCASE AND uband = ? COLLATE NOCASE "
    "AND fldtime = ? COLLATE NOCASE AND flddate = ? COLLATE NOCASE";
constexpr char kSelectAll[] =
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog";
constexpr char kProbe[] =
    "SELECT calls, rstr, powers, rsts, countryworked, flddate, fldtime, uband, trn FROM tblLog LIMIT 0";

Status failure(const QSqlError& error) {
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("The log database could not be read.");
    return Status::failed(text);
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

// Whether SQLite opened the file for reading only, as it does when the file cannot be written.
bool openedReadOnly(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection && sqlite3_db_readonly(connection, "main") == 1;
}

// A database null reads as empty text.
QString column(const QSqlQuery& q, int i) {
    return q.value(i).toString();
}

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
        readOnly_ = result && openedReadOnly(db);
        // A log written by another tool may lack the indexes the dupe check and the reload rely on for
        // speed; a file that cannot be written simply stays without them.
        if (result && !readOnly && !readOnly_) {
            q.exec(QLatin1String(LogSchema::kCreateCallsIndex));
            q.exec(QLatin1String(LogSchema::kCreateWhenIndex));
        }
    }
    if (!result) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        return result;
    }
    path_ = path;
    return Status::ok();
}

void LogDatabase::close() {
    if (!QSqlDatabase::contains(connectionName_)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

bool LogDatabase::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

Status LogDatabase::notOpen() const {
    return Status::failed(QStringLiteral("The log file is not open."));
}

Status LogDatabase::execute(const char* sql, const QStringList& params, int* changed) {
    if (!isOpen()) return notOpen();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.prepare(QLatin1String(sql))) return failure(q.lastError());
    for (const QString& p : params) q.addBindValue(p);
    if (!q.exec()) return failure(q.lastError());
    if (changed) *changed = q.numRowsAffected();
    return Status::ok();
}

Status LogDatabase::select(const char* sql, const QStringList& params,
                           const std::function<bool(LogRow&&)>& sink, const QString& stopReason) {
    if (!isOpen()) return notOpen();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    q.setForwardOnly(true);
    if (!q.prepare(QLatin1String(sql))) return failure(q.lastError());
    for (const QString& p : params) q.addBindValue(p);
    if (!q.exec()) return failure(q.lastError());
    while (q.next()) {
        LogRow row{column(q, 0), column(q, 1), column(q, 2), column(q, 3), column(q, 4),
                   column(q, 5), column(q, 6), column(q, 7), column(q, 8)};
        if (!sink(std::move(row))) return Status::failed(stopReason);
    }
    if (q.lastError().isValid()) return failure(q.lastError());
    return Status::ok();
}

Status LogDatabase::InsertContact(const LogRow& r) {
    return execute(
        kInsert, {r.calls, r.rstr, r.powers, r.rsts, r.countryworked, r.flddate, r.fldtime, r.uband, r.trn});
}

Status LogDatabase::SelectContactsByCall(const QString& call, std::vector<LogRow>& rows) {
    rows.clear();
    return select(
        kSelectByCall, {call},
        [&rows](LogRow&& r) {
            rows.push_back(std::move(r));
            return true;
        },
        QString());
}

Status LogDatabase::SelectLogByDateTime(const std::function<bool(LogRow&&)>& sink,
                                        const QString& stopReason) {
    return select(kSelectByDateTime, {}, sink, stopReason);
}

Status LogDatabase::CountLogRows(int& count) {
    if (!isOpen()) return notOpen();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(kCount)) || !q.next()) return failure(q.lastError());
    count = q.value(0).toInt();
    return Status::ok();
}

Status LogDatabase::DeleteContact(const QString& call, const QString& band, const QString& time,
                                  const QString& date) {
    return execute(kDelete, {call, band, time, date});
}

Status LogDatabase::DeleteAllContacts() {
    return execute(kDeleteAll, {});
}

Status LogDatabase::UpdateContact(const LogRow& v, const QString& oldCall, const QString& oldBand,
                                  const QString& oldTime, const QString& oldDate, int& changed) {
    return execute(kUpdate,
                   {v.calls, v.rsts, v.powers, v.rstr, v.countryworked, v.flddate, v.fldtime, v.uband, v.trn,
                    oldCall, oldBand, oldTime, oldDate},
                   &changed);
}

Status LogDatabase::SelectWholeLog(const std::function<bool(LogRow&&)>& sink, const QString& stopReason) {
    return select(kSelectAll, {}, sink, stopReason);
}

Status LogDatabase::inTransaction(const std::function<Status()>& work) {
    if (!isOpen()) return notOpen();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failure(q.lastError());
    Status result = work();
    if (result && !q.exec(QStringLiteral("COMMIT"))) result = failure(q.lastError());
    if (!result) q.exec(QStringLiteral("ROLLBACK"));
    return result;
}
