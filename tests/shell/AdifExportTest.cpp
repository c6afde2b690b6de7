/*
 * Drives the ADIF export through the started main window and checks both the bytes on disk and the
 * dialogs shown on the way. An Export seeds the shared log, starts the program and puts the
 * country table in place. A test then queues a save path on the scripted prompter, triggers the
 * export and reads back what was written. The prompter is shared by test and program: answers must
 * be queued before the trigger, while titles, texts, beeps and file requests are read after it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/TextFiles.h"
#include "shell/MainWindow.h"
#include "shell/ReportFixtures.h"
#include "support/StartedApp.h"

namespace {

// A started program whose shared log holds the report fixture's contacts, with the fixture's DXCC table in
// the shared folder.
struct Export {
    StartedApp s;
    MainWindow* main = nullptr;
    QString adi;

    Export() {
        s.logOtherStation(ReportFixtures::contestLog().rows);
        s.start();
        main = s.app.loaded<MainWindow>();
        QByteArray table;
        TextFiles::readBytes(ReportFixtures::path("ADIFCnt.txt"), table);
        // EXPECT rather than ASSERT, because ASSERT returns from the function it stands in and a
        // constructor does not allow that.
        EXPECT_TRUE(TextFiles::writeBytes(s.app.folders.SharedFolder + "/ADIFCnt.txt", table));
        adi = s.app.folders.DataFolder + "/International DX.adi";
        // Drops what startup showed, so that the title lists and beep counts below hold only what
        // the export causes.
        s.t.prompter.clear();
    }
    ScriptedPrompter& prompter() { return s.t.prompter; }
    // The read status is not looked at here; a failed read has to show up in the caller's
    // comparison of the bytes.
    QByteArray written() const {
        QByteArray bytes;
        TextFiles::readBytes(adi, bytes);
        return bytes;
    }
};

}  // namespace

TEST(AdifExport, AsksPowerAndCommentThenWritesEveryStationsContacts) {
    Export e;
    e.prompter().files.push_back(e.adi);
    e.main->menus().adifExportAction->trigger();

    EXPECT_EQ(e.written(), ReportFixtures::expected("contest.adi"));
    // ASSERT, since the next lines index element 0 and would read past the end of an empty list.
    ASSERT_EQ(e.prompter().fileRequests.size(), 1u);
    EXPECT_EQ(e.prompter().fileRequests[0].filter, "ADIF Files (*.adi) | *.adi");
    EXPECT_EQ(e.prompter().fileRequests[0].initialPath, e.adi);
    EXPECT_TRUE(e.prompter().fileRequests[0].confirmOverwrite);
    EXPECT_EQ(e.prompter().titles(), (QStringList{"Please enter your transmitter output power.",
                                                  "Please enter a comment.", "File Written Successfully."}));
    EXPECT_EQ(
        e.prompter().texts()[0],
        "Please enter the power value that you would like to record.  This is an optional value that will be "
        "included in each QSO record and displayed in Hestan Log's power output column.");
    EXPECT_EQ(e.prompter().texts()[1],
              "Please enter a comment that you would like to appear on each QSO record.  This is an optional "
              "description that will be displayed in Hestan Log's Comments column.");
    EXPECT_EQ(e.prompter().texts()[2],
              "The file was successfully written to the directory:\r\n\r\n" + e.adi + ".");
    EXPECT_EQ(e.prompter().beeps(), 0);
}

TEST(AdifExport, SaysHowManyContactsCouldNotBeWrittenValidly) {
    Export e;
    // Band 17 makes this contact the invalid one. It is logged after the program started and still
    // counts as the seventh, so the export works on a freshly loaded log.
    e.s.logOtherStation(
        {LogRow{"DL9XX", "599", "100", "599", "Germany", "2012/02/18", "10:00:00", "17", "1"}});
    e.prompter().files.push_back(e.adi);
    e.main->menus().adifExportAction->trigger();
    ASSERT_EQ(e.prompter().titles().last(), "File Written Successfully.");
    EXPECT_TRUE(e.prompter().texts().last().contains("1 of the 7 contacts could not be written validly"))
        << e.prompter().texts().last().toStdString();
}

TEST(AdifExport, CancelLeavesAnEarlierFileAsItWas) {
    Export e;
    TextFiles::writeBytes(e.adi, "earlier export");
    e.main->menus().adifExportAction->trigger();  // the save dialog is cancelled
    EXPECT_EQ(e.written(), "earlier export");
    // The two questions come before the save dialog, so they are listed even on cancel; no success
    // or failure message follows them.
    EXPECT_EQ(e.prompter().titles(),
              (QStringList{"Please enter your transmitter output power.", "Please enter a comment."}));
    EXPECT_EQ(e.prompter().beeps(), 0);
}

TEST(AdifExport, FailuresWriteNothingAndSaySo) {
    struct Case {
        const char* what;
        std::function<void(Export&)> set;
        // Save dialogs expected before the failure: 0 when the table already fails, 1 when only
        // the chosen path does.
        int fileDialogs;
    };
    for (const Case& c : {
             Case{"no DXCC table anywhere",
                  [](Export& e) {
                      for (const QString& folder :
                           {e.s.app.folders.SharedFolder, e.s.app.folders.DataFolder, e.s.work})
                          QFile::remove(folder + "/ADIFCnt.txt");
                  },
                  0},
             Case{"a DXCC table with a bad number",
                  [](Export& e) {
                      TextFiles::writeBytes(e.s.app.folders.SharedFolder + "/ADIFCnt.txt", "\"Japan\",x\r\n");
                  },
                  0},
             Case{"a path that cannot be written",
                  [](Export& e) {
                      // Replaces the path queued by the loop below, which is why the loop calls
                      // push_back before set. The folder "missing" is never created.
                      e.prompter().files.front() = e.s.app.folders.DataFolder + "/missing/x.adi";
                  },
                  1},
         }) {
        // A new program for each case, since a case deletes or spoils files that the next one
        // needs.
        Export e;
        e.prompter().files.push_back(e.adi);
        c.set(e);
        e.main->menus().adifExportAction->trigger();
        EXPECT_EQ(e.prompter().titles().last(), "Unable to write file.") << c.what;
        EXPECT_FALSE(e.prompter().texts().last().isEmpty()) << c.what;
        EXPECT_EQ(e.prompter().beeps(), 1) << c.what;
        EXPECT_EQ(int(e.prompter().fileRequests.size()), c.fileDialogs) << c.what;
        EXPECT_FALSE(QFile::exists(e.adi)) << c.what;
    }
}

TEST(AdifExport, ALogThatCannotBeReloadedIsNotExported) {
    Export e;
    e.prompter().files.push_back(e.adi);
    // With the log closed the reload fails. The titles checked below hold neither question, so the
    // reload comes before the operator is asked.
    e.s.app.sharedLog.close();
    e.main->exportAdif();
    EXPECT_FALSE(QFile::exists(e.adi));
    EXPECT_TRUE(e.prompter().fileRequests.empty());
    EXPECT_EQ(e.prompter().titles(), (QStringList{"File Error", "Unable to write file."}));
    EXPECT_FALSE(e.prompter().titles().contains("File Written Successfully."));
}
