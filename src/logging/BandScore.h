#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/Status.h"

struct LogArrays;

// The per-band score of the W/VE side: each contact with a country other than the USA and Canada is worth
// 3 points, each country worked on a band is a multiplier on that band.
struct BandScore {
    static constexpr int kCapacity = 2000;
    QStringList BandCountries;  // the multipliers in the order first counted; BandMultCount of them count
    int BandMultCount = 0;
    int BandQsoCount = 0;
    // The counted countries case-folded, so a reload of a full log does not compare every contact
    // against every country of its band; and every spelling met of them, which finds the usual one
    // without folding anything.
    QSet<QString> folded;
    QSet<QString> spellings;
};

// "USA", "Canada" and "Not Found" (any letter case, blanks around them ignored) score nothing.
bool isScoringCountry(const QString& country);

// The six band records, in band order 160 .. 10. Countries are compared and kept without the blanks
// around them.
struct BandScores {
    std::array<BandScore, 6> bands;

    // Counts every row of the log afresh. A 2001st country on one band fails the rebuild, leaving the
    // counts as far as they got.
    Status rebuild(const LogArrays& log);
    // Whether `country` already counts as a multiplier on the band (letter case ignored); false for a
    // band that is none of the six.
    bool hasCountry(const QString& band, const QString& country) const;
    // Adds one scoring contact on `band`, and `country` as a new multiplier when `newMultiplier`.
    // Refuses a 2001st country with a failure and changes nothing then.
    Status addContact(const QString& band, const QString& country, bool newMultiplier);
    // The countries counting on band `index`, in the order counted.
    QStringList countries(int index) const;

    int totalContacts() const;
    int totalMultipliers() const;
};
