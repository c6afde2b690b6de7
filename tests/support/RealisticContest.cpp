/*
 * Builds a made-up but repeatable two-day contest from the public country file, and writes such
 * logs to SQLite files. build() loads the country table, chooses and weights countries, shares the
 * calls among them, draws bands and times for each call, sorts the rows, and last draws calls that
 * stay out of the log. One Dice object with a fixed seed feeds these steps in turn, so adding,
 * removing or moving a draw changes what is drawn after it. A country file that cannot be read or
 * converted ends in a std::runtime_error.
 */
#include "support/RealisticContest.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "logging/CountryLookup.h"
#include "logging/DxccTable.h"
#include "logging/LogSchema.h"
#include "platform/TextFiles.h"
#include "provision/CountryFiles.h"
#include "provision/Provisioner.h"

namespace {

// A target: a country for which callOf() finds no more calls leaves the contest short of it. It
// has to stay above kCountries, since build() first gives one call to each country and then shares
// out the rest.
constexpr int kCalls = 6800;
constexpr int kCountries = 300;

// A small generator of our own, so that the contest is the same on every library and machine.
class Dice {
public:
    explicit Dice(quint64 seed) : state_(seed) {}
    // SplitMix64: the state moves on by a fixed step and the output is a scrambled copy of it, so
    // equal seeds give equal sequences. The arithmetic relies on unsigned overflow wrapping.
    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int below(int n) { return int(next() % quint64(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
    // always below 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    // An index drawn with the given weights.
    template <size_t N>
    int weighted(const std::array<int, N>& weights) {
        int total = 0;
        for (int w : weights) total += w;
        // The loop takes each weight off the pick until the pick falls inside one. With weights 5,
        // 9, 20 and a pick of 16, 11 is left, then 2, which is below 20: index 2. A weight of zero
        // is never chosen, but the sum must be positive.
        int pick = below(total);
        for (size_t i = 0; i < N; ++i) {
            if (pick < weights[i]) return int(i);
            pick -= weights[i];
        }
        return int(N - 1);
    }

private:
    quint64 state_;
};

struct Country {
    QString name;
    QStringList prefixes;  // the table's prefixes of one to three characters
    double weight = 0;
};

// How busy a country is in this contest: Europe and Japan give most of the contacts.
double activity(const QString& name, const QString& continent) {
    // Factors on top of the continent's: Germany gets 6 * 12 = 72, Japan 2 * 12 = 24, an unlisted
    // African country 1. A name spelled differently from the country table falls back to a factor
    // of 1.
    static const QHash<QString, double> busiest = {{"Fed. Rep. of Germany", 12},
                                                   {"Japan", 12},
                                                   {"Italy", 7},
                                                   {"Spain", 6},
                                                   {"England", 6},
                                                   {"European Russia", 6},
                                                   {"Poland", 5},
                                                   {"France", 5},
                                                   {"Ukraine", 4},
                                                   {"Czech Republic", 4},
                                                   {"Netherlands", 3},
                                                   {"Belgium", 3},
                                                   {"Brazil", 3},
                                                   {"Argentina", 2},
                                                   {"Sweden", 2},
                                                   {"Finland", 2},
                                                   {"Slovenia", 2},
                                                   {"Croatia", 2},
                                                   {"Hungary", 2},
                                                   {"Austria", 2},
                                                   {"Switzerland", 2},
                                                   {"Mexico", 2},
                                                   {"Australia", 2},
                                                   {"Republic of Korea", 2}};
    static const QHash<QString, double> continents = {{"EU", 6}, {"AS", 2},   {"SA", 2},
                                                      {"NA", 2}, {"OC", 1.5}, {"AF", 1}};
    return continents.value(continent, 1) * busiest.value(name, 1);
}

// Converts the public file in memory, then passes the country part through a temporary file, from
// which CountryTable loads it. The folder is deleted on return, after loading; the other converted
// table goes out through `dxccTable`.
CountryTable provisionedTable(QByteArray& dxccTable) {
    QString csv;
    if (Status s = TextFiles::readText(QString::fromLatin1(kDefaultCtyCsvPath), csv); !s)
        throw std::runtime_error("the public country file is missing: " + s.description().toStdString());
    CountryFiles files;
    if (Status s = convertCtyCsv(csv, files); !s) throw std::runtime_error(s.description().toStdString());
    dxccTable = files.dxccTable;
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(CountryTable::kFileName));
    TextFiles::writeBytes(path, files.countryTable);
    CountryTable table;
    if (Status s = table.loadFile(path); !s) throw std::runtime_error(s.description().toStdString());
    return table;
}

// The countries a W/VE station works, busiest first, with the prefixes their calls are made from.
std::vector<Country> workedCountries(const CountryTable& table, Dice& dice) {
    std::vector<Country> countries;
    // Holds positions, not pointers, because push_back may move the elements. The positions go
    // stale once erase_if closes the gaps, so the index must not be used after the loop.
    QHash<QString, size_t> index;
    for (int i = 1; i <= table.CountryCount(); ++i) {
        const CountryRow& row = table.row(i);
        if (row.Country == QLatin1String("USA") || row.Country == QLatin1String("Canada")) continue;
        auto it = index.find(row.Country);
        if (it == index.end()) {
            it = index.insert(row.Country, countries.size());
            countries.push_back({row.Country, {}, activity(row.Country, row.Continent)});
        }
        // The country is entered even when this prefix is too long; one left without a short
        // prefix is removed after the loop.
        if (row.Prefix.size() <= 3) countries[*it].prefixes << row.Prefix;
    }
    std::erase_if(countries, [](const Country& c) { return c.prefixes.isEmpty(); });
    // Within one continent some are busier than others, and some are hardly heard at all.
    for (Country& c : countries) c.weight *= 0.05 + dice.unit() * dice.unit();
    // The factor just applied lies between 0.05 and 1.05, with small values the more frequent.
    // Sorting before the cut makes the resize drop the quietest countries.
    std::sort(countries.begin(), countries.end(),
              [](const Country& a, const Country& b) { return a.weight > b.weight; });
    if (countries.size() > size_t(kCountries)) countries.resize(size_t(kCountries));
    return countries;
}

// A call of `country` that the table gives back to it, not yet in `taken`; empty when none was found.
QString callOf(const Country& country, const CountryTable& table, const QSet<QString>& taken, Dice& dice) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The limit ends the search when free calls run out or the table keeps giving them to other
    // countries. The caller has to add the result to `taken`.
    for (int attempt = 0; attempt < 60; ++attempt) {
        QString call = country.prefixes[dice.below(int(country.prefixes.size()))];
        // A prefix such as "DL" gets a digit, giving for instance "DL5AB"; one that ends in a
        // digit goes straight on to the letters.
        if (!call.back().isDigit()) call += QChar(u'0' + dice.below(10));
        // One letter in a sixth of the draws, two in a third, three in half.
        const int letters = std::array{1, 2, 2, 3, 3, 3}[size_t(dice.below(6))];
        for (int i = 0; i < letters; ++i) call += QLatin1Char(kLetters[dice.below(26)]);
        if (taken.contains(call)) continue;
        const std::optional<CountryMatch> match = lookupCountry(table, call);
        if (match && match->country == country.name) return call;
    }
    return QString();
}

// The fixed width lets build() put times in order by comparing them as text.
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

RealisticContest build() {
    RealisticContest contest;
    Dice dice(20260221);
    contest.countries = provisionedTable(contest.dxccTable);
    const CountryTable& table = contest.countries;
    std::vector<Country> countries = workedCountries(table, dice);
    contest.countryCount = int(countries.size());

    // Every country has at least one call; the rest follow the countries' activity.
    double total = 0;
    for (const Country& c : countries) total += c.weight;
    std::vector<int> callsOf;
    int assigned = 0;
    for (const Country& c : countries) {
        // With 300 countries, 6500 calls are shared by weight: a country with a quarter of the
        // total gets 1 + 1625. Rounding down keeps the sum from passing kCalls.
        callsOf.push_back(1 + int((kCalls - int(countries.size())) * c.weight / total));
        assigned += callsOf.back();
    }
    // Rounding lost less than one call per country, so the remainder goes out one each, busiest
    // first.
    for (size_t i = 0; assigned < kCalls; i = (i + 1) % countries.size(), ++assigned) ++callsOf[i];

    // The position matters beyond the name: even ones (160, 40, 15) are logged with "1" as
    // transmitter, odd ones (80, 20, 10) with "2".
    static const char* const kBands[] = {"160", "80", "40", "20", "15", "10"};
    constexpr std::array<int, 6> kBandWeights = {5, 9, 20, 32, 22, 12};
    constexpr std::array<int, 6> kBandsWorked = {45, 27, 14, 8, 4, 2};  // one band .. all six
    static const char* const kPowers[] = {"100", "KW", "500", "400", "1000", "200", "5", "1K", "750", "50"};
    constexpr std::array<int, 10> kPowerWeights = {45, 20, 8, 6, 5, 5, 3, 3, 2, 3};

    QSet<QString> taken;
    std::vector<LogRow> rows;
    for (size_t c = 0; c < countries.size(); ++c) {
        for (int n = 0; n < callsOf[c]; ++n) {
            const QString call = callOf(countries[c], table, taken, dice);
            if (call.isEmpty()) continue;
            taken.insert(call);
            contest.calls << call;
            const QString power = QLatin1String(kPowers[dice.weighted(kPowerWeights)]);
            // A fresh copy for each call, as the bands already drawn are set to zero in it. At
            // most six are drawn from six, so a positive weight is left for every draw.
            std::array<int, 6> bandWeights = kBandWeights;
            const int bands = 1 + dice.weighted(kBandsWorked);
            for (int b = 0; b < bands && rows.size() < size_t(LogArrays::kCapacity); ++b) {
                const int band = dice.weighted(bandWeights);
                bandWeights[size_t(band)] = 0;  // each band once
                // Second 100000 of the 172800, for example, becomes 2026/02/22 03:46:40.
                const int second = dice.below(48 * 3600);
                const int day = 21 + second / 86400;
                const int hour = (second / 3600) % 24, minute = (second / 60) % 60;
                rows.push_back(LogRow{
                    call, "599", power, "599", countries[c].name, QStringLiteral("2026/02/%1").arg(day),
                    twoDigits(hour) + u':' + twoDigits(minute) + u':' + twoDigits(second % 60),
                    QLatin1String(kBands[band]), band % 2 == 0 ? "1" : "2"});
            }
        }
    }
    // Dates and times have fixed width with the largest unit first, so text order is time order.
    // The stable sort keeps rows of the same second as drawn, whatever the library.
    std::stable_sort(rows.begin(), rows.end(), [](const LogRow& a, const LogRow& b) {
        return a.flddate != b.flddate ? a.flddate < b.flddate : a.fldtime < b.fldtime;
    });
    contest.log.rows = std::move(rows);

    // Countries are drawn evenly here, not by weight. `taken` keeps these calls apart from the
    // log's and from each other; a country that yields none is simply drawn again.
    while (contest.newCalls.size() < 200) {
        const QString call = callOf(countries[size_t(dice.below(int(countries.size())))], table, taken, dice);
        if (call.isEmpty()) continue;
        taken.insert(call);
        contest.newCalls << call;
    }
    return contest;
}

}  // namespace

// The first call builds the contest, and calls from other threads wait for it. If build() throws,
// the next call tries again.
const RealisticContest& RealisticContest::get() {
    static const RealisticContest contest = build();
    return contest;
}

void writeLogFile(const QString& path, const LogArrays& log) {
    if (Status s = createEmptyLogFile(path); !s) throw std::runtime_error(s.description().toStdString());
    const QString connection = QStringLiteral("realistic-contest");
    {
        // The block ends the lives of `db` and `insert` before removeDatabase(), which Qt
        // requires: a connection must not be removed while objects still use it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open() || !db.transaction()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery insert(db);
        // No columns are named, so the nine values bound below must follow the column order of
        // tblLog.
        insert.prepare(QStringLiteral("INSERT INTO tblLog VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const LogRow& r : log.rows) {
            for (const QString* value : {&r.calls, &r.rstr, &r.powers, &r.rsts, &r.countryworked, &r.flddate,
                                         &r.fldtime, &r.uband, &r.trn})
                insert.addBindValue(*value);
            if (!insert.exec()) throw std::runtime_error(insert.lastError().text().toStdString());
        }
        insert.finish();
        if (!db.commit()) throw std::runtime_error(db.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
