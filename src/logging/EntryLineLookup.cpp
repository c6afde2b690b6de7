// The country of the call, heading and distance, and the mark of a new multiplier.
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/Bearing.h"
#include "logging/CountryLookup.h"
#include "logging/EntryLine.h"

void EntryLine::lookUpCountry() {
    const QString call = callSign->text();
    if (call.isEmpty()) return;
    const CountryTable& table = app_.countries;
    const std::optional<CountryMatch> match = lookupCountry(table, call);
    const QString found = match ? match->country : QStringLiteral("Not Found");
    // Most keys of a call keep its country; laying the field out again for the same text costs more than
    // the lookup.
    if (country->text() != found) country->setText(found);
    if (match && match->row > 0) {
        showCountry(table.row(match->row));
    } else {
        for (QLabel* label : {continent, bearing, distance}) label->clear();
    }
    // Typing in the country field replaces what the lookup put there.
    country->setSelection(0, 25);
}

void EntryLine::showCountry(const CountryRow& row) {
    continent->setText(row.Continent);
    float latitude = row.Latitude, longitude = row.Longitude;
    HDCalc(latitude, longitude);
}

void EntryLine::HDCalc(float& cntlat, float& cntlong) {
    const StationPreferences& prefs = app_.prefs;
    const Bearing heading = bearingTo(prefs.OwnLatitude, prefs.OwnLongitude, cntlat, cntlong);
    bearing->setText(heading.heading ? headingText(*heading.heading) : QString());
    distance->setText(heading.miles ? milesText(*heading.miles) : QString());
}

void EntryLine::markNewMultiplier() {
    const QString typed = country->text().trimmed();
    const bool newMultiplier = !typed.isEmpty() && isScoringCountry(typed) &&
                               !app_.sharedLog.scores().hasCountry(app_.prefs.CurrentBand, typed);
    newMultiplierMark->setVisible(newMultiplier);
}

void EntryLine::bandChanged() {
    if (!callSign->text().isEmpty()) markNewMultiplier();
}
