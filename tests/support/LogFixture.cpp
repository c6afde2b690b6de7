/*
 * Builds SQLite log files for tests and, on request, breaks them. Ordinary contacts go through a
 * LogDatabase made for each call, while raw SQL runs on short-lived named connections. For damage,
 * SQL finds or alters the index, direct writes garble pages, and the header's counters are moved
 * on last. A failed ASSERT ends only the helper it stands in, so the calling test goes on unless
 * it checks for that.
 */
#include "support/LogFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include "logging/LogDatabase.h"
#include "logging/LogSchema.h"

namespace LogFixture {

LogRow row(const char* call, const char* country, const char* band, const char* date, const char* time,
           const char* trn) {
    return LogRow{call, "599", "100", "599", country, date, time, band, trn};
}

void create(const QString& path, const std::vector<LogRow>& rows) {
    ASSERT_TRUE(createEmptyLogFile(path)) << path.toStdString();
    if (rows.empty()) return;
    LogDatabase db;
    ASSERT_TRUE(db.open(path));
    for (const LogRow& r : rows) ASSERT_TRUE(db.InsertContact(r));
}

void insertByOtherStation(const QString& path, const LogRow& row) {
    LogDatabase other;
    ASSERT_TRUE(other.open(path));
    ASSERT_TRUE(other.InsertContact(row));
}

void deleteByOtherStation(const QString& path, const LogRow& row) {
    LogDatabase other;
    ASSERT_TRUE(other.open(path));
    ASSERT_TRUE(other.DeleteContact(row.calls, row.uband, row.fldtime, row.flddate));
}

void insertNumbered(const QString& path, int count, const char* country) {
    // The country goes in as SQL, not as a bound value, so a plain name must bring its own quotes.
    // Contact 1 gets the time 00:00:01, and contact 86400 is back at 00:00:00.
    exec(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO tblLog SELECT 'C' || i, '599', '100', '599', %2, '2012/02/18', "
                              "time(i, 'unixepoch'), '20', '2' FROM n")
                   .arg(count)
                   .arg(QLatin1String(country)));
}

namespace {

qint64 number(const QString& path, const QString& sql) {
    qint64 value = -1;
    {
        // The inner block ends the query and the handle before removeDatabase, which needs the
        // connection to be out of use. The fixed name means that two such calls must not overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture-number");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
        value = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase("fixture-number");
    return value;
}

// Statements run in order on one connection, for settings that last as long as the connection.
void execAll(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture-all");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& sql : statements) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("fixture-all");
}

// SQLite compares the change counter at byte 24 to tell whether its cached pages are stale; the
// number at 92 must match it for the header's page count to be believed. Both are big-endian, so
// 00 00 00 FF becomes 00 00 01 00.
void bumpChangeCounter(QFile& file) {
    for (const qint64 at : {24, 92}) {
        file.seek(at);
        QByteArray counter = file.read(4);
        const quint32 next = qFromBigEndian<quint32>(counter.constData()) + 1;
        qToBigEndian(next, counter.data());
        file.seek(at);
        file.write(counter);
    }
}

}  // namespace

void exec(const QString& path, const QString& sql) {
    execAll(path, {sql});
}

void damage(const QString& path, Damage kind) {
    // Asked first, while SQLite can still read the file.
    const qint64 pageSize = number(path, "PRAGMA page_size");
    // The schema text is edited because SQLite would fill the index if it were created without the
    // condition. The new text sits inside a quoted SQL literal, so kCreateCallsIndex must hold no
    // single quote.
    if (kind == Damage::IndexRowsMissing) {
        // An index made for no row, then declared one for every row: each page stays sound.
        execAll(path, {"DROP INDEX tblLog_calls",
                       "CREATE INDEX tblLog_calls ON tblLog(calls COLLATE NOCASE) WHERE calls IS NULL",
                       "PRAGMA writable_schema = ON",
                       QString("UPDATE sqlite_schema SET sql = '%1' WHERE name = 'tblLog_calls'")
                           .arg(QString(LogSchema::kCreateCallsIndex).remove("IF NOT EXISTS "))});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (kind == Damage::GarbledIndexPage) {
        const qint64 root = number(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'tblLog_calls'");
        // SQLite numbers pages from 1: with pages of 4096 bytes, root page 3 starts at byte 8192.
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(int(pageSize), char(0x5a)));
    }
    if (kind == Damage::SchemaGarbled) {
        // The first 100 bytes are the file header. Keeping them leaves the file recognisable as a
        // database and the counters below meaningful.
        file.seek(100);
        file.write(QByteArray(int(pageSize) - 100, char(0x5a)));
    }
    bumpChangeCounter(file);
}

}  // namespace LogFixture

QString LogFixture::busyWritersFolder() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}
