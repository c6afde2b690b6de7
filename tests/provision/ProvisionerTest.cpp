/*
 * Runs provisionWorkFolder against a temporary station folder and checks the files it creates, the
 * list of paths it reports as added, and the returned Status. SetUp writes a two-country cty.csv
 * outside the work folder, which itself does not exist at first. The tests then cover a first run,
 * a repeated run, single files already present, a missing country file and a folder that cannot be
 * created. Two of them read the results back, through readStationPreferences and through SQLite,
 * to show that the generated files are usable as well as present.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "logging/StationPreferences.h"
#include "provision/Provisioner.h"

namespace {

// The order counts: the first test compares it element by element with the paths reported in
// `added`.
const QStringList kInstalled = {"TarnelPrf.txt", "TarnelLog.MDB", "rdTarnelNet.txt",
                                "arrlpre2.txt",  "ADIFCnt.txt",   "BandPlan.txt"};

// A file that cannot be opened and an empty one both give an empty array, so a non-empty result
// also proves that the file exists.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProvisionerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Just enough data for the two country files. The third field of each record is the number
        // that ends up in ADIFCnt.txt, for example 260 for Monaco.
        QFile csv(ctyCsv_);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(
            "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K W;\n"
            "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;\n");
    }

    QString file(const QString& name) const { return work_ + u'/' + name; }

    // Maps each installed name to its bytes, so one comparison covers the content of the whole
    // set.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : kInstalled) files[name] = bytesOf(file(name));
        return files;
    }

    QTemporaryDir tmp_;
    // Needs tmp_ to be constructed already, as does work_, so both stay below it.
    QString ctyCsv_ = tmp_.filePath(QStringLiteral("cty.csv"));
    QString work_ = tmp_.filePath(QStringLiteral("station/work"));  // two levels that do not exist yet
};

}  // namespace

TEST_F(ProvisionerTest, FillsAMissingFolderWithEveryFile) {
    QStringList added;
    const Status s = provisionWorkFolder(work_, ctyCsv_, added);
    ASSERT_TRUE(s) << s.description().toStdString();

    QStringList expected;
    // The reported entries are full paths inside the work folder, not bare names.
    for (const QString& name : kInstalled) expected << file(name);
    EXPECT_EQ(added, expected);
    for (const QString& name : kInstalled) EXPECT_FALSE(bytesOf(file(name)).isEmpty()) << name.toStdString();

    const QByteArray help = bytesOf(file("rdTarnelNet.txt"));
    EXPECT_TRUE(help.endsWith("\r\n"));
    // Each CR LF pair contains one LF, so equal counts leave no room for a bare LF.
    EXPECT_EQ(help.count('\n'), help.count("\r\n")) << "every line ends with CR LF";
    // Entries keep the order of cty.csv, and "United States" comes out as "USA", the same spelling
    // that the preferences test expects for StationCountry.
    EXPECT_EQ(bytesOf(file("ADIFCnt.txt")), QByteArray("\"USA\",291\r\n\"Monaco\",260\r\n"));
}

TEST_F(ProvisionerTest, SecondRunAddsNothingAndChangesNothing) {
    QStringList added;
    ASSERT_TRUE(provisionWorkFolder(work_, ctyCsv_, added));
    const auto before = snapshot();

    // Emptied so that the check below speaks for the second run alone.
    added.clear();
    EXPECT_TRUE(provisionWorkFolder(work_, ctyCsv_, added));
    EXPECT_TRUE(added.isEmpty()) << added.join(u' ').toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ProvisionerTest, ExistingFilesAreNeverOverwritten) {
    for (const QString& kept : kInstalled) {
        // Each round starts from an empty folder holding just the one kept file; files from the
        // round before would otherwise count as existing too.
        QDir(work_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(work_));
        // The name is part of the content, so each round has bytes that belong to that file alone.
        const QByteArray mine = "\"W1AW\"\r\nmy own " + kept.toLatin1() + "\r\n";
        QFile f(file(kept));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mine);
        f.close();

        QStringList added;
        EXPECT_TRUE(provisionWorkFolder(work_, ctyCsv_, added)) << kept.toStdString();
        EXPECT_EQ(bytesOf(file(kept)), mine) << kept.toStdString();
        EXPECT_FALSE(added.contains(file(kept))) << kept.toStdString();
        // Six names less the kept one: the other five must still be created around it.
        EXPECT_EQ(added.size(), kInstalled.size() - 1) << kept.toStdString();
    }
}

TEST_F(ProvisionerTest, PreferencesReadBackAsAStationToSetUp) {
    QStringList added;
    ASSERT_TRUE(provisionWorkFolder(work_, ctyCsv_, added));

    StationPreferences p;
    const Status s = readStationPreferences(file("TarnelPrf.txt"), p);
    ASSERT_TRUE(s) << s.description().toStdString();
    EXPECT_EQ(p.StationCall, "N0CALL");
    EXPECT_EQ(p.UtcOffsetHours, 0);
    EXPECT_EQ(p.StationMode, "CW");
    EXPECT_EQ(p.CurrentBand, "20");
    EXPECT_EQ(p.StationCountry, "USA");
    EXPECT_EQ(p.StationContinent, "NA");
    EXPECT_GT(p.OwnLongitude, 60);  // positive west: somewhere in North America
    EXPECT_EQ(p.FormSizePercent, 100);
    // The preferences point at the log inside this work folder, so the two generated files belong
    // together.
    EXPECT_EQ(p.LogFilePath, file("TarnelLog.MDB"));
    EXPECT_EQ(p.TransmitterNumber, "1");
    EXPECT_EQ(p.RefreshInterval, 60000);
    EXPECT_EQ(p.RigType, "None");
}

TEST_F(ProvisionerTest, LogFileHoldsTheLogTable) {
    QStringList added;
    ASSERT_TRUE(provisionWorkFolder(work_, ctyCsv_, added));
    QStringList columns;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("provisioned"));
        db.setDatabaseName(file("TarnelLog.MDB"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(QStringLiteral("PRAGMA table_info(tblLog)"), db);
        while (q.next()) columns << q.value(1).toString();
    }
    // The inner block has ended db and q by now, which Qt requires before a connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("provisioned"));
    EXPECT_EQ(columns, (QStringList{"calls", "rstr", "powers", "rsts", "countryworked", "flddate", "fldtime",
                                    "uband", "trn"}));
}

TEST_F(ProvisionerTest, MissingCountryFileFailsOnlyTheCountryFiles) {
    const QString absent = tmp_.filePath(QStringLiteral("no-such/cty.csv"));
    QStringList added;
    const Status s = provisionWorkFolder(work_, absent, added);
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.description().contains(absent)) << s.description().toStdString();
    // BandPlan.txt comes after the two country files in the usual order, yet it is still created:
    // the failure is reported in the Status without ending the run.
    EXPECT_EQ(added, (QStringList{file("TarnelPrf.txt"), file("TarnelLog.MDB"), file("rdTarnelNet.txt"),
                                  file("BandPlan.txt")}));
    EXPECT_FALSE(QFile::exists(file("arrlpre2.txt")));
    EXPECT_FALSE(QFile::exists(file("ADIFCnt.txt")));

    // Once the two country files are there, cty.csv is not needed any more.
    ASSERT_TRUE(provisionWorkFolder(work_, ctyCsv_, added));
    added.clear();
    EXPECT_TRUE(provisionWorkFolder(work_, absent, added));
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(ProvisionerTest, WorkFolderThatCannotBeMadeFails) {
    // A plain file now occupies the name "station", the parent of the work folder, so no directory
    // can be made beneath it.
    QFile blocker(tmp_.filePath(QStringLiteral("station")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QStringList added;
    EXPECT_FALSE(provisionWorkFolder(work_, ctyCsv_, added));
    EXPECT_TRUE(added.isEmpty());
}
