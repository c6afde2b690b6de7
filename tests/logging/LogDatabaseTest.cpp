/*
 * Drives LogDatabase against real SQLite files in temporary folders. LogFixture writes the
 * starting table, LogDatabase opens that file, and the tests then compare what its statements
 * return or leave behind. Failed opens are checked by status, problem value and wording, and the
 * last test has several threads write to one file through separate connections. Tests that need a
 * ready log build a Log, while those about opening start from a bare LogDatabase.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "logging/LogDatabase.h"
#include "platform/TextFiles.h"
#include "support/ChildProcess.h"
#include "support/LogFixture.h"

using LogFixture::row;

namespace {

// Joins three columns into one string per row, such as "DL1ABC/20/2026/02/21", so a single list
// comparison checks both which rows came back and their order.
QStringList callsOf(const std::vector<LogRow>& rows) {
    QStringList out;
    for (const LogRow& r : rows) out << r.calls + "/" + r.uband + "/" + r.flddate;
    return out;
}

// Runs one of the two whole-table selects and keeps only the calls, in the order the sink received
// them. A failed select is recorded as a test failure, but the calls gathered up to then are still
// returned.
QStringList readAll(LogDatabase& db, bool byDateTime) {
    std::vector<LogRow> rows;
    auto sink = [&rows](LogRow&& r) {
        rows.push_back(std::move(r));
        return true;
    };
    EXPECT_TRUE(byDateTime ? db.SelectLogByDateTime(sink) : db.SelectWholeLog(sink));
    QStringList out;
    for (const LogRow& r : rows) out << r.calls;
    return out;
}

// Member order matters: path is built from dir, so dir must come first. Destruction runs in
// reverse, so db goes before the temporary folder is removed.
struct Log {
    QTemporaryDir dir;
    QString path = dir.filePath("TarnelLog.MDB");
    LogDatabase db;
    // Uses EXPECT_TRUE because a fatal gtest assertion returns from its function and cannot be
    // used in a constructor. A test therefore carries on even when this open failed.
    explicit Log(const std::vector<LogRow>& rows = {}) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(db.open(path));
    }
};

}  // namespace

TEST(LogDatabase, OpensOnlyAnExistingLogFile) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
        std::function<void()> make;
    };
    const QString plain = dir.filePath("notes.MDB"), empty = dir.filePath("empty.MDB"),
                  missing = dir.filePath("typo.MDB");
    // The lambdas capture plain and empty by reference, which is fine as long as both outlive the
    // loop below. Cases with an empty lambda rely on what is, or is not, already at the path.
    const std::vector<Case> cases = {
        {"a mistyped path", missing, [] {}},
        {"an empty path", "", [] {}},
        {"a folder", dir.path(), [] {}},
        {"a file that is no database", plain, [&] { TextFiles::writeBytes(plain, "not a database at all"); }},
        {"a database without the log table", empty,
         [&] { LogFixture::exec(empty, "CREATE TABLE other (x TEXT)"); }},
    };
    for (const Case& c : cases) {
        c.make();
        LogDatabase db;
        const Status s = db.open(c.path);
        EXPECT_FALSE(s) << c.name;
        EXPECT_FALSE(s.description().isEmpty()) << c.name;
        EXPECT_FALSE(db.isOpen()) << c.name;
    }
    // SQLite by default creates a missing file on open, so a mistyped path could otherwise leave a
    // new empty database behind.
    EXPECT_FALSE(QFile::exists(missing)) << "a failed open creates nothing";
}

TEST(LogDatabase, SaysWhatIsWrongWithAFileThatCannotBeOpened) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("notes.MDB"), other = dir.filePath("other.MDB");
    // SQLite opens lazily and notices a missing header only when it first reads the file.
    // Expecting the failure from open() itself means open() has to read the content before it
    // reports success.
    TextFiles::writeBytes(plain, QByteArray(4096, 'x'));
    LogFixture::exec(other, "CREATE TABLE other (x TEXT)");
    struct Case {
        QString path;
        LogDatabase::Problem problem;
        const char* said;
    };
    // Each case pins the problem value for the program and one telling word of the message for the
    // operator, leaving the rest of the wording free to change.
    for (const Case& c : {Case{dir.filePath("typo.MDB"), LogDatabase::Problem::NotFound, "find"},
                          Case{plain, LogDatabase::Problem::NotALog, "not a database"},
                          Case{other, LogDatabase::Problem::NoLogTable, "tblLog"}}) {
        LogDatabase db;
        const Status s = db.open(c.path);
        EXPECT_FALSE(s) << c.path.toStdString();
        EXPECT_EQ(db.problem(), c.problem) << c.path.toStdString();
        EXPECT_TRUE(s.description().contains(c.said)) << s.description().toStdString();
    }
}

TEST(LogDatabase, ALogLockedPastTheWaitSaysSo) {
    Log log;
    log.db.close();
    // Another program holds the file mid-write and does not let go.
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
    holder.setDatabaseName(log.path);
    ASSERT_TRUE(holder.open());
    QSqlQuery hold(holder);
    // BEGIN EXCLUSIVE takes the lock at once, whereas a plain BEGIN takes none until a statement
    // needs it.
    ASSERT_TRUE(hold.exec("BEGIN EXCLUSIVE"));
    LogDatabase db;
    const Status s = db.open(log.path);
    EXPECT_FALSE(s);
    EXPECT_EQ(db.problem(), LogDatabase::Problem::Locked);
    EXPECT_TRUE(s.description().contains("locked")) << s.description().toStdString();
    hold.exec("ROLLBACK");
    // The order matters to Qt: the query is finished and the connection closed, then the last
    // handle is replaced by an empty one, because removeDatabase warns about a connection still in
    // use. The name is shared by the whole process, so it has to be given back.
    hold.finish();
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
}

TEST(LogDatabase, AReadOnlyFileIsOpenedAndKnownAsReadOnly) {
    Log log({row("DL1ABC", "Germany", "20")});
    log.db.close();
    ASSERT_TRUE(QFile::setPermissions(log.path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The result travels as the exit code, 0 for opened and known as read-only, because a gtest
    // failure recorded in a child process would not reach this one.
    const int code = runInChild({.keepPermissions = true}, [&] {
        LogDatabase db;
        return db.open(log.path) && db.readOnly() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(log.db.open(log.path));
    EXPECT_FALSE(log.db.readOnly()) << "a file that can be written";
}

TEST(LogDatabase, StatementsWorkOnTheTable) {
    Log log({row("W1AW", "USA", "20", "2026/02/21", "12:00:05"),
             row("DL1ABC", "Germany", "20", "2026/02/21", "11:00:00"),
             row("dl1abc", "Germany", "40", "2026/02/20", "23:59:59"), row("G4XYZ", "England", "15")});

    std::vector<LogRow> rows;
    ASSERT_TRUE(log.db.SelectContactsByCall("DL1ABC", rows));
    EXPECT_EQ(callsOf(rows), (QStringList{"DL1ABC/20/2026/02/21", "dl1abc/40/2026/02/20"}))
        << "letter case ignored";

    int count = 0;
    ASSERT_TRUE(log.db.CountLogRows(count));
    EXPECT_EQ(count, 4);
    // By date and time, dl1abc of 2026/02/20 comes first, although it was inserted third. G4XYZ
    // has the fixture's default date and time, which this expectation needs to fall between
    // 11:00:00 and 12:00:05 on 2026/02/21. The whole-log select below keeps the order of insertion
    // instead.
    EXPECT_EQ(readAll(log.db, true), (QStringList{"dl1abc", "DL1ABC", "G4XYZ", "W1AW"}));
    EXPECT_EQ(readAll(log.db, false), (QStringList{"W1AW", "DL1ABC", "dl1abc", "G4XYZ"}));

    ASSERT_TRUE(log.db.InsertContact(row("JA1XX", "Japan", "10")));
    ASSERT_TRUE(log.db.CountLogRows(count));
    EXPECT_EQ(count, 5);

    ASSERT_TRUE(log.db.DeleteAllContacts());
    ASSERT_TRUE(log.db.CountLogRows(count));
    EXPECT_EQ(count, 0);
}

TEST(LogDatabase, DeleteAndUpdateTouchOnlyTheChosenContact) {
    // Same call, band and time on two dates: only the chosen date's contact changes.
    Log log({row("DL1ABC", "Germany", "20", "2026/02/21", "12:00:00"),
             row("DL1ABC", "Germany", "20", "2026/02/22", "12:00:00")});
    LogRow edited = row("DL1ABD", "Germany", "20", "2026/02/22", "12:00:00");
    // Starts at -1 so that a later 0 or 1 can only have been set by UpdateContact.
    int changed = -1;
    // The row carries the new values; the arguments after it are the old call, band, time and date
    // that find the contact. The lower-case call has to match the stored "DL1ABC".
    ASSERT_TRUE(log.db.UpdateContact(edited, "dl1abc", "20", "12:00:00", "2026/02/22", changed));
    EXPECT_EQ(readAll(log.db, true), (QStringList{"DL1ABC", "DL1ABD"}));
    EXPECT_EQ(changed, 1);
    // The first update renamed the contact to DL1ABD, so the old values now match nothing. That
    // still counts as success, and only the changed count tells the caller.
    ASSERT_TRUE(log.db.UpdateContact(edited, "dl1abc", "20", "12:00:00", "2026/02/22", changed));
    EXPECT_EQ(changed, 0) << "no contact of the old values is left";

    ASSERT_TRUE(log.db.DeleteContact("DL1ABC", "20", "12:00:00", "2026/02/21"));
    EXPECT_EQ(readAll(log.db, true), QStringList{"DL1ABD"});
    ASSERT_TRUE(log.db.DeleteContact("DL1ABC", "20", "12:00:00", "2026/02/21"));
    EXPECT_EQ(readAll(log.db, true), QStringList{"DL1ABD"}) << "nothing left to match";
}

TEST(LogDatabase, ValuesTravelAsTextNeverAsStatementText) {
    Log log;
    // Pasted into a statement, the quote would end the literal and the bracket the value list,
    // letting the DROP run. Finding the row again by the same text shows that it was stored whole.
    LogRow tricky = row("X'); DROP TABLE tblLog; --", "Côte d'Ivoire", "20");
    ASSERT_TRUE(log.db.InsertContact(tricky));
    std::vector<LogRow> rows;
    ASSERT_TRUE(log.db.SelectContactsByCall(tricky.calls, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].countryworked, QString::fromUtf8("Côte d'Ivoire"));
}

TEST(LogDatabase, ANullReadsAsEmptyText) {
    Log log({row("W1AW", "USA", "20")});
    // The second NULL case comes from the columns this insert leaves out, countryworked among
    // them. The row is written through the fixture, while log.db already has the file open.
    LogFixture::exec(log.path, "INSERT INTO tblLog (calls, uband) VALUES ('K1ZZ', NULL)");
    std::vector<LogRow> rows;
    ASSERT_TRUE(log.db.SelectContactsByCall("K1ZZ", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].uband, "");
    EXPECT_EQ(rows[0].countryworked, "");
}

TEST(LogDatabase, StatementsOnAClosedConnectionFail) {
    LogDatabase db;
    int count = 0;
    std::vector<LogRow> rows;
    EXPECT_FALSE(db.CountLogRows(count));
    EXPECT_FALSE(db.SelectContactsByCall("W1AW", rows));
    EXPECT_FALSE(db.InsertContact(row("W1AW", "USA", "20")));
}

TEST(LogDatabase, StationsWritingAtOnceLoseNoRow) {
    QTemporaryDir dir(LogFixture::busyWritersFolder() + QStringLiteral("/tarnel-XXXXXX"));
    const QString path = dir.filePath("TarnelLog.MDB");
    LogFixture::create(path);
    constexpr int kStations = 4, kContacts = 60;
    std::atomic<int> failures{0};
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s) {
        // The station number is captured by value because the loop changes it while threads run.
        // The rest is captured by reference and stays alive until the joins below. The connection
        // is created inside the thread because Qt allows one to be used only by the thread that
        // made it.
        stations.emplace_back([&, s] {
            LogDatabase db;  // each station its own connection, as on its own computer
            if (!db.open(path)) {
                ++failures;
                return;
            }
            for (int i = 0; i < kContacts; ++i) {
                const QByteArray call = QString("S%1C%2").arg(s).arg(i).toLatin1();
                // Calls such as S2C17 are unique across stations. Counting after each insert mixes
                // reads with the other stations' writes, so both kinds of statement have to wait
                // out a lock rather than fail.
                if (!db.InsertContact(row(call.constData(), "Germany", "20"))) ++failures;
                int count = 0;
                if (!db.CountLogRows(count)) ++failures;
            }
        });
    }
    for (std::thread& t : stations) t.join();
    EXPECT_EQ(failures.load(), 0);
    LogDatabase db;
    ASSERT_TRUE(db.open(path));
    int count = 0;
    ASSERT_TRUE(db.CountLogRows(count));
    // With 4 stations and 60 contacts each, 240 rows must be there, read through a fresh
    // connection after the writers have ended.
    EXPECT_EQ(count, kStations * kContacts);
}
