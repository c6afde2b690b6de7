#include "logging/LogDatabase.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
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
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile())
        return Status::failed(QStringLiteral("Could not find file '%1'.").arg(path));

    const bool readOnly = access == Access::ReadOnly;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    Status result = Status::ok();
    if (!db.open()) {
        result = failure(db.lastError());
    } else {
        QSqlQuery q(db);
        if (!readOnly && (!q.exec(QLatin1String(LogSchema::kJournalMode)) ||
                          !q.exec(QStringLiteral("PRAGMA synchronous=FULL"))))
            result = failure(q.lastError());
        if (result && !q.exec(QLatin1String(kProbe))) result = failure(q.lastError());
        // A log written by another tool may lack the indexes the dupe check and the reload rely on for
        // speed; a read-only file simply stays without them.
        if (result && !readOnly) {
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

Status LogDatabase::execute(const char* sql, const QStringList& params) {
    if (!isOpen()) return notOpen();
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    if (!q.prepare(QLatin1String(sql))) return failure(q.lastError());
    for (const QString& p : params) q.addBindValue(p);
    if (!q.exec()) return failure(q.lastError());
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
                                  const QString& oldTime, const QString& oldDate) {
    return execute(kUpdate, {v.calls, v.rsts, v.powers, v.rstr, v.countryworked, v.flddate, v.fldtime,
                             v.uband, v.trn, oldCall, oldBand, oldTime, oldDate});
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
