#include "logging/LogSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

Status buildSchema(const QString& path) {
    const QString connection =
        QStringLiteral("tarnel-schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Status result = Status::ok();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            result = Status::failed(db.lastError().text());
        } else {
            QSqlQuery query(db);
            for (const char* statement :
                 {LogSchema::kEncoding, LogSchema::kJournalMode, LogSchema::kCreateTable,
                  LogSchema::kCreateCallsIndex, LogSchema::kCreateWhenIndex}) {
                if (!query.exec(QString::fromLatin1(statement))) {
                    result = Status::failed(query.lastError().text());
                    break;
                }
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

}  // namespace

Status createEmptyLogFile(const QString& path) {
    // Claiming the name with an exclusive create closes the gap between "is it there" and SQLite's own
    // create; SQLite takes an empty file as an empty database.
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path)) return Status::failed(QStringLiteral("%1 already exists.").arg(path));
        return Status::failed(QStringLiteral("%1: %2").arg(path, claim.errorString()));
    }
    claim.close();

    Status built = buildSchema(path);
    // A half-made log would be kept by every later run, since none overwrites an existing file.
    if (!built) QFile::remove(path);
    return built;
}
