/*
 * Keeps contact and multiplier counts for the six bands. rebuild() recounts them from the log, and
 * addContact() adds one more contact to the same records, with hasCountry() there to tell whether
 * its country is new. A country is looked up by exact spelling first, which needs no folding, then
 * by its trimmed, case-folded name.
 */
#include "logging/BandScore.h"

#include "logging/Bands.h"
#include "logging/LogArrays.h"

namespace {

// Blanks around a country are no part of it: "Germany " typed or stored elsewhere is Germany.
bool contains(const BandScore& b, const QString& country) {
    return b.spellings.contains(country) || b.folded.contains(country.trimmed().toCaseFolded());
}

void appendCountry(BandScore& b, const QString& country) {
    const QString name = country.trimmed();
    // rebuild() resets the count but keeps the list, so old entries are overwritten before the
    // list grows; BandMultCount, not the list's size, says how many are valid.
    if (b.BandMultCount < b.BandCountries.size())
        b.BandCountries[b.BandMultCount] = name;
    else
        b.BandCountries.append(name);
    ++b.BandMultCount;
    b.folded.insert(name.toCaseFolded());
    b.spellings.insert(country);
}

Status tooManyCountries() {
    return Status::failed(QStringLiteral("Subscript out of range"));
}

}  // namespace

bool isScoringCountry(const QString& country) {
    QStringView name(country);
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace())) name = name.trimmed();
    return name.compare(QLatin1String("USA"), Qt::CaseInsensitive) != 0 &&
           name.compare(QLatin1String("Canada"), Qt::CaseInsensitive) != 0 &&
           name.compare(QLatin1String("Not Found"), Qt::CaseInsensitive) != 0;
}

Status BandScores::rebuild(const LogArrays& log) {
    for (BandScore& b : bands) {
        b.BandMultCount = b.BandQsoCount = 0;
        b.folded.clear();
        b.spellings.clear();
    }
    for (const LogRow& row : log.rows) {
        if (!isScoringCountry(row.countryworked)) continue;
        const int index = bandIndex(row.uband);
        if (index < 0) continue;
        BandScore& b = bands[size_t(index)];
        ++b.BandQsoCount;
        // With "Germany" counted, a first row "germany " is not found here, matches by folded name
        // below and adds its spelling; the next such row stops here. Neither raises BandMultCount.
        if (b.spellings.contains(row.countryworked)) continue;
        if (contains(b, row.countryworked)) {
            b.spellings.insert(row.countryworked);
            continue;
        }
        if (b.BandMultCount >= BandScore::kCapacity) return tooManyCountries();
        appendCountry(b, row.countryworked);
    }
    return Status::ok();
}

bool BandScores::hasCountry(const QString& band, const QString& country) const {
    const int index = bandIndex(band);
    return index >= 0 && contains(bands[size_t(index)], country);
}

// Takes the caller's word for both arguments: the country must be a scoring one, and
// `newMultiplier` must be false for a country already counted, or it would be listed twice.
Status BandScores::addContact(const QString& band, const QString& country, bool newMultiplier) {
    const int index = bandIndex(band);
    if (index < 0) return Status::ok();
    BandScore& b = bands[size_t(index)];
    // Tested before either count moves, which is what keeps a refusal free of changes.
    if (newMultiplier && b.BandMultCount >= BandScore::kCapacity) return tooManyCountries();
    ++b.BandQsoCount;
    if (newMultiplier) appendCountry(b, country);
    return Status::ok();
}

// `index` must lie from 0 to 5. Entries past BandMultCount are left over from before a rebuild and
// are cut off.
QStringList BandScores::countries(int index) const {
    const BandScore& b = bands[size_t(index)];
    return b.BandCountries.mid(0, b.BandMultCount);
}

int BandScores::totalContacts() const {
    int n = 0;
    for (const BandScore& b : bands) n += b.BandQsoCount;
    return n;
}

int BandScores::totalMultipliers() const {
    int n = 0;
    for (const BandScore& b : bands) n += b.BandMultCount;
    return n;
}
