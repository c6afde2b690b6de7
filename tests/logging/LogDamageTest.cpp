#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logging/LogDatabase.h"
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
