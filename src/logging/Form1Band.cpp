// Band selection.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/Form1.h"
#include "platform/ClickLabel.h"
#include "platform/Prompter.h"
#include "platform/VbColor.h"

void Form1::ApplyBand() {
    const QString& band = app_.prefs.CurrentBand;
    Label21->setText(band);
    if (Status s = SavePref(); !s)
        app_.prompter().message(QStringLiteral("The band could not be saved.  ") + s.description(),
                                QStringLiteral("Unable to save preferences."));
    const auto items = bandItems();
    const auto labels = bandLabels();
    for (QAction* item : items) item->setChecked(false);
    for (ClickLabel* label : labels) setBackColor(label, VbColors::DarkBlue);
    if (const int i = bandIndex(band); i >= 0) {
        items[size_t(i)]->setChecked(true);
        setBackColor(labels[size_t(i)], VbColors::DarkRed);
    }
    if (Command2->text().compare(QLatin1String("Current Band"), Qt::CaseInsensitive) == 0) FillRecentList();
    if (!txtCall->text().isEmpty()) txtCntry_Change();
}

void Form1::wireBandSelection() {}
void Form1::mnu160_Click() {}
void Form1::mnu80_Click() {}
void Form1::mnu40_Click() {}
void Form1::mnu20_Click() {}
void Form1::mnu15_Click() {}
void Form1::mnu10_Click() {}
void Form1::Label21_Click() {}
void Form1::BandFreqConversion(float) {}
void Form1::ModeSelection(const QString&) {}
