/*
 * Exercises the preferences document that several programs share: load() reads it into memory,
 * set() changes one key there and, when its last argument is true, also writes the file, and
 * save() writes it on request. The rule behind most tests is that other programs' lines survive,
 * so changes are made in place or at the end, and a document that could not be read is not
 * written. The last test covers how a file name stem is taken from a call.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logging/SharedPreferences.h"
#include "platform/TextFiles.h"
#include "support/ChildProcess.h"

namespace {

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// The result of the read is dropped, so a failure shows up only as a mismatch in the caller's
// comparison.
QByteArray fileOf(const QString& path) {
    QByteArray bytes;
    TextFiles::readBytes(path, bytes);
    return bytes;
}

}  // namespace

TEST(SharedPreferences, NewDocumentHoldsTheKeysInTheOrderSet) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SharedUserPreferences.xml");
    SharedPreferences doc;
    ASSERT_TRUE(doc.load(path));
    // A file that does not exist is no failure: the document starts with the declaration alone and
    // no line end after it.
    EXPECT_EQ(doc.text(), QString(kDecl));
    EXPECT_FALSE(QFile::exists(path)) << "nothing is written by the load";
    doc.set("OWN_CALL", "W1AW", false);
    doc.set("OWN_ADDRESS_Line1", "225 Main St", false);
    // The true writes the whole document, including the two keys set before without saving. Keys
    // are put in capitals, so Line1 becomes LINE1, and the file gets a final line end.
    doc.set("OWN_CLUB_NAME", "Frankford", true);
    EXPECT_EQ(fileOf(path),
              kDecl +
                  "\r\n<OWN_CALL>W1AW</OWN_CALL>\r\n<OWN_ADDRESS_LINE1>225 Main St</OWN_ADDRESS_LINE1>"
                  "\r\n<OWN_CLUB_NAME>Frankford</OWN_CLUB_NAME>\r\n");
}

TEST(SharedPreferences, KeepsOtherProgramsLinesAndChangesOwnKeysInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    const QByteArray other =
        kDecl + "\r\n<OTHER_KEY>x</OTHER_KEY>\r\n<OWN_CALL>OLD</OWN_CALL>\r\n<own_spc>md</own_spc>\r\n";
    TextFiles::writeBytes(path, other);
    SharedPreferences doc;
    ASSERT_TRUE(doc.load(path));
    // The key is put in capitals before it is looked for, but the tags in the file are compared as
    // they stand. So "own_call" changes the OWN_CALL line a second time, while <own_spc> does not
    // match OWN_SPC, which is added at the end.
    doc.set("OWN_CALL", "K3LR", false);
    doc.set("own_call", "K3LR/2", false);
    doc.set("OWN_SPC", "PA", false);
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(fileOf(path),
              kDecl +
                  "\r\n<OTHER_KEY>x</OTHER_KEY>\r\n<OWN_CALL>K3LR/2</OWN_CALL>\r\n<own_spc>md</own_spc>"
                  "\r\n<OWN_SPC>PA</OWN_SPC>\r\n");
}

TEST(SharedPreferences, LoadThenSaveReproducesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    const QByteArray original = kDecl + "\r\n<A>1</A>\r\n<B>&amp;</B>\r\n";
    TextFiles::writeBytes(path, original);
    SharedPreferences doc;
    doc.load(path);
    doc.save(path);
    EXPECT_EQ(fileOf(path), original);
}

TEST(SharedPreferences, ValuesAreEscapedSoTheDocumentStaysWellFormed) {
    SharedPreferences doc;
    doc.load("/nonexistent/doc.xml");
    doc.set("OWN_CLUB_NAME", "Potomac Valley <Radio> & Co", false);
    EXPECT_TRUE(doc.text().endsWith("<OWN_CLUB_NAME>Potomac Valley &lt;Radio&gt; &amp; Co</OWN_CLUB_NAME>"));
}

TEST(SharedPreferences, OddDocumentsLoadWithoutLosingEntries) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* key;
        QString expectedText;
    };
    // The text in memory has no final line end, even where the file had one. A key that is not
    // found goes on a new line, which is why the empty file gives a text that starts with a line
    // end. Where the closing tag is missing, the value ends with its line, so <Y> after it is
    // kept.
    const std::vector<Case> cases = {
        {"no final line end", kDecl + "\r\n<X>1</X>", "X", kDecl + "\r\n<X>v</X>"},
        {"LF line ends", kDecl + "\n<X>1</X>\n", "X", kDecl + "\n<X>v</X>"},
        {"shorter than two characters", "<", "X", "<\r\n<X>v</X>"},
        {"empty", "", "X", "\r\n<X>v</X>"},
        {"closing tag missing", kDecl + "\r\n<X>1\r\n<Y>2</Y>\r\n", "X", kDecl + "\r\n<X>v</X>\r\n<Y>2</Y>"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.xml");
        TextFiles::writeBytes(path, c.file);
        SharedPreferences doc;
        ASSERT_TRUE(doc.load(path)) << c.name;
        doc.set(c.key, "v", false);
        EXPECT_EQ(doc.text(), c.expectedText) << c.name;
    }
}

TEST(SharedPreferences, ADocumentThatCouldNotBeReadIsNeverWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SharedUserPreferences.xml");
    const QByteArray others = kDecl + "\r\n<OTHER_PROGRAM>kept</OTHER_PROGRAM>\r\n";
    ASSERT_TRUE(TextFiles::writeBytes(path, others));
    // The file may be written but not read. The load therefore fails while the file system would
    // still allow a save, so the refusal has to come from the document itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    const int code = runInChild({.keepPermissions = true}, [&] {
        SharedPreferences doc;
        // The exit code 2 means the load succeeded after all, so the refusal was not put to the
        // test.
        if (doc.load(path)) return 2;
        const Status saved = doc.set("OWN_CLUB_NAME", "Frankford", true);
        return !saved && !saved.description().isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "the save was not refused";
    EXPECT_EQ(fileOf(path), others);
}

TEST(CallForFileName, TakesTheLeadingCapitalsAndDigits) {
    struct Case {
        const char* call;
        const char* stem;
    };
    // The stem ends at the first character that is not a capital or a digit, so "KH6abc" gives
    // "KH6". If nothing is left, as with a small letter or a space in front, "YourCall" stands in.
    for (Case c :
         {Case{"W1AW", "W1AW"}, Case{"VE3ABC/2", "VE3ABC"}, Case{"w1aw", "YourCall"}, Case{"", "YourCall"},
          Case{" W1AW", "YourCall"}, Case{"K3LR-1", "K3LR"}, Case{"KH6abc", "KH6"}}) {
        EXPECT_EQ(CallForFileName(c.call), QString(c.stem)) << c.call;
    }
}
