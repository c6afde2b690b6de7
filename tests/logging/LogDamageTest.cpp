#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "logging/LogDatabase.h"
#include "support/ChildProcess.h"
#include "support/LogFixture.h"

using LogFixture::Damage;
using LogFixture::row;

namespace {

// A log of a few dozen contacts in a folder of its own.
struct DamagedLog {
    QTemporaryDir dir;
    QString path = dir.filePath("TarnelLog.MDB");

    DamagedLog() {
        std::vector<LogRow> rows;
        for (int i = 0; i < 40; ++i)
            rows.push_back(row(qPrintable(QString("DL%1ABC").arg(i)), "Germany", "20", "2026/02/21",
                               qPrintable(QString("12:%1:00").arg(i, 2, 10, QChar('0')))));
        LogFixture::create(path, rows);
    }
    QByteArray bytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Watches a file for being opened, by anyone.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Whether the file is opened within `limitMs` of the call (or was since the watch began).
    bool opened(int limitMs) const {
        pollfd watch{fd_, POLLIN, 0};
        return ::poll(&watch, 1, limitMs) == 1;
    }

private:
    int fd_;
};

// Every change the program makes to a log, each reporting what refused it.
struct Change {
    const char* name;
    std::function<Status(LogDatabase&)> run;
};
const std::vector<Change> kChanges = {
    {"insert", [](LogDatabase& db) { return db.InsertContact(row("F5XX", "France", "40")); }},
    {"delete", [](LogDatabase& db) { return db.DeleteContact("DL1ABC", "20", "12:01:00", "2026/02/21"); }},
    {"update",
     [](LogDatabase& db) {
         int changed = 0;
         return db.UpdateContact(row("DL1ABC", "Germany", "40"), "DL1ABC", "20", "12:01:00", "2026/02/21",
                                 changed);
     }},
    {"erase all", [](LogDatabase& db) { return db.DeleteAllContacts(); }},
    {"append", [](LogDatabase& db) { return db.inTransaction([] { return Status::ok(); }); }},
};

}  // namespace

TEST(LogDamage, ADamagedLogOpensToBeReadButNothingIsEverWrittenToIt) {
    for (const Damage kind : {Damage::GarbledIndexPage, Damage::IndexRowsMissing}) {
        DamagedLog log;
        LogFixture::damage(log.path, kind);
        const QByteArray damaged = log.bytes();
        LogDatabase db;
        ASSERT_TRUE(db.open(log.path)) << int(kind);
        ASSERT_TRUE(db.damage()) << int(kind) << ": the open check found nothing";
        const WriteRefusal& r = *db.damage();
        EXPECT_EQ(r.title, "Log File Damaged");
        EXPECT_TRUE(r.reason.contains("is damaged")) << r.reason.toStdString();
        EXPECT_TRUE(r.advice.contains("\"BckUpLog.Dat\"")) << r.advice.toStdString();
        EXPECT_TRUE(r.advice.contains("archive")) << r.advice.toStdString();
        for (const Change& change : kChanges) {
            const Status s = change.run(db);
            EXPECT_FALSE(s) << int(kind) << " " << change.name;
            EXPECT_EQ(s.description(), r.reason) << int(kind) << " " << change.name;
        }
        db.close();
        EXPECT_EQ(log.bytes(), damaged) << int(kind) << ": the file was written";
    }
}

TEST(LogDamage, AFileWhoseTableCannotBeFoundForDamageIsRefusedAtOpen) {
    DamagedLog log;
    LogFixture::damage(log.path, Damage::SchemaGarbled);
    LogDatabase db;
    const Status s = db.open(log.path);
    EXPECT_FALSE(s);
    EXPECT_EQ(db.problem(), LogDatabase::Problem::Damaged);
    EXPECT_TRUE(s.description().contains("is damaged")) << s.description().toStdString();
    EXPECT_TRUE(s.description().contains("\"BckUpLog.Dat\"")) << s.description().toStdString();
}

TEST(LogDamage, AMalformedReportWhileTheLogIsOpenStopsWriting) {
    struct Case {
        const char* name;
        std::function<Status(LogDatabase&)> meets;  // the statement that meets the damage
    };
    const std::vector<Case> cases = {
        {"an insert", kChanges[0].run},
        {"a dupe check",
         [](LogDatabase& db) {
             std::vector<LogRow> rows;
             return db.SelectContactsByCall("DL7ABC", rows);
         }},
    };
    for (const Case& c : cases) {
        DamagedLog log;
        LogDatabase db;
        ASSERT_TRUE(db.open(log.path));
        ASSERT_FALSE(db.damage());
        // Another station, unseen, leaves the file damaged.
        LogFixture::damage(log.path, Damage::GarbledIndexPage);
        const Status met = c.meets(db);
        EXPECT_FALSE(met) << c.name;
        EXPECT_TRUE(met.description().contains("malformed"))
            << c.name << ": " << met.description().toStdString();
        ASSERT_TRUE(db.damage()) << c.name;
        const QByteArray damaged = log.bytes();
        for (const Change& change : kChanges) {
            EXPECT_EQ(change.run(db).description(), db.damage()->reason)
                << c.name << ", then " << change.name;
        }
        EXPECT_EQ(log.bytes(), damaged) << c.name;
    }
}

TEST(LogDamage, AMalformedReportOnAConnectionThatOnlyReadsIsNoFindingOfDamage) {
    // Such a connection may be reading beside a station whose locks it cannot see.
    DamagedLog log;
    LogDatabase db;
    ASSERT_TRUE(db.open(log.path, LogDatabase::Access::ReadOnly));
    LogFixture::damage(log.path, Damage::GarbledIndexPage);
    std::vector<LogRow> rows;
    const Status met = db.SelectContactsByCall("DL7ABC", rows);
    EXPECT_TRUE(met.description().contains("malformed")) << met.description().toStdString();
    EXPECT_FALSE(db.damage());
}

TEST(LogDamage, AConnectionThatOnlyReadsWaitsOutAJournalItCannotRollBack) {
    for (const bool atOpen : {true, false}) {
        DamagedLog log;
        LogDatabase reader;
        if (!atOpen) {
            ASSERT_TRUE(reader.open(log.path, LogDatabase::Access::ReadOnly));
        }
        // A station that cannot see this one's locks is writing a transaction into the file: its journal
        // is there, written whole (a cache too small for the transaction makes SQLite write early), and no
        // lock this connection sees says it is in use.
        const int code = runInChild({}, [&] {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(log.path).constData(), &db);
            const int rc = sqlite3_exec(db,
                                        "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; "
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                        "WHERE i < 3000) INSERT INTO tblLog (calls) SELECT 'K' || i FROM n;",
                                        nullptr, nullptr, nullptr);
            return rc == SQLITE_OK && QFile::exists(log.path + "-journal") ? 0 : 1;
        });
        ASSERT_EQ(code, 0);
        // The station's transaction ends (here: a station that can write rolls it back) once this
        // connection has met its journal and waits.
        const OpenWatch journal(log.path + "-journal");
        bool met = false;
        std::thread ends([&] {
            met = journal.opened(10000);
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(log.path).constData(), &db);
            // The reader holds the file for a moment at each of its tries.
            sqlite3_busy_timeout(db, 5000);
            sqlite3_exec(db, "SELECT count(*) FROM tblLog", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        Status read = atOpen ? reader.open(log.path, LogDatabase::Access::ReadOnly) : Status::ok();
        int count = 0;
        if (read) read = reader.CountLogRows(count);
        ends.join();
        EXPECT_TRUE(met) << atOpen << ": the reader never met the journal";
        EXPECT_TRUE(read) << atOpen << ": " << read.description().toStdString();
        EXPECT_EQ(count, 40) << atOpen;
        EXPECT_FALSE(QFile::exists(log.path + "-journal")) << atOpen;
    }
}
