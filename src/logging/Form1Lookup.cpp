// Country lookup, heading and distance.
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/Bearing.h"
#include "logging/CountryLookup.h"
#include "logging/Form1.h"

// Runs at each change of the call. An empty call returns early, so code that clears the country
// and then the call, as checkDuplicate does, does not get "Not Found" written into the emptied
// field.
void Form1::CountryLookup() {
    const QString call = txtCall->text();
    if (call.isEmpty()) return;
    const CountryTable& table = app_.countries;
    const std::optional<CountryMatch> match = lookupCountry(table, call);
    txtCntry->setText(match ? match->country : QStringLiteral("Not Found"));
    // A match can name a country without a table row; then the name stays and continent, heading
    // and distance are blanked.
    if (match && match->row > 0) {
        const CountryRow& row = table.row(match->row);
        Label22->setText(row.Continent);
        float latitude = row.Latitude, longitude = row.Longitude;
        HDCalc(latitude, longitude);
    } else {
        for (QLabel* label : {Label22, Label18, Label19}) label->clear();
    }
    // Typing in the country field replaces what the lookup put there.
    txtCntry->setSelection(0, 25);
}

void Form1::HDCalc(float& cntlat, float& cntlong) {
    const StationPreferences& prefs = app_.prefs;
    const Bearing bearing = bearingTo(prefs.OwnLatitude, prefs.OwnLongitude, cntlat, cntlong);
    // Heading and distance are each blanked when bearingTo gives none.
    Label18->setText(bearing.heading ? headingText(*bearing.heading) : QString());
    Label19->setText(bearing.miles ? milesText(*bearing.miles) : QString());
}
