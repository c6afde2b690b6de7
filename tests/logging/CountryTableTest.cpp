/*
 * Checks how the country table is loaded from arrlpre2.txt, using real files in temporary folders.
 * Each test writes the file through the fixture, loads a fresh table from those folders, then
 * looks at the load's result and the rows kept. Rows are numbered from 1, and a failed load still
 * leaves the rows read before the failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "logging/CountryTable.h"
#include "logging/ProgramFolders.h"
#include "platform/TextFiles.h"

namespace {

struct Folders {
    QTemporaryDir dir;
    ProgramFolders folders;
    // The three folders exist but start without a country file, so a test decides by its puts
    // which folders have one. The temporary directory is removed with the fixture, which must
    // therefore outlive the load.
    Folders() {
        for (const char* f : {"shared", "data", "work"}) QDir(dir.path()).mkdir(f);
        folders.SharedFolder = dir.filePath("shared");
        folders.DataFolder = dir.filePath("data");
        folders.WorkDir = dir.filePath("work");
    }
    void put(const QString& folder, const QByteArray& content) {
        TextFiles::writeBytes(folder + "/arrlpre2.txt", content);
    }
};

QByteArray record(const char* prefix, const char* country) {
    return QByteArray("\"") + prefix + "\",\"" + country + "\",\"EU\",-10.5,51.25,1,2,3\r\n";
}

}  // namespace

TEST(CountryTable, TakesTheFileFromTheFirstFolderThatHasIt) {
    struct Case {
        const char* name;
        bool shared, data, work;
        const char* expected;
    };
    // The country name in each file is the name of its folder, so row 1 tells which file was read.
    // With no file anywhere the load still succeeds and leaves an empty table, hence the count
    // check before row(1).
    for (Case c :
         {Case{"shared hides the others", true, true, true, "shared"},
          Case{"data before work", false, true, true, "data"},
          Case{"work folder last", false, false, true, "work"}, Case{"none", false, false, false, ""}}) {
        Folders f;
        if (c.shared) f.put(f.folders.SharedFolder, record("S", "shared"));
        if (c.data) f.put(f.folders.DataFolder, record("D", "data"));
        if (c.work) f.put(f.folders.WorkDir, record("W", "work"));
        CountryTable t;
        EXPECT_TRUE(t.load(f.folders)) << c.name;
        EXPECT_EQ(t.CountryCount() ? t.row(1).Country : QString(), QString(c.expected)) << c.name;
    }
}

TEST(CountryTable, ReadsRecordsItemByItem) {
    Folders f;
    // The comma inside the quoted country must not split the item; if it did, every later item of
    // that record would shift by one.
    f.put(f.folders.WorkDir,
          "\"E7\",\"Bosnia, Herzegovina\",\"EU\",-17.5,44,501,15,28\r\n"
          "\"K\",\"USA\",\"NA\",98.5,38,291,5,8\r\n\"K\",\"USA duplicate\",\"NA\",1,2,3,4,5\r\n");
    CountryTable t;
    ASSERT_TRUE(t.load(f.folders));
    ASSERT_EQ(t.CountryCount(), 3);
    EXPECT_EQ(t.row(1).Country, "Bosnia, Herzegovina");
    EXPECT_EQ(t.row(1).Longitude, -17.5f);
    EXPECT_EQ(t.row(1).Latitude, 44.f);
    EXPECT_EQ(t.row(2).Continent, "NA");
    EXPECT_EQ(t.row(3).Prefix, "K") << "duplicate prefixes both stay, in file order";
}

TEST(CountryTable, BadRecordsFailTheLoadKeepingWhatWasRead) {
    struct Case {
        const char* name;
        QByteArray content;
        int rows;
        const char* lastPrefix;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0, nullptr},
        {"blank lines after the last record", record("A", "a") + "\r\n\r\n", 1, "A"},
        {"a longitude that is no number", record("A", "a") + "\"B\",\"b\",\"EU\",west,51,1,2,3\r\n", 2, "B"},
        {"a last record cut short", record("A", "a") + "\"B\",\"b\",\"EU\"\r\n", 2, "B"},
    };
    for (const Case& c : cases) {
        Folders f;
        f.put(f.folders.WorkDir, c.content);
        CountryTable t;
        // The case's name decides the expected result: names beginning with "a " must fail to
        // load, the others must succeed. Keep to this when adding or renaming a case.
        const bool failing = QString(c.name).startsWith("a ");
        EXPECT_EQ(bool(t.load(f.folders)), !failing) << c.name;
        EXPECT_EQ(t.CountryCount(), c.rows) << c.name;
        if (c.lastPrefix) {
            EXPECT_EQ(t.row(t.CountryCount()).Prefix, QString(c.lastPrefix)) << c.name;
        }
    }
}

TEST(CountryTable, HoldsTenThousandRowsAndRefusesMore) {
    // The 10001st record fails the load, yet the 10000 rows before it stay.
    for (int records : {10000, 10001}) {
        QByteArray content;
        for (int i = 0; i < records; ++i) content += record("P", "x");
        Folders f;
        f.put(f.folders.WorkDir, content);
        CountryTable t;
        EXPECT_EQ(bool(t.load(f.folders)), records == 10000) << records;
        EXPECT_EQ(t.CountryCount(), 10000) << records;
    }
}
