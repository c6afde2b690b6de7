/*
 * Writes a complete copy of the log under a temporary name and moves it into place as the last
 * step. The snapshot is taken by SQLite, flushed to disk and given the log's permissions before
 * the rename, so a failure at any step leaves an existing target as it was.
 */
#include "logging/LogArchive.h"

#include <unistd.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>
#include <filesystem>

namespace {

QAtomicInt connectionCounter;

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// VACUUM INTO writes the snapshot into an empty file.
Status snapshot(const QString& logPath, const QString& intoPath) {
    // Qt keeps connections by name, so the counter gives each snapshot a name of its own.
    const QString name = QStringLiteral("tarnel-archive-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    Status result = Status::ok();
    {
        // The inner block ends the lives of the database and query objects before removeDatabase,
        // which must not be called while one still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(logPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            result = Status::failed(db.lastError().text());
        } else {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(intoPath);
            if (!q.exec()) result = Status::failed(q.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// SQLite leaves the written snapshot to the system's cache; it must be on disk before it replaces anything.
bool flushToDisk(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

}  // namespace

Status archiveLogFile(const QString& logPath, const QString& targetPath) {
    const QFileInfo log(logPath);
    if (!log.isFile()) return Status::failed(QStringLiteral("Could not find file '%1'.").arg(logPath));
    std::error_code sameFileError;
    // The error_code form does not throw; for a target that does not exist yet it returns false
    // and the copy goes ahead.
    if (std::filesystem::equivalent(fsPath(logPath), fsPath(targetPath), sameFileError))
        return Status::failed(
            QStringLiteral("The archive cannot be written over the open log file '%1'.").arg(logPath));

    const QFileInfo target(targetPath);
    // Made in the target's own directory, because a rename cannot cross file systems.
    QTemporaryFile partial(target.absolutePath() + u'/' + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!partial.open())
        return Status::failed(
            QStringLiteral("Could not write in '%1': %2").arg(target.absolutePath(), partial.errorString()));
    // Closing keeps the empty file and its name, which the snapshot then fills.
    partial.close();

    if (Status s = snapshot(logPath, partial.fileName()); !s) return s;
    if (!flushToDisk(partial.fileName()))
        return Status::failed(QStringLiteral("Could not write '%1' to disk.").arg(targetPath));
    // The copy is readable by whoever may read the log, not only by this user.
    partial.setPermissions(log.permissions());
    std::error_code renameError;
    std::filesystem::rename(fsPath(partial.fileName()), fsPath(targetPath), renameError);
    if (renameError)
        return Status::failed(QStringLiteral("Could not write '%1': %2")
                                  .arg(targetPath, QString::fromStdString(renameError.message())));
    // Until here every early return deletes the partial file through its destructor. After the
    // rename the temporary name is gone, so nothing is left to remove.
    partial.setAutoRemove(false);
    return Status::ok();
}
