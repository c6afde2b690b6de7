/*
 * Exercises the search for a per-user folder and the creation of folders, against a throwaway user
 * folder and application data folder. Home builds both, points a UserEnvironment at them and
 * supplies a prompter that records messages instead of showing them. The tests then look at the
 * returned path, at what exists on disk and at what was shown.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "logging/UserFolders.h"
#include "platform/UserEnvironment.h"
#include "support/ScriptedPrompter.h"

namespace {

// Starts with a slash because it is appended straight to a base folder; product names are passed
// the same way.
const QString kMaker = "/Ravlin Software";

struct Home {
    QTemporaryDir dir;
    UserEnvironment env;
    ScriptedPrompter prompter;

    Home() {
        QDir(dir.path()).mkpath("user");
        QDir(dir.path()).mkpath("appdata");
        env.userProfile = dir.filePath("user");
        env.appData = dir.filePath("appdata");
    }
    // Adds the slash itself, so the relative path must not start with one.
    QString user(const QString& rel) const { return env.userProfile + '/' + rel; }
    bool exists(const QString& path) const { return QFileInfo::exists(path); }
    // Returns the maker folder, not the product folder, though the search also creates the product
    // folder inside it.
    QString find(const QString& product) {
        return UserFolders::FindUserFolder(kMaker, product, env, prompter);
    }
};

}  // namespace

TEST(FindUserFolder, ChoosesTheDocumentsFolderByWhatExists) {
    struct Case {
        const char* name;
        std::vector<const char*> made;  // folders under the user folder before the search
        const char* expectedUnderUser;  // the maker folder relative to the user folder, or null for appdata
    };
    // Names are matched without regard to letter case, and the spelling on disk is kept: an
    // existing "documents" is used as it is, with no second "Documents" made beside it.
    const std::vector<Case> cases = {
        {"My Documents first", {"My Documents", "Documents"}, "My Documents/Ravlin Software"},
        {"Documents when there is no My Documents", {"Documents"}, "Documents/Ravlin Software"},
        {"a documents folder in another letter case", {"documents"}, "documents/Ravlin Software"},
        {"an existing maker folder in another letter case",
         {"Documents/ravlin software"},
         "Documents/ravlin software"},
        {"neither: under the user folder and again under appdata", {}, nullptr},
    };
    for (const Case& c : cases) {
        Home h;
        for (const char* folder : c.made) QDir(h.env.userProfile).mkpath(folder);
        const QString maker = h.find("/Tarnel Network");
        if (c.expectedUnderUser) {
            EXPECT_EQ(maker, h.user(c.expectedUnderUser)) << c.name;
        } else {
            EXPECT_EQ(maker, h.env.appData + kMaker) << c.name;
            // With no documents folder the product folder is made in both places, though only the
            // application data path is returned.
            EXPECT_TRUE(h.exists(h.user("Ravlin Software/Tarnel Network"))) << c.name;
        }
        EXPECT_TRUE(h.exists(maker + "/Tarnel Network")) << c.name;
        EXPECT_TRUE(h.prompter.shown.empty()) << c.name;
        // My Documents may exist only if the case made it. Searching with string_view makes count
        // compare the text rather than the pointers.
        EXPECT_FALSE(h.exists(h.user("My Documents")) &&
                     !std::count(c.made.begin(), c.made.end(), std::string_view("My Documents")))
            << c.name << ": no stray My Documents";
    }
}

TEST(FindUserFolder, SecondStartMakesNothingAndShowsNothing) {
    Home h;
    QDir(h.env.userProfile).mkpath("Documents");
    h.find("/Tarnel Network");
    h.find("/Shared");
    // Taken once both product folders exist, so the repeated search has nothing left to create.
    const QStringList before =
        QDir(h.user("Documents/Ravlin Software")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(h.find("/Tarnel Network"), h.user("Documents/Ravlin Software"));
    EXPECT_EQ(QDir(h.user("Documents/Ravlin Software")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              before);
    EXPECT_TRUE(h.prompter.shown.empty());
}

TEST(FindUserFolder, AFileNamedLikeTheProductFolderCountsAsPresent) {
    Home h;
    QDir(h.env.userProfile).mkpath("Documents/Ravlin Software");
    QFile shared(h.user("Documents/Ravlin Software/Shared"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.close();
    h.find("/Shared");
    // Anything already bearing the name is enough: the file is neither replaced by a folder nor
    // reported as an error.
    EXPECT_TRUE(QFileInfo(h.user("Documents/Ravlin Software/Shared")).isFile());
    EXPECT_TRUE(h.prompter.shown.empty());
}

TEST(MakeFolder, ReportsFailuresOnlyWhenAsked) {
    Home h;
    // An empty path is reported with its own text and title, distinct from those of a failed
    // creation.
    UserFolders::MakeFolder("", true, h.prompter);
    ASSERT_EQ(h.prompter.shown.size(), 1u);
    EXPECT_EQ(h.prompter.shown[0].text, "Invalid Path");
    EXPECT_EQ(h.prompter.shown[0].title, "Unable to Create Directory");

    h.prompter.clear();
    // MakeFolder creates one level only, so a missing parent makes it fail. The same path is tried
    // silently first, then with reporting on.
    const QString deep = h.user("missing parent/child");
    UserFolders::MakeFolder(deep, false, h.prompter);
    EXPECT_TRUE(h.prompter.shown.empty());
    UserFolders::MakeFolder(deep, true, h.prompter);
    ASSERT_EQ(h.prompter.shown.size(), 1u);
    EXPECT_EQ(h.prompter.shown[0].title, "Unable to create directory.");
    // The message ends with two spaces and the full path; whatever stands before them is left
    // unchecked.
    EXPECT_TRUE(h.prompter.shown[0].text.endsWith("  " + deep)) << h.prompter.shown[0].text.toStdString();
    EXPECT_FALSE(h.exists(deep));

    h.prompter.clear();
    // Only the last level is missing here, so the folder is made and nothing is shown even with
    // reporting on.
    UserFolders::MakeFolder(h.user("BACKUP"), true, h.prompter);
    EXPECT_TRUE(h.exists(h.user("BACKUP")));
    EXPECT_TRUE(h.prompter.shown.empty());
}

TEST(UserFolders, PresenceTestIgnoresHiddenEntries) {
    Home h;
    QDir(h.env.userProfile).mkpath(".Documents");
    EXPECT_TRUE(UserFolders::presentAs(h.user("Documents")).isEmpty());
    // Differs from the folder on disk only in letter case, which the search otherwise ignores, so
    // the empty result comes from the leading dot that hides the entry on Unix.
    EXPECT_TRUE(UserFolders::presentAs(h.user(".documents")).isEmpty());
}
