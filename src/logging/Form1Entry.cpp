// The entry line.
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/BandScore.h"
#include "logging/Form1.h"

void Form1::txtCntry_Change() {
    const QString country = txtCntry->text();
    const bool newMultiplier = !country.isEmpty() && isScoringCountry(country) &&
                               !app_.scores.hasCountry(app_.prefs.CurrentBand, country);
    Label3->setVisible(newMultiplier);
}
