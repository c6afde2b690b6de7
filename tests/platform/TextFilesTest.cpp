#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/TextFiles.h"

TEST(TextFiles, DecodesUtf8WhenValidElseLatin1) {
    EXPECT_EQ(TextFiles::decode(QByteArray("C\xc3\xb4te d'Ivoire")),
              QString::fromUtf8("C\xc3\xb4te d'Ivoire"));
    EXPECT_EQ(TextFiles::decode(QByteArray("C\xf4te d'Ivoire")), QString::fromUtf8("C\xc3\xb4te d'Ivoire"));
    EXPECT_EQ(TextFiles::decode(QByteArray("plain")), QString("plain"));
}

TEST(TextFiles, WritesLatin1WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(TextFiles::writeLines(path, {QString::fromUtf8("C\xc3\xb4te"), "\xe2\x82\xac"}));
    QByteArray bytes;
    ASSERT_TRUE(TextFiles::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("C\xf4te\r\n?\r\n"));
}

TEST(TextFiles, FailedWriteLeavesTheEarlierFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFiles::writeBytes(path, "earlier"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const Status s = TextFiles::writeBytes(path, "later");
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
