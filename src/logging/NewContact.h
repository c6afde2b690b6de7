#pragma once

#include <QDateTime>
#include <QString>

#include "logging/LogArrays.h"
#include "platform/Status.h"

struct BandScores;

// A contact from the entry line, on its way into the shared table and the in-memory log.
struct NewContact {
    QString call, rstr, power, rsts, country;  // as typed
    QString date, time;  // "yyyy/mm/dd", "hh:mm:ss" (or "hh:mm" typed after the contest)
    QString band, transmitter;

    // The row as the table stores it: every value as typed, the country without blanks around it (with
    // them it would count as another country).
    LogRow tableRow() const;
    // The row as the in-memory log keeps it: call and country without surrounding blanks.
    LogRow memoryRow() const;
};

// The UTC date and time of a contact logged now, both from one reading of the local clock, so that a
// contact logged across midnight cannot get one day's date with the next day's time.
struct ContactMoment {
    QString date, time;
};
ContactMoment contactMomentAt(const QDateTime& local, float utcOffsetHours);

// Whether the in-memory log and the band's score have room for the contact; refused before anything is
// stored, so that a contact is never half logged. The failure's description is the operator's message.
Status roomForContact(const LogArrays& log, const BandScores& scores, const QString& band,
                      bool newMultiplier);
