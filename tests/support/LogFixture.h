#pragma once

#include <QString>
#include <vector>

#include "logging/LogArrays.h"

// Log files for tests: an empty log with the program's schema, filled with rows as written.
namespace LogFixture {

// A contact row: call, received, power, sent, country, date, time, band, transmitter.
LogRow row(const char* call, const char* country, const char* band, const char* date = "2026/02/21",
           const char* time = "12:00:00", const char* trn = "1");

// Creates the log file at `path` holding `rows`, in that order.
void create(const QString& path, const std::vector<LogRow>& rows = {});
// Another station of the network inserts or deletes a contact, through a connection of its own.
void insertByOtherStation(const QString& path, const LogRow& row);
void deleteByOtherStation(const QString& path, const LogRow& row);
// Another station's `count` contacts "C1", "C2"... on 20 m, a second apart, each of the country `country`:
// an SQL expression of the contact's number i ("'USA'", "'C' || i").
void insertNumbered(const QString& path, int count, const char* country);
// Runs a statement of the test's own on the file (for rows that the program would never write).
void exec(const QString& path, const QString& sql);
// A folder for logs that many writers sync at once: in memory where the machine offers it, so that a disk
// busy with other work cannot hold a writer past the busy timeout. Locking works there as on a disk.
QString busyWritersFolder();

// Ways a log file gets damaged when stations write it without seeing each other's locks.
enum class Damage {
    GarbledIndexPage,  // the call index's page overwritten with bytes that are no page
    IndexRowsMissing,  // the call index holds none of the table's rows, every page of it sound
    SchemaGarbled,     // the first page, which lists the table, overwritten after the file's header
};
// Damages the log file in place. The file's change counter moves on, as after another station's write, so
// that a connection open on the file reads the damaged pages afresh.
void damage(const QString& path, Damage kind);

}  // namespace LogFixture
