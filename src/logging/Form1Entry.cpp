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

void Form1::wireEntryLine() {}
void Form1::Capital(int&) {}
void Form1::number(int&) {}
void Form1::cmdClear_Click() {}
void Form1::txtCall_Change() {}
void Form1::txtCall_GotFocus() {}
void Form1::txtCall_KeyPress(int&) {}
void Form1::txtCall_LostFocus() {}
void Form1::txtRSTR_GotFocus() {}
void Form1::txtRSTR_KeyPress(int&) {}
void Form1::txtSec_GotFocus() {}
void Form1::txtSec_KeyPress(int&) {}
void Form1::txtRSTS_Change() {}
void Form1::txtRSTS_GotFocus() {}
void Form1::txtRSTS_KeyPress(int&) {}
void Form1::txtCntry_GotFocus() {}
void Form1::txtCntry_KeyPress(int&) {}
