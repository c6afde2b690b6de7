#include "provision/CountryFiles.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "logging/CountryTable.h"
#include "platform/SequentialFile.h"

namespace {

struct Entity {
    QString primaryPrefix;
    QString country;
    QString continent;
    int dxcc = 0;
    int cqZone = 0;
    int ituZone = 0;
    double latitude = 0;
    double longitude = 0;  // positive west in cty.csv and in our table alike
    QStringList prefixes;
};

struct PrefixRow {
    QString key;  // the prefix upper-cased: the table's order ignores letter case
    QString prefix;
    const Entity* entity;
};

// Fields after the country name: DXCC, continent, CQ zone, ITU zone, latitude, longitude, UTC offset and
// the prefix list.
constexpr qsizetype kFieldsAfterCountry = 8;

// cty.csv has no quoting, so a country name holding a comma spans several fields; the others are
// counted from the line's two ends.
std::optional<Entity> parseLine(const QString& line) {
    const QStringList f = line.split(u',');
    if (f.size() < 2 + kFieldsAfterCountry) return std::nullopt;
    const qsizetype t = f.size() - kFieldsAfterCountry;

    bool valid = true;
    auto field = [&](qsizetype i) { return f[i].trimmed(); };
    auto whole = [&](qsizetype i) {
        bool ok = false;
        const int v = field(i).toInt(&ok);
        valid = valid && ok;
        return v;
    };
    auto real = [&](qsizetype i) {
        bool ok = false;
        const double v = field(i).toDouble(&ok);
        valid = valid && ok && std::isfinite(v);  // "nan" parses, but the table's reader refuses it
        return v;
    };

    Entity e;
    e.primaryPrefix = field(0);
    e.country = f.mid(1, t - 1).join(u',').trimmed();
    e.dxcc = whole(t);
    e.continent = field(t + 1);
    e.cqZone = whole(t + 2);
    e.ituZone = whole(t + 3);
    e.latitude = real(t + 4);
    e.longitude = real(t + 5);
    QString list = field(t + 7);
    // The ";" marks a line that was not cut short.
    if (!valid || !list.endsWith(u';')) return std::nullopt;
    if (e.primaryPrefix.isEmpty() || e.country.isEmpty() || e.continent.isEmpty()) return std::nullopt;
    list.chop(1);
    e.prefixes = list.simplified().split(u' ', Qt::SkipEmptyParts);
    return e;
}

// Zone, position, continent and UTC-offset overrides follow the prefix itself.
QString withoutOverrides(const QString& prefix) {
    qsizetype end = prefix.size();
    for (QChar opener : {u'(', u'[', u'<', u'{', u'~'}) {
        const qsizetype at = prefix.indexOf(opener);
        if (at >= 0) end = std::min(end, at);
    }
    return prefix.left(end).trimmed();
}

}  // namespace

Status convertCtyCsv(const QString& csv, CountryFiles& files) {
    std::vector<Entity> entities;
    for (const QString& line : csv.split(u'\n')) {
        std::optional<Entity> e = parseLine(line);
        // A "*" entity counts only in other contests; its calls belong to another entity here.
        if (!e || e->primaryPrefix.startsWith(u'*')) continue;
        if (e->country == u"United States") e->country = QStringLiteral("USA");
        entities.push_back(std::move(*e));
    }
    if (entities.empty()) return Status::failed(QStringLiteral("The country file holds no usable entity."));
    if (entities.size() > size_t(kDxccTableCapacity))
        return Status::failed(
            QStringLiteral("The country file lists %1 entities; ADIFCnt.txt takes at most %2.")
                .arg(entities.size())
                .arg(kDxccTableCapacity));

    std::vector<PrefixRow> rows;
    for (const Entity& e : entities) {
        QSet<QString> seen;
        for (const QString& listed : e.prefixes) {
            if (listed.startsWith(u'=')) continue;  // a single call, not a prefix
            const QString prefix = withoutOverrides(listed);
            const QString key = prefix.toUpper();
            if (prefix.isEmpty() || seen.contains(key)) continue;
            seen.insert(key);
            rows.push_back({key, prefix, &e});
        }
    }
    if (rows.size() > size_t(CountryTable::kCapacity))
        return Status::failed(
            QStringLiteral("The country file gives %1 prefixes; arrlpre2.txt takes at most %2.")
                .arg(rows.size())
                .arg(CountryTable::kCapacity));
    // The lookups scan only the run of rows sharing the call's first character.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PrefixRow& a, const PrefixRow& b) { return a.key < b.key; });

    SequentialWriter table;
    for (const PrefixRow& row : rows) {
        const Entity& e = *row.entity;
        table.text(row.prefix)
            .text(e.country)
            .text(e.continent)
            .number(e.longitude)
            .number(e.latitude)
            .number(e.dxcc)
            .number(e.cqZone)
            .number(e.ituZone)
            .endLine();
    }
    SequentialWriter dxcc;
    for (const Entity& e : entities) dxcc.text(e.country).number(e.dxcc).endLine();

    files.countryTable = table.bytes();
    files.dxccTable = dxcc.bytes();
    return Status::ok();
}
