/*
 * Checks what createEmptyLogFile leaves on disk: the table's columns, an index that serves
 * case-insensitive lookups by call, and an untouched disk when the file already exists or its
 * folder is absent. The fixture gives each test its own temporary folder and path. Successful
 * files are inspected from outside, through queryColumn, which opens its own SQLite connection and
 * returns one result column as text.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "logging/LogSchema.h"

namespace {

// Runs `sql` on the file at `path` and returns column `column` of every row.
QStringList queryColumn(const QString& path, const QString& sql, int column) {
    const QString name = QUuid::createUuid().toString();
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) values << q.value(column).toString();
    }
    // Qt wants no live database or query object on a connection when it is removed, so the inner
    // block destroys db and q first.
    QSqlDatabase::removeDatabase(name);
    return values;
}

class LogSchemaTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Built from dir_, so it has to stay declared after it.
    QString path_ = dir_.filePath(QStringLiteral("TarnelLog.MDB"));
};

}  // namespace

TEST_F(LogSchemaTest, NewFileHoldsTheNineColumnsInOrder) {
    // Taken before the call, so a connection that createEmptyLogFile left registered would show up
    // as a difference.
    const QStringList connections = QSqlDatabase::connectionNames();
    ASSERT_TRUE(createEmptyLogFile(path_));
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
    EXPECT_EQ(queryColumn(path_, QStringLiteral("PRAGMA table_info(tblLog)"), 1),
              (QStringList{"calls", "rstr", "powers", "rsts", "countryworked", "flddate", "fldtime", "uband",
                           "trn"}));
    EXPECT_EQ(queryColumn(path_, QStringLiteral("SELECT count(*) FROM tblLog"), 0), QStringList{"0"});
    EXPECT_EQ(queryColumn(path_, QStringLiteral("PRAGMA journal_mode"), 0), QStringList{"delete"});
}

TEST_F(LogSchemaTest, CaseInsensitiveCallLookupUsesTheIndex) {
    ASSERT_TRUE(createEmptyLogFile(path_));
    const QStringList plan = queryColumn(
        path_, QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM tblLog WHERE calls = 'k1abc' COLLATE NOCASE"),
        3);
    // Column 3 is the plan's readable detail; a single row means one step does the whole lookup.
    ASSERT_EQ(plan.size(), 1);
    EXPECT_TRUE(plan[0].contains(QStringLiteral("USING INDEX"))) << plan[0].toStdString();
}

TEST_F(LogSchemaTest, RefusesAnExistingFileAndLeavesItAlone) {
    // SQLite accepts a zero-byte file as an empty database, so the refusal has to come from the
    // file's existence, not from its content.
    for (const QByteArray& before : {QByteArray(), QByteArray("not a database")}) {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
        f.close();

        const Status s = createEmptyLogFile(path_);
        EXPECT_FALSE(s);
        EXPECT_TRUE(s.description().contains(path_));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
    }
}

TEST_F(LogSchemaTest, UnwritableFolderFailsAndLeavesNoFile) {
    const QString inMissingFolder = dir_.filePath(QStringLiteral("absent/TarnelLog.MDB"));
    EXPECT_FALSE(createEmptyLogFile(inMissingFolder));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}
