/*
 * Runs TextFiles against real files in temporary folders: decoding bytes, writing lines and bytes,
 * telling which files are present, and reading up to a bound. The failure tests first write a good
 * file, then make the next write fail and read the name back, because an earlier file must survive
 * a failed write whole. The file size limit is put on a child process, so that it does not bind
 * the test process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/TextFiles.h"
#include "support/ChildProcess.h"

TEST(TextFiles, DecodesUtf8WhenValidElseLatin1) {
    EXPECT_EQ(TextFiles::decode(QByteArray("C\xc3\xb4te d'Ivoire")),
              QString::fromUtf8("C\xc3\xb4te d'Ivoire"));
    // F4 followed by "t" is no valid UTF-8 sequence, so the text is taken as Latin-1, where F4 is
    // the same letter that C3 B4 encodes above.
    EXPECT_EQ(TextFiles::decode(QByteArray("C\xf4te d'Ivoire")), QString::fromUtf8("C\xc3\xb4te d'Ivoire"));
    EXPECT_EQ(TextFiles::decode(QByteArray("plain")), QString("plain"));
}

TEST(TextFiles, WritesLatin1WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // The second line is the euro sign in UTF-8. Latin-1 has no such character, so it is written
    // as "?". The last line gets its CR LF too.
    ASSERT_TRUE(TextFiles::writeLines(path, {QString::fromUtf8("C\xc3\xb4te"), "\xe2\x82\xac"}));
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("C\xf4te\r\n?\r\n"));
}

TEST(TextFiles, FailedWriteLeavesTheEarlierFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFiles::writeBytes(path, "earlier"));
    // Without write permission on the folder no file can be made or renamed in it, although
    // keep.txt itself stays writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const Status s = TextFiles::writeBytes(path, "later");
    // Given back before the skip below can leave the test, or the temporary folder could not be
    // emptied and removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (s) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(s.description().isEmpty());
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("earlier"));
}

TEST(TextFiles, HiddenFilesDoNotCountAsPresent) {
    QTemporaryDir dir;
    TextFiles::writeBytes(dir.filePath("seen.txt"), "x");
    TextFiles::writeBytes(dir.filePath(".hidden.txt"), "x");
    QDir().mkdir(dir.filePath("folder"));
    EXPECT_TRUE(TextFiles::fileExists(dir.filePath("seen.txt")));
    EXPECT_FALSE(TextFiles::fileExists(dir.filePath(".hidden.txt")));
    EXPECT_FALSE(TextFiles::fileExists(dir.filePath("folder")));
    EXPECT_FALSE(TextFiles::fileExists(dir.filePath("missing.txt")));
}

TEST(TextFiles, AWriteCutShortKeepsTheEarlierFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFiles::writeBytes(path, "earlier"));
    // As on a full disk: the file may not grow past 100 bytes, so the write fails part way.
    const int code = runInChild({.fileSizeLimit = 100}, [&] {
        const Status s = TextFiles::writeBytes(path, QByteArray(1000, 'x'));
        // The exit code carries the result out of the child: 0 only if the write failed and its
        // description names the file.
        return !s && s.description().contains(path) ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "the write was reported as done";
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("earlier"));
    // Hidden files are listed as well, so a temporary file left by the failed write would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
}

TEST(TextFiles, TheNextWriteRemovesWhatAKilledWriteLeft) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelPrf.txt");
    // The number of a process that has ended, and of one that runs (a write under way there).
    const pid_t ended = ::fork();
    // _exit skips the exit handlers copied from the test process. The wait that follows matters
    // too: until it is reaped, an ended child still holds its process number.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const QString stray = dir.filePath(QStringLiteral("TarnelPrf.txt.%1.tmp").arg(ended));
    const QString underWay = dir.filePath(QStringLiteral("TarnelPrf.txt.%1.tmp").arg(::getppid()));
    // The same ended process but another target: a write clears leftovers of its own file name
    // only.
    const QString other = dir.filePath(QStringLiteral("CW.txt.%1.tmp").arg(ended));
    for (const QString& p : {stray, underWay, other}) ASSERT_TRUE(TextFiles::writeBytes(p, "cut"));
    ASSERT_TRUE(TextFiles::writeBytes(path, "whole"));
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QFile::exists(underWay));
    EXPECT_TRUE(QFile::exists(other));
}

TEST(TextFiles, AReadTakesNoMoreThanItsBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.txt");
    ASSERT_TRUE(TextFiles::writeBytes(path, QByteArray(2000, 'x')));
    struct Case {
        const char* what;
        QString path;
        qint64 bound;
        bool read;
    };
    // The bound is inclusive: 2000 bytes pass at 2000 and fail at 1999. The device reports no
    // useful size beforehand, so the bound has to hold for the bytes actually read.
    for (const Case& c :
         {Case{"a file within the bound", path, 2000, true}, Case{"a file past the bound", path, 1999, false},
          Case{"a device without end", "/dev/zero", 4096, false}}) {
        QByteArray bytes;
        const Status s = TextFiles::readBytes(c.path, bytes, c.bound);
        EXPECT_EQ(bool(s), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(bytes.size(), 2000) << c.what;
        } else {
            EXPECT_TRUE(s.description().contains("too large"))
                << c.what << ": " << s.description().toStdString();
        }
    }
}
