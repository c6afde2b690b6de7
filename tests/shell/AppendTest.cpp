/*
 * Checks how contacts from another log or a text backup get into the shared log, first through the
 * LogAppend functions and then through the append window. The data goes from a path to
 * readContacts, which fills a row list or leaves it empty with a reason, and on to appendContacts,
 * which inserts into the open log and counts what it appended and skipped. isSameFile recognises
 * the open log, so that it does not become its own source. The window tests share the Append
 * fixture, a started program with one contact, and judge the outcome by the log file, the loaded
 * contacts and the prompter.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "logging/LogDatabase.h"
#include "platform/QtPrompter.h"
#include "platform/TextFiles.h"
#include "shell/AppendWindow.h"
#include "shell/LogAppend.h"
#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/RealisticContest.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using LogFixture::row;

namespace {

QStringList callsIn(const QString& path) {
    // Opens the file through a connection of its own, so the result shows what is stored on disk
    // and not what the log under test has in memory.
    LogDatabase db;
    EXPECT_TRUE(db.open(path));
    QStringList calls;
    db.SelectWholeLog([&calls](LogRow&& r) {
        calls << r.calls + "/" + r.uband;
        return true;
    });
    return calls;
}

// A text backup as the refresh writes it: nine quoted values per line.
QByteArray backupOf(const std::vector<LogRow>& rows) {
    QByteArray out;
    for (const LogRow& r : rows) {
        QStringList items;
        // Nine columns in the order a backup line needs. Quotes inside a value are not escaped, so
        // test rows must not contain one.
        for (const QString& v :
             {r.calls, r.rstr, r.powers, r.rsts, r.countryworked, r.flddate, r.fldtime, r.uband, r.trn})
            items << '"' + v + '"';
        out += items.join(',').toLatin1() + "\r\n";
    }
    return out;
}

// Meant for a log that already holds DL1ABC on 20. With duplicates left out, rows 1, 3 and 5 are
// skipped and two are added, giving 3 contacts; without that, all five go in, giving 6.
const std::vector<LogRow> kOtherLog = {
    row("DL1ABC", "Germany", "20", "2026/02/22", "10:00:00"),  // held on 20 already, another time
    row("DL1ABC", "Germany", "40"),
    row("dl1abc", "Germany", "20"),  // the same in other letters
    row("F5XX", "France", "15"),
    row("F5XX", "France", "15", "2026/02/21", "13:00:00"),  // twice in the appended file
};

}  // namespace

TEST(LogAppend, DatabaseOrTextBackupByTheLastThreeCharacters) {
    // The ending counts in whatever letter case. The empty path, shorter than three characters,
    // must give false as well.
    for (auto [path, database] :
         {std::pair{"/a/TarnelLog.MDB", true}, std::pair{"/a/old.mdb", true}, std::pair{"/a/old.Mdb", true},
          std::pair{"/a/BckUpLog.Dat", false}, std::pair{"/a/backup.txt", false},
          std::pair{"/a/backup", false}, std::pair{"", false}}) {
        EXPECT_EQ(LogAppend::isDatabasePath(path), database) << path;
    }
}

TEST(LogAppend, ReadsEveryContactOfATextBackup) {
    TestApp t;
    const QString path = t.work("BckUpLog.Dat");
    // The comma inside the first country must not split the value, and the second line ends in a
    // bare line feed, which is accepted like the carriage return and line feed above it.
    TextFiles::writeBytes(
        path,
        "\"DL1ABC\",\"599\",\"KW\",\"599\",\"Germany, West\",\"2026/02/21\",\"12:00:00\",\"20\",\"1\"\r\n"
        "\"F5XX\",\"599\",\"100\",\"599\",\"France\",\"2026/02/21\",\"12:01:00\",\"15\",\"2\"\n");
    std::vector<LogRow> rows;
    // ASSERT here and on the size, because the checks below index into rows.
    ASSERT_TRUE(LogAppend::readContacts(path, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].countryworked, "Germany, West");
    EXPECT_EQ(rows[1].calls, "F5XX");
    EXPECT_EQ(rows[1].trn, "2");
}

TEST(LogAppend, AFileThatCannotBeReadToItsEndGivesNoContacts) {
    TestApp t;
    const QString notALog = t.work("other.mdb");
    // The name says database but the content is none, so the failure has to come from opening or
    // reading it.
    TextFiles::writeBytes(notALog, "not a database");
    const QString otherTable = t.work("table.MDB");
    // A real database, but without the table tblLog.
    LogFixture::exec(otherTable, "CREATE TABLE contacts (call TEXT)");
    const QString cut = t.work("cut.Dat");
    // The first line is complete and the second stops after five values. The contact already
    // parsed must not be handed out, or a damaged backup would be appended in part.
    TextFiles::writeBytes(
        cut, backupOf({row("DL1ABC", "Germany", "20")}) + "\"F5XX\",\"599\",\"100\",\"599\",\"France\"\r\n");

    for (const QString& path :
         {t.work("missing.Dat"), t.work("missing.MDB"), notALog, otherTable, cut, t.work("")}) {
        std::vector<LogRow> rows;
        EXPECT_FALSE(LogAppend::readContacts(path, rows)) << path.toStdString();
        EXPECT_TRUE(rows.empty()) << path.toStdString();
    }
}

TEST(LogAppend, TheOpenLogIsRecognisedByAnyPathToIt) {
    TestApp t;
    const QString log = t.work("TarnelLog.MDB");
    LogFixture::create(log);
    LogFixture::create(t.work("Other.MDB"));
    // A second name for the same file, which comparing the path text alone would take for another
    // one.
    ASSERT_TRUE(QFile::link(log, t.work("link.MDB")));
    const QString work = t.app->folders.WorkDir;
    struct Case {
        QString path;
        bool same;
    };
    // Letter case is ignored even where the upper-case path names no existing file. A bare file
    // name and a path with ".." are resolved against the work folder before they are compared.
    for (const Case& c : {Case{log, true}, Case{log.toUpper(), true}, Case{"TarnelLog.MDB", true},
                          Case{work + "/../work/TarnelLog.MDB", true}, Case{t.work("link.MDB"), true},
                          Case{t.work("Other.MDB"), false}, Case{t.work("missing.MDB"), false}}) {
        EXPECT_EQ(LogAppend::isSameFile(c.path, log, work), c.same) << c.path.toStdString();
    }
    EXPECT_TRUE(LogAppend::isSameFile(log, "TarnelLog.MDB", work)) << "a log path named without a folder";
}

TEST(LogAppend, DuplicatesOnTheSameBandAreLeftOutOnlyWhenAsked) {
    struct Case {
        bool eliminate;
        QStringList calls;
        int skipped;
    };
    // A duplicate is the same call on the same band; letter case and time do not matter. From the
    // start of DL1ABC on 20, the other log's first and third rows match what is held, and its
    // second F5XX on 15 matches the one just before it, which makes 3 skipped.
    for (const Case& c :
         {Case{true, {"DL1ABC/20", "DL1ABC/40", "F5XX/15"}, 3},
          Case{false, {"DL1ABC/20", "DL1ABC/20", "DL1ABC/40", "F5XX/15", "F5XX/15", "dl1abc/20"}, 0}}) {
        // A new folder for each case, so that both start from a log with exactly one contact.
        TestApp t;
        const QString path = t.work("TarnelLog.MDB");
        LogFixture::create(path, {row("DL1ABC", "Germany", "20")});
        LogDatabase shared;
        ASSERT_TRUE(shared.open(path));
        LogAppend::Outcome outcome;
        ASSERT_TRUE(LogAppend::appendContacts(shared, kOtherLog, c.eliminate, outcome));
        EXPECT_EQ(outcome.skipped, c.skipped);
        // Appended and skipped must add up to the five rows offered, so none is lost without being
        // counted.
        EXPECT_EQ(outcome.appended, int(kOtherLog.size()) - c.skipped);
        QStringList calls = callsIn(path);
        // Sorted because the order of reading is not under test. Capitals sort before small
        // letters, which puts dl1abc/20 last in the expected list.
        calls.sort();
        EXPECT_EQ(calls, c.calls) << c.eliminate;
    }
}

TEST(LogAppend, AFileThatIsNoBackupIsRefusedWithTheLineAtFault) {
    QByteArray noise;
    quint32 seed = 12345;
    // A generator with a fixed seed, so the noise is the same in each run and a failure can be
    // repeated. The unsigned arithmetic wraps by definition, and the shift takes the byte from
    // higher bits, which vary more than the lowest ones.
    for (int i = 0; i < 3000; ++i) noise += char((seed = seed * 1103515245 + 12345) >> 16);
    // Exactly one line with its line end, so each copy placed in front moves the expected line
    // number up by one.
    const QByteArray good = backupOf({row("DL1ABC", "Germany", "20")});
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* line;
    };
    for (const Case& c : {
             Case{"random bytes", noise, "Line 1"},
             Case{"eight values",
                  good + "\"F5XX\",\"599\",\"100\",\"599\",\"France\",\"x\",\"12:00:00\",\"15\"\r\n",
                  "Line 2"},
             Case{"ten values", good + good.trimmed() + ",\"1\"\r\n", "Line 2"},
             Case{"a call of 200 characters",
                  good + good + "\"" + QByteArray(200, 'K') +
                      "\",\"599\",\"100\",\"599\",\"USA\",\"2026/02/21\","
                      "\"12:00:00\",\"20\",\"1\"\r\n",
                  "Line 3"},
             Case{"values without quotes", "DL1ABC,599,100,599,Germany,2026/02/21,12:00:00,20,1\r\n",
                  "Line 1"},
             Case{"a control character",
                  "\"DL1\x01\",\"599\",\"100\",\"599\",\"Germany\",\"2026/02/21\","
                  "\"12:00:00\",\"20\",\"1\"\r\n",
                  "Line 1"},
             Case{"an empty line between contacts", good + "\r\n" + good, "Line 2"},
         }) {
        TestApp t;
        const QString path = t.work("BckUpLog.Dat");
        TextFiles::writeBytes(path, c.bytes);
        std::vector<LogRow> rows;
        const Status s = LogAppend::readContacts(path, rows);
        EXPECT_FALSE(s) << c.what;
        EXPECT_TRUE(s.description().contains(c.line)) << c.what << ": " << s.description().toStdString();
        // Good lines before the fault must not remain in the result either.
        EXPECT_TRUE(rows.empty()) << c.what;
    }
}

TEST(LogAppend, AnotherLogIsReadWithoutChangingIt) {
    TestApp t;
    const QString other = t.work("Other.MDB");
    // A log of another tool: its table and nothing else, no index.
    LogFixture::exec(
        other,
        "CREATE TABLE tblLog (calls TEXT, rstr TEXT, powers TEXT, rsts TEXT, countryworked TEXT, "
        "flddate TEXT, fldtime TEXT, uband TEXT, trn TEXT)");
    LogFixture::exec(other,
                     "INSERT INTO tblLog VALUES ('DL1ABC', '599', '100', '599', 'Germany', '2026/02/21', "
                     "'12:00:00', '20', '1')");
    // The whole file is compared byte for byte, so even an added index or a changed header would
    // be noticed.
    QByteArray before;
    ASSERT_TRUE(TextFiles::readBytes(other, before));
    std::vector<LogRow> rows;
    ASSERT_TRUE(LogAppend::readContacts(other, rows));
    EXPECT_EQ(rows.size(), 1u);
    QByteArray after;
    ASSERT_TRUE(TextFiles::readBytes(other, after));
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(after == before) << "the other log was changed";
}

TEST(LogAppend, NoMoreContactsAreReadThanALogCanHold) {
    TestApp t;
    // A table without end stands for any table too large: a view of 20,000 rows.
    const QString endless = t.work("Endless.MDB");
    // The rows are computed while they are read, so the file itself stays small and its size gives
    // no warning. The test needs kCapacity to be below 20,000.
    LogFixture::exec(
        endless,
        "CREATE VIEW tblLog AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 20000) SELECT 'K' || i AS calls, '599' AS rstr, '100' AS powers, '599' AS rsts, "
        "'Germany' AS countryworked, '2026/02/21' AS flddate, '12:00:00' AS fldtime, '20' AS uband, "
        "'1' AS trn FROM n");
    const QByteArray line = backupOf({row("DL1ABC", "Germany", "20")});
    const QString longBackup = t.work("Long.Dat");
    // One contact over the limit, the smallest backup that must be refused.
    TextFiles::writeBytes(longBackup, line.repeated(LogArrays::kCapacity + 1));
    const QString hugeBackup = t.work("Huge.Dat");
    // 20 MiB of quotes without a line end: a limit that only counts finished lines would never
    // stop this one.
    TextFiles::writeBytes(hugeBackup, QByteArray(20 * 1024 * 1024, '"'));
    for (const QString& path : {endless, longBackup, hugeBackup}) {
        std::vector<LogRow> rows;
        const Status s = LogAppend::readContacts(path, rows);
        EXPECT_FALSE(s) << path.toStdString();
        EXPECT_FALSE(s.description().isEmpty()) << path.toStdString();
        EXPECT_TRUE(rows.empty()) << path.toStdString();
    }
    std::vector<LogRow> rows;
    // Exactly the limit is still accepted; otherwise the backup of a full log could not be
    // restored.
    TextFiles::writeBytes(longBackup, line.repeated(LogArrays::kCapacity));
    EXPECT_TRUE(LogAppend::readContacts(longBackup, rows)) << "a full log's backup";
    EXPECT_EQ(rows.size(), size_t(LogArrays::kCapacity));
}

TEST(LogAppend, AppendsAllOrNothing) {
    TestApp t;
    const QString path = t.work("TarnelLog.MDB");
    LogArrays held;
    // Leaves room for exactly two contacts. The calls K0X, K1X and so on are all different, so
    // none of them is a duplicate of another.
    for (int i = 0; i < LogArrays::kCapacity - 2; ++i)
        held.rows.push_back(row(qPrintable(QStringLiteral("K%1X").arg(i)), "USA", "20"));
    writeLogFile(path, held);
    // A failing insert in the middle: another tool's rule on the table refuses one call.
    LogFixture::exec(path,
                     "CREATE TRIGGER refuse BEFORE INSERT ON tblLog WHEN NEW.calls = 'BAD1' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogDatabase shared;
    ASSERT_TRUE(shared.open(path));
    struct Case {
        const char* what;
        std::vector<LogRow> rows;
    };
    // The first case offers three contacts for two places. In the second, DL1A comes before the
    // refused BAD1, so its insert has to be undone when the next one fails.
    for (const Case& c :
         {Case{"more than the room left",
               {row("DL1A", "Germany", "20"), row("DL2A", "Germany", "20"), row("DL3A", "Germany", "20")}},
          Case{"a failing insert", {row("DL1A", "Germany", "20"), row("BAD1", "Germany", "20")}}}) {
        LogAppend::Outcome outcome;
        EXPECT_FALSE(LogAppend::appendContacts(shared, c.rows, false, outcome)) << c.what;
        int count = 0;
        ASSERT_TRUE(shared.CountLogRows(count));
        // The same count in both rounds also shows that the first failure left nothing behind for
        // the second.
        EXPECT_EQ(count, LogArrays::kCapacity - 2) << c.what << ": nothing may be appended";
    }
    // What fits goes in; duplicates left out do not take room.
    LogAppend::Outcome outcome;
    // Three rows for two places: K1X on 20 is already held and is skipped before the room is
    // worked out, so the other two fill the log to its limit.
    EXPECT_TRUE(LogAppend::appendContacts(
        shared, {row("K1X", "USA", "20"), row("DL1A", "Germany", "20"), row("DL2A", "Germany", "20")}, true,
        outcome));
    EXPECT_EQ(outcome.appended, 2);
    EXPECT_EQ(outcome.skipped, 1);
}

TEST(LogAppend, TheBrowseFilterFindsBackupsAndLogsInAnyLetterCase) {
    const QString filters = QtPrompter::nameFilters("*.DAT; *.MDB|*.DAT; *.MDB");
    // Takes the text in the last pair of brackets at the very end of the filter string, where the
    // dialog's patterns stand.
    const QRegularExpression last(R"(\(([^()]*)\)$)");
    const QString patterns = last.match(filters).captured(1);
    // Without patterns shown() would be false for each name, and the checks for names that must
    // stay hidden would pass for nothing.
    ASSERT_FALSE(patterns.isEmpty()) << filters.toStdString();
    auto shown = [&](const QString& name) {
        // The wildcard match respects letter case, so "BckUpLog.Dat" is found only if the patterns
        // themselves cover mixed case.
        for (const QString& p : patterns.split(' ', Qt::SkipEmptyParts))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch())
                return true;
        return false;
    };
    for (const char* name : {"BckUpLog.Dat", "BCKUPLOG.DAT", "TarnelLog.MDB", "old.mdb"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"contest.log", "notes.txt"}) EXPECT_FALSE(shown(name)) << name;
}

namespace {

// The append window over a started program whose shared log holds one contact.
struct Append {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // log path below is built from s.work.
    StartedApp s;
    QString log = s.work + "/TarnelLog.MDB";
    AppendWindow* window = nullptr;

    Append() {
        s.logOtherStation({row("DL1ABC", "Germany", "20")});
        s.start();
        s.t.prompter.clear();
        // Only a pointer to the app's window; the fixture does not delete it.
        window = &s.app.reach<AppendWindow>();
    }
    ScriptedPrompter& prompter() { return s.t.prompter; }
    void append(const QString& path) {
        window->filePath->setText(path);
        // click() runs the window's handler before it returns, so a test can check the result
        // right after append().
        window->appendButton->click();
    }
};

}  // namespace

TEST(AppendWindow, OpensWithAnEmptyPathAndDuplicateEliminationOn) {
    Append w;
    AppendWindow& f = *w.window;
    EXPECT_EQ(f.windowTitle(), "Append Data or Restore From Backup");
    EXPECT_EQ(f.filePath->text(), "");
    EXPECT_TRUE(f.eliminateDuplicatesBox->isChecked());
    EXPECT_EQ(f.eliminateDuplicatesBox->text(), "Eliminate Duplicates from imported file");
    EXPECT_EQ(f.fileCaption->text(), "Enter path and file to append to your primary file:");
    EXPECT_EQ(f.warning->text(),
              "Be very careful!  Improper use of this function will render your database unuseable!");
    EXPECT_EQ(f.appendButton->text(), "Append");
    EXPECT_EQ(f.browseButton->text(), "Browse");
    EXPECT_EQ(f.doneButton->text(), "Done");
}

TEST(AppendWindow, BrowseFillsThePathOrLeavesItSilently) {
    Append w;
    w.window->filePath->setText("typed");
    // No file is queued, which the prompter treats as a cancelled dialog; the typed path must
    // survive that.
    w.window->browseButton->click();
    EXPECT_EQ(w.window->filePath->text(), "typed") << "cancelled";
    ASSERT_EQ(w.prompter().fileRequests.size(), 1u);
    EXPECT_EQ(w.prompter().fileRequests[0].filter, "*.DAT; *.MDB|*.DAT; *.MDB");
    EXPECT_EQ(w.prompter().fileRequests[0].initialPath, w.s.app.folders.DataFolder + "/BACKUP");
    EXPECT_EQ(w.prompter().beeps(), 0);

    w.prompter().files.push_back(w.s.app.folders.DataFolder + "/BACKUP/old.MDB");
    w.window->browseButton->click();
    EXPECT_EQ(w.window->filePath->text(), w.s.app.folders.DataFolder + "/BACKUP/old.MDB");
}

TEST(AppendWindow, ClearingDuplicateEliminationAsksFirst) {
    Append w;
    QCheckBox* box = w.window->eliminateDuplicatesBox;
    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    w.prompter().answers = {MsgAnswer::No};
    box->click();
    EXPECT_TRUE(box->isChecked()) << "No ticks it again";
    // One title only: the box going back to ticked after No does not ask again.
    EXPECT_EQ(w.prompter().titles(), QStringList{"Are you sure"});
    EXPECT_EQ(w.prompter().shown.back().buttons, MsgButtons::YesNo);

    w.prompter().answers = {MsgAnswer::Yes};
    box->click();
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(box->isChecked());
    // Two questions from two attempts to untick, since the prompter was not cleared between them;
    // the last click added none.
    EXPECT_EQ(w.prompter().titles().size(), 2) << "ticking asks nothing";
}

TEST(AppendWindow, AppendsABackupOrAnotherLogAndReloads) {
    struct Case {
        const char* file;
        bool eliminate;
        int count;
    };
    // The source's kind must make no difference: one contact held plus two new ones is 3, plus all
    // five is 6.
    for (const Case& c : {Case{"BckUpLog.Dat", true, 3}, Case{"BckUpLog.Dat", false, 6},
                          Case{"Other.mdb", true, 3}, Case{"Other.mdb", false, 6}}) {
        Append w;
        const QString path = w.s.app.folders.DataFolder + "/BACKUP/" + c.file;
        if (LogAppend::isDatabasePath(path))
            LogFixture::create(path, kOtherLog);
        else
            TextFiles::writeBytes(path, backupOf(kOtherLog));
        // Leaves traces of earlier work, nine counted ticks and a raised dupe flag, so that the
        // checks at the end can show the append resets both.
        for (int tick = 0; tick < 9; ++tick) w.s.app.sharedLog.countRefreshTick();
        w.s.app.entry.DupeFound = true;
        // Set from code and not clicked: as the empty prompter list shows, this asks no question.
        if (!c.eliminate) w.window->eliminateDuplicatesBox->setChecked(false);
        // The blanks around the path check that the window trims what was typed.
        w.append("  " + path + " ");
        EXPECT_TRUE(w.prompter().shown.empty()) << c.file;
        // The file and the contacts in memory are counted separately; the second number is right
        // only if the log was loaded again after the append.
        EXPECT_EQ(callsIn(w.log).size(), c.count) << c.file;
        EXPECT_EQ(w.s.app.sharedLog.contacts().LogCount(), c.count) << "reloaded";
        EXPECT_EQ(w.s.app.sharedLog.RefreshTicks(), 0);
        EXPECT_FALSE(w.s.app.entry.DupeFound);
    }
}

TEST(AppendWindow, TheOpenLogIsNeverAppendedToItself) {
    Append w;
    ASSERT_TRUE(QFile::link(w.log, w.s.work + "/Same.MDB"));
    // Spellings that differ from the open log's path as text but lead to the same file: other
    // letter case, a link and a "./" in the middle.
    for (const QString& path :
         {w.log.toUpper(), w.log.toLower(), w.s.work + "/Same.MDB", w.s.work + "/./TarnelLog.MDB"}) {
        // Cleared in each round, so that one title and one beep belong to this path alone.
        w.prompter().clear();
        w.append(path);
        EXPECT_EQ(w.prompter().titles(), QStringList{"Invalid Request!"}) << path.toStdString();
        EXPECT_EQ(w.prompter().texts(), QStringList{"You can not append the same file onto itself."});
        EXPECT_EQ(w.prompter().beeps(), 1);
    }
    EXPECT_EQ(callsIn(w.log).size(), 1);
}

TEST(AppendWindow, AFileThatCannotBeReadAppendsNothing) {
    Append w;
    const QString cut = w.s.work + "/BckUpLog.Dat";
    // Five good lines and then one of three values, so the failure comes after contacts have
    // already been parsed.
    TextFiles::writeBytes(cut, backupOf(kOtherLog) + "\"F5XX\",\"599\",\"100\"\r\n");
    // An empty path is reported as an unreadable file like the others and has no message of its
    // own.
    for (const QString& path : {cut, w.s.work + "/missing.MDB", QString()}) {
        w.prompter().clear();
        w.append(path);
        EXPECT_EQ(w.prompter().titles(), QStringList{"Append Error"}) << path.toStdString();
        ASSERT_EQ(w.prompter().texts().size(), 1);
        // Only the beginning is compared, because the reason that follows differs with the file.
        EXPECT_TRUE(w.prompter().texts()[0].startsWith("Unable to read file.")) << path.toStdString();
        EXPECT_EQ(w.prompter().beeps(), 1);
    }
    EXPECT_EQ(callsIn(w.log).size(), 1);
}

TEST(AppendWindow, SaysWhyAFileIsRefused) {
    Append w;
    const QString cut = w.s.work + "/BckUpLog.Dat";
    TextFiles::writeBytes(cut, backupOf(kOtherLog) + "\"F5XX\",\"599\",\"100\"\r\n");
    w.append(cut);
    ASSERT_EQ(w.prompter().texts().size(), 1);
    EXPECT_TRUE(w.prompter().texts()[0].contains("Line 6")) << w.prompter().texts()[0].toStdString();
    EXPECT_EQ(callsIn(w.log).size(), 1);
}

TEST(AppendWindow, TheMenuReloadsFirstAndUnloadsTheWindowAfterwards) {
    StartedApp s;
    s.start();
    // Logged after the start, so the program's loaded contacts do not include it yet. A count of 1
    // when the window opens means the menu action reloaded first.
    s.logOtherStation({row("JA1ZZZ", "Japan", "20")});
    // No log can have this count, so if the driver never runs the check below fails instead of
    // passing by chance.
    int logAtOpening = -1;
    // Acts as the operator while the modal window is open. It reads the count there, because after
    // the trigger it would no longer show when the reload happened, and then closes the window
    // with Done.
    s.app.modalDriver = [&](QDialog& d) {
        auto* f = qobject_cast<AppendWindow*>(&d);
        // Leaves only the lambda, not the test, so the count would stay at -1 and the test would
        // fail there as well.
        ASSERT_NE(f, nullptr);
        logAtOpening = s.app.sharedLog.contacts().LogCount();
        f->doneButton->click();
    };
    s.app.loaded<MainWindow>()->menus().appendAction->trigger();
    EXPECT_EQ(logAtOpening, 1);
    EXPECT_EQ(s.app.loaded<AppendWindow>(), nullptr);
}
