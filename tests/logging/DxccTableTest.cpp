/*
 * Checks the table that gives a country's number, read from ADIFCnt.txt as pairs of name and
 * number. Some tests let the table search the program's folders, others name the file directly to
 * test parsing and lookup. Unlike the country table, this one fails to load when no folder has its
 * file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "logging/DxccTable.h"
#include "logging/ProgramFolders.h"
#include "platform/TextFiles.h"

namespace {

struct Folders {
    QTemporaryDir root;
    ProgramFolders folders;
    Folders() {
        for (const char* f : {"shared", "data", "work"}) QDir(root.path()).mkpath(f);
        folders.SharedFolder = root.filePath("shared");
        folders.DataFolder = root.filePath("data");
        folders.WorkDir = root.filePath("work");
    }
    void put(const QString& folder, const QByteArray& content) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on without its file.
        ASSERT_TRUE(TextFiles::writeBytes(folder + "/ADIFCnt.txt", content));
    }
};

}  // namespace

TEST(DxccTable, ReadsTheFirstOfTheSharedDataAndWorkFolders) {
    struct Case {
        bool shared, data, work;
        int germany;
    };
    // The number stored for Germany differs per folder and so shows which file won.
    for (const Case& c :
         {Case{true, true, true, 1}, Case{false, true, true, 2}, Case{false, false, true, 3}}) {
        Folders f;
        if (c.shared) f.put(f.folders.SharedFolder, "\"Germany\",1\r\n");
        if (c.data) f.put(f.folders.DataFolder, "\"Germany\",2\r\n");
        if (c.work) f.put(f.folders.WorkDir, "\"Germany\",3\r\n");
        DxccTable t;
        ASSERT_TRUE(t.load(f.folders));
        EXPECT_EQ(t.number("Germany"), c.germany);
    }
}

TEST(DxccTable, ATableFoundNowhereFailsTheLoad) {
    Folders f;
    DxccTable t;
    const Status s = t.load(f.folders);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.description().contains("ADIFCnt.txt")) << s.description().toStdString();
}

TEST(DxccTable, LooksUpTheFirstEqualNameIgnoringCaseAndBlanks) {
    DxccTable t;
    Folders f;
    f.put(f.folders.WorkDir,
          "\"Germany\",230\r\n\"GERMANY\",999\r\nHawaii , 110\r\n\"Zero\",0\r\n\"Japan\",339");
    ASSERT_TRUE(t.loadFile(f.folders.WorkDir + "/ADIFCnt.txt"));
    EXPECT_EQ(t.count(), 5);
    struct Case {
        const char* country;
        int number;
    };
    // The second GERMANY, 999, is never reached because the first equal name wins. Names may stand
    // without quotes, and the last line needs no line end. A result of 0 is ambiguous: Zero is
    // stored with 0, while Montserrat is not in the table.
    for (const Case& c : {Case{"Germany", 230}, Case{"germany ", 230}, Case{" HAWAII", 110},
                          Case{"Japan", 339}, Case{"Zero", 0}, Case{"Montserrat", 0}, Case{"", 0}}) {
        EXPECT_EQ(t.number(c.country), c.number) << c.country;
    }
}

TEST(DxccTable, ATableItCannotTakeFailsTheLoad) {
    // Fills the table exactly to its capacity, so that a single further pair must make the load
    // fail.
    QByteArray full;
    for (int i = 0; i < kDxccTableCapacity; ++i)
        full += "\"Country " + QByteArray::number(i) + "\"," + QByteArray::number(i) + "\r\n";
    struct Case {
        const char* what;
        QByteArray content;
        bool loads;
    };
    for (const Case& c :
         {Case{"1000 pairs", full, true}, Case{"1001 pairs", full + "\"One more\",1\r\n", false},
          Case{"a name without its number", "\"Germany\"\r\n", false},
          Case{"a number that is not one", "\"Germany\",abc\r\n", false},
          Case{"a number out of range", "\"Germany\",40000\r\n", false}}) {
        Folders f;
        f.put(f.folders.WorkDir, c.content);
        DxccTable t;
        EXPECT_EQ(t.loadFile(f.folders.WorkDir + "/ADIFCnt.txt").isOk(), c.loads) << c.what;
    }
}
