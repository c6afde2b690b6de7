/*
 * Checks the first stage of the start-up, which finds or makes the program's folders, loads the
 * shared preferences document and hands over to the main window. Each test prepares a folder tree,
 * installs a driver that closes the logo, calls start() and then looks at the folders, the windows
 * and the messages. The last one runs in a child process, because it needs a file system root of
 * its own.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "shell/StartupWindow.h"
#include "support/ChildProcess.h"
#include "support/TestApp.h"

namespace {

// Plays the operator through the start-up: the logo closes on its timer.
void closeLogoOnTimer(App& app) {
    // The driver has to be set before start(), which shows the logo. Only the logo is acted on; a
    // dialog of another kind is left as it is.
    app.modalDriver = [](QDialog& d) {
        if (auto* logo = qobject_cast<LogoWindow*>(&d)) logo->closeLogo();
    };
}

}  // namespace

TEST(Startup, FindsTheFoldersLoadsTheSharedDocumentAndHandsOverToTheMainWindow) {
    TestApp t;
    App& app = *t.app;
    // Emptied so that the folders checked below can only have been found by start().
    app.folders = ProgramFolders();
    closeLogoOnTimer(app);
    app.start();

    const QString maker = t.root.filePath("home/Documents/Ravlin Software");
    EXPECT_EQ(app.folders.WorkDir, t.root.filePath("work"));
    EXPECT_EQ(app.folders.WorkDrive, "");
    EXPECT_EQ(app.folders.DataFolder, maker + "/Tarnel Network");
    EXPECT_EQ(app.folders.SharedFolder, maker + "/Shared");
    EXPECT_TRUE(QFileInfo(maker + "/Tarnel Network/BACKUP").isDir());
    EXPECT_EQ(app.sharedPrefs.path(), maker + "/Shared/SharedUserPreferences.xml");
    EXPECT_EQ(app.sharedPrefs.text(), SharedPreferences::kDeclaration);

    EXPECT_EQ(app.loaded<StartupWindow>(), nullptr);
    EXPECT_EQ(app.loaded<LogoWindow>(), nullptr);
    MainWindow* main = app.loaded<MainWindow>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Ravlin's Tarnel Network Log 2.3");
    // Without a preferences file the main window's own start-up stops at once, and says so.
    EXPECT_EQ(t.prompter.titles(), QStringList{"Error opening default data."});
}

TEST(Startup, UsesTheSharedFolderAsSpelledOnDisk) {
    TestApp t;
    App& app = *t.app;
    // The folder exists in small letters before the start, and both paths must lie under it;
    // otherwise a second folder in the usual spelling would appear beside it. "Tarnel Network" was
    // not there, so it gets the program's own spelling.
    QDir(t.root.path()).mkpath("home/Documents/ravlin software/shared");
    closeLogoOnTimer(app);
    app.start();
    EXPECT_EQ(app.folders.SharedFolder, t.root.filePath("home/Documents/ravlin software/shared"));
    EXPECT_EQ(app.folders.DataFolder, t.root.filePath("home/Documents/ravlin software/Tarnel Network"));
}

TEST(Startup, AFolderWhereTheSharedDocumentBelongsCountsAsNoDocument) {
    TestApp t;
    App& app = *t.app;
    // Makes a folder with the document's own name, so something exists at that path but cannot be
    // read as a file. The start must go on with an empty document, just the declaration.
    QDir(t.root.path()).mkpath("home/Documents/Ravlin Software/Shared/SharedUserPreferences.xml/");
    closeLogoOnTimer(app);
    app.start();
    EXPECT_NE(app.loaded<MainWindow>(), nullptr);
    EXPECT_EQ(app.sharedPrefs.text(), SharedPreferences::kDeclaration);
}

TEST(Startup, WithoutAnyUserFolderSaysSoMakesNothingAtTheRootAndEnds) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("work");
    // The temporary folder becomes the child's root directory, so "/work" and "/My Documents"
    // below lie inside it and anything made at the root can be found afterwards.
    const int code = runInChild({.fileSystemRoot = QFile::encodeName(root.path()).toStdString()}, [] {
        ScriptedPrompter prompter;
        FakeClock clock;
        // Neither USERPROFILE nor HOME nor APPDATA is set.
        App app({&prompter, &clock, UserEnvironment{}, QStringLiteral("/work")});
        closeLogoOnTimer(app);
        app.start();
        // The titles are compared first: only when there is exactly one message is it sound to
        // read texts()[0].
        const bool said = prompter.titles() == QStringList{"User Access Directory Error"} &&
                          prompter.texts()[0].contains("HOME");
        const bool madeNothing = !QFileInfo::exists("/My Documents");
        return said && madeNothing && app.ended() && !app.loaded<MainWindow>() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    // Looks from outside at the root the child had: "work" must still be its only entry.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"work"});
}
