/*
 * Starts the built provisioning tool as a separate process in an empty temporary folder, then
 * judges it by its exit code, its output and the files it leaves. Relative paths such as "work"
 * therefore land in that folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

// The provisioning tool as a user runs it from a shell.
TEST(ProvisionCommandLine, HelpAndVersionAnswerAndMakeNothing) {
    struct Case {
        QStringList arguments;
        const char* answer;  // a part of what the tool writes out
        int exitCode;
    };
    // Help and version are answers and end with 0; a missing, unknown or surplus argument ends
    // with 2, and the output still says what was wrong or expected.
    for (const Case& c : {Case{{"--help"}, "work folder", 0}, Case{{"-h"}, "work folder", 0},
                          Case{{"--version"}, "tarnel-provision", 0}, Case{{}, "work folder", 2},
                          Case{{"--no-such-option", "work"}, "no-such-option", 2},
                          Case{{"work", "cty.csv", "third"}, "work folder", 2}}) {
        QTemporaryDir current;
        QProcess tool;
        tool.setWorkingDirectory(current.path());
        tool.start(QStringLiteral(TARNEL_PROVISION_TOOL), c.arguments);
        // This also fails if the tool could not be started at all.
        ASSERT_TRUE(tool.waitForFinished(10000));
        // Both streams are joined, so the test does not fix which of them carries an answer.
        const QString said =
            QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError());
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(tool.exitCode(), c.exitCode) << what << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.answer))) << what << ": " << said.toStdString();
        // Even "work", named in two of the bad calls, must not have been created.
        EXPECT_TRUE(QDir(current.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << what << ": something was made";
    }
}

TEST(ProvisionCommandLine, FillsTheWorkFolderItIsGiven) {
    QTemporaryDir current;
    QProcess tool;
    tool.setWorkingDirectory(current.path());
    tool.start(QStringLiteral(TARNEL_PROVISION_TOOL), {"work"});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(current.filePath("work/TarnelPrf.txt")));
    EXPECT_TRUE(QFileInfo::exists(current.filePath("work/TarnelLog.MDB")));
}
