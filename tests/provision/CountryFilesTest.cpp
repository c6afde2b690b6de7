/*
 * Converts small cty.csv texts with convertCtyCsv and reads the two resulting tables back as
 * records, so that most checks are about values and not about bytes. The country table has a row
 * for each prefix, sorted by prefix; the DXCC table has a name and number for each entity, in file
 * order. One fixture serves the conversion rules, further texts cover bad lines and full tables,
 * and the last test takes the installed country file if there is one.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "logging/CountryTable.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"
#include "provision/CountryFiles.h"

namespace {

struct Row {
    std::string prefix, country, continent;
    double longitude, latitude, dxcc, cq, itu;
};

// Reads the table the way the program's loader does: eight items a record, in sequence.
std::vector<Row> rowsOf(const QByteArray& bytes) {
    // The reader has no notion of lines here: one item too many or too few in a record would shift
    // all that follow, so the reads must keep the order in which the table is written.
    SequentialReader in(TextFiles::decode(bytes));
    std::vector<Row> rows;
    while (!in.atEnd()) {
        Row r;
        r.prefix = in.text().toStdString();
        r.country = in.text().toStdString();
        r.continent = in.text().toStdString();
        r.longitude = in.number();
        r.latitude = in.number();
        r.dxcc = in.number();
        r.cq = in.number();
        r.itu = in.number();
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::pair<std::string, int>> pairsOf(const QByteArray& bytes) {
    SequentialReader in(TextFiles::decode(bytes));
    std::vector<std::pair<std::string, int>> pairs;
    while (!in.atEnd()) {
        // The name is read in a statement of its own because C++ does not fix the order in which
        // the arguments of one call are evaluated; the number could otherwise be read first.
        std::string name = in.text().toStdString();
        pairs.emplace_back(name, in.integer());
    }
    return pairs;
}

std::vector<std::string> prefixesOf(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(r.prefix);
    return out;
}

CountryFiles converted(const QString& csv) {
    CountryFiles files;
    const Status s = convertCtyCsv(csv, files);
    // An ASSERT can only stand in a function returning void, so a failed conversion is recorded
    // here and the caller goes on with whatever the files hold.
    EXPECT_TRUE(s) << s.description().toStdString();
    return files;
}

// Lines in the shape of Debian's cty.csv, one rule of the conversion each.
const char kFixture[] =
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K W AA0(4)[7] AA0(5) =N2NL/MM(7) KL7<61.2/149.9>;\r\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9 IB9;\r\n"
    "I,Italy,248,EU,15,28,42.82,-12.58,-1.0,I IT9 II{EU} IQ~-1.0~;\n"
    "PJ2,Bonaire, Curacao,520,SA,9,11,12.20,68.25,4.0,PJ2 pj4;\n"
    "VE,Canada,1,NA,5,9,44.35,78.75,5.0,VE VA =VE3XYZ;\n"
    "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A =3A/4Z5KJ/LH;\n";

}  // namespace

TEST(CountryFiles, TableKeepsPrefixesAndDropsCallsStarEntitiesAndOverrides) {
    // Marks after a prefix are cut off: AA0(4)[7] gives AA0, II{EU} gives II, KL7<61.2/149.9>
    // gives KL7. Items starting with "=" are whole calls and go, as N2NL/MM does. The star line is
    // dropped entirely, which is why IB9 is missing, while IT9 comes from the line for Italy.
    const std::vector<Row> rows = rowsOf(converted(QString::fromLatin1(kFixture)).countryTable);
    // Sorted without regard to letter case, digits first; AA0 once although listed twice.
    EXPECT_EQ(prefixesOf(rows), (std::vector<std::string>{"3A", "AA", "AA0", "I", "II", "IQ", "IT9", "K",
                                                          "KL7", "PJ2", "pj4", "VA", "VE", "W"}));
}

TEST(CountryFiles, RecordsCarryTheEntityValues) {
    const std::vector<Row> rows = rowsOf(converted(QString::fromLatin1(kFixture)).countryTable);
    struct Case {
        const char* prefix;
        const char* country;
        const char* continent;
        double longitude, latitude, dxcc, cq, itu;
    };
    // The csv gives latitude before longitude and the table has them the other way round:
    // 37.60,91.87 becomes 91.87, 37.6. KL7 keeps these values of its entity despite its own
    // position in angle brackets, and IT9 has Italy's, not Sicily's. "Bonaire, Curacao" holds a
    // comma itself, so its line splits into one piece more than the others, and the numbers after
    // the name must still land in their fields.
    for (const Case& c : {Case{"KL7", "USA", "NA", 91.87, 37.6, 291, 5, 8},
                          Case{"IT9", "Italy", "EU", -12.58, 42.82, 248, 15, 28},
                          Case{"pj4", "Bonaire, Curacao", "SA", 68.25, 12.2, 520, 9, 11},
                          Case{"3A", "Monaco", "EU", -7.4, 43.73, 260, 14, 27}}) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.prefix == c.prefix; });
        ASSERT_NE(it, rows.end()) << c.prefix;
        EXPECT_EQ(it->country, c.country) << c.prefix;
        EXPECT_EQ(it->continent, c.continent) << c.prefix;
        EXPECT_DOUBLE_EQ(it->longitude, c.longitude) << c.prefix;
        EXPECT_DOUBLE_EQ(it->latitude, c.latitude) << c.prefix;
        EXPECT_EQ(it->dxcc, c.dxcc) << c.prefix;
        EXPECT_EQ(it->cq, c.cq) << c.prefix;
        EXPECT_EQ(it->itu, c.itu) << c.prefix;
    }
}

TEST(CountryFiles, DxccTableListsEachEntityOnceInFileOrder) {
    // Sicily has Italy's number, 248, but as a star entity it adds no second entry. "United
    // States" is written as "USA" in this table too.
    EXPECT_EQ(pairsOf(converted(QString::fromLatin1(kFixture)).dxccTable),
              (std::vector<std::pair<std::string, int>>{
                  {"USA", 291}, {"Italy", 248}, {"Bonaire, Curacao", 520}, {"Canada", 1}, {"Monaco", 260}}));
}

TEST(CountryFiles, WritesQuotedTextBareNumbersAndCrLf) {
    const CountryFiles files = converted(QStringLiteral("3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;\n"));
    // Compares the bytes themselves, which reading back would not show: -7.40 loses its trailing
    // zero, and the csv's ninth field, -1.0, is not carried over.
    EXPECT_EQ(files.countryTable, QByteArray("\"3A\",\"Monaco\",\"EU\",-7.4,43.73,260,14,27\r\n"));
    EXPECT_EQ(files.dxccTable, QByteArray("\"Monaco\",260\r\n"));
}

TEST(CountryFiles, EqualPrefixesOfDifferentEntitiesStayInFileOrder) {
    // "ab" and "AB" are equal when case is ignored, so the earlier line, "Second", must stay ahead
    // although its entity comes later by name. Within the other line "AB" and "Ab" are one prefix,
    // and the first spelling is kept; that leaves two rows of three listed.
    const std::vector<Row> rows = rowsOf(converted(QStringLiteral("B,Second,2,AS,1,1,0,0,0,ab;\n"
                                                                  "A,First,1,AS,1,1,0,0,0,AB Ab;\n"))
                                             .countryTable);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].country, "Second");
    EXPECT_EQ(rows[1].country, "First");
    EXPECT_EQ(rows[1].prefix, "AB");
}

TEST(CountryFiles, MalformedLinesAreSkipped) {
    const QString good = QStringLiteral("3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;");
    // Each line breaks one rule: number of fields, whole numbers, coordinates, closing semicolon,
    // or a name and continent that are not empty. "nan" needs its own case because number parsers
    // commonly accept it.
    for (const char* bad : {"",
                            "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,1A;",  // a field short
                            "1A,Sov Mil Order of Malta,x,EU,15,28,41.90,-12.43,-1.0,1A;",
                            "1A,Sov Mil Order of Malta,246,EU,15,,41.90,-12.43,-1.0,1A;",
                            "1A,Sov Mil Order of Malta,246,EU,15,28,north,-12.43,-1.0,1A;",
                            "1A,Sov Mil Order of Malta,246,EU,15,28,nan,-12.43,-1.0,1A;",
                            "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A",  // cut short
                            "1A,,246,EU,15,28,41.90,-12.43,-1.0,1A;",
                            "1A,Sov Mil Order of Malta,246,,15,28,41.90,-12.43,-1.0,1A;"}) {
        // The bad line comes first, so this also shows that it does not swallow the good line
        // after it.
        const CountryFiles files = converted(QString::fromLatin1(bad) + u'\n' + good + u'\n');
        EXPECT_EQ(prefixesOf(rowsOf(files.countryTable)), std::vector<std::string>{"3A"}) << bad;
        // A skipped line must leave nothing in the DXCC table either, not just no prefixes.
        EXPECT_EQ(pairsOf(files.dxccTable).size(), 1u) << bad;
    }
}

TEST(CountryFiles, FailsWhenNothingUsableOrATableOverflows) {
    // arg replaces every %1 at once: 7 gives "P7,Land 7,7,EU,1,1,0,0,0,P7;". With one prefix to an
    // entity, 1001 entities stay far below the limit on prefixes.
    auto entities = [](int count) {
        QString csv;
        for (int i = 0; i < count; ++i) csv += QStringLiteral("P%1,Land %1,%1,EU,1,1,0,0,0,P%1;\n").arg(i);
        return csv;
    };
    // All prefixes belong to one entity, so only the limit on prefixes can be reached.
    auto prefixes = [](int count) {
        QString list;
        for (int i = 0; i < count; ++i) list += QStringLiteral(" P%1").arg(i);
        return QStringLiteral("P,Land,1,EU,1,1,0,0,0,%1;\n").arg(list);
    };
    struct Case {
        const char* what;
        QString csv;
        bool ok;
    };
    // The limits themselves still fit, 1000 entities and 10000 prefixes. One more makes the whole
    // conversion fail; the table is not silently shortened.
    for (const Case& c :
         {Case{"empty text", QString(), false},
          Case{"no cty.csv line", QStringLiteral("hello, world\n"), false},
          Case{"only a star entity", QStringLiteral("*IT9,Sicily,248,EU,15,28,0,0,0,IT9;\n"), false},
          Case{"1000 entities", entities(1000), true}, Case{"1001 entities", entities(1001), false},
          Case{"10000 prefixes", prefixes(10000), true}, Case{"10001 prefixes", prefixes(10001), false}}) {
        CountryFiles files;
        const Status s = convertCtyCsv(c.csv, files);
        EXPECT_EQ(bool(s), c.ok) << c.what;
        if (!s) {
            EXPECT_FALSE(s.description().isEmpty()) << c.what;
        }
    }
}

TEST(CountryFiles, DebianCountryFileFitsAndEachFirstCharacterIsOneRun) {
    const QString path = QStringLiteral("/usr/share/hamradio-files/cty.csv");
    if (!QFile::exists(path)) GTEST_SKIP() << "hamradio-files is not installed";
    QString csv;
    ASSERT_TRUE(TextFiles::readText(path, csv));

    const CountryFiles files = converted(csv);
    const std::vector<Row> rows = rowsOf(files.countryTable);
    const auto pairs = pairsOf(files.dxccTable);
    // The lower bounds catch a conversion that succeeds but skips most of the real file as
    // malformed.
    ASSERT_GT(rows.size(), 1000u);
    EXPECT_LE(rows.size(), size_t(CountryTable::kCapacity));
    ASSERT_GT(pairs.size(), 300u);
    EXPECT_LE(pairs.size(), size_t(kDxccTableCapacity));

    // Holds the first characters whose run has ended. For prefixes starting A, A, B, A the change
    // to B puts A in the set, and the last A is then found there and fails. Letter case is
    // ignored, as in the sorting.
    QSet<QChar> finished;
    QChar current;
    for (const Row& r : rows) {
        const QString prefix = QString::fromStdString(r.prefix);
        ASSERT_FALSE(prefix.isEmpty());
        EXPECT_FALSE(prefix.contains(QRegularExpression(QStringLiteral("[=*()\\[\\]<>{}~ ]")))) << r.prefix;
        const QChar first = prefix[0].toUpper();
        if (first != current) {
            EXPECT_FALSE(finished.contains(first)) << "run of " << r.prefix << " is split";
            finished.insert(current);
            current = first;
        }
    }
    auto country = [&](const char* prefix) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.prefix == prefix; });
        // An unknown prefix gives an empty name, so the comparisons below fail with a message
        // instead of reading past the last row.
        return it == rows.end() ? std::string() : it->country;
    };
    EXPECT_EQ(country("K"), "USA");
    EXPECT_EQ(country("VE"), "Canada");
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::pair<std::string, int>{"USA", 291}), pairs.end());
    for (const auto& [name, number] : pairs) EXPECT_NE(name, "United States");
}
