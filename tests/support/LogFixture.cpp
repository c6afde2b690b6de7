#include "support/LogFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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

void exec(const QString& path, const QString& sql) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("fixture");
}

}  // namespace LogFixture

QString LogFixture::busyWritersFolder() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}
