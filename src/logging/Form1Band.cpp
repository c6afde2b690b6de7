// Band selection.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/BandOfFrequency.h"
#include "logging/Bands.h"
#include "logging/Form1.h"
#include "platform/ClickLabel.h"
#include "platform/Prompter.h"
#include "platform/VbColor.h"

namespace {

// The menu handler of each band, in kBands order: every road to a band goes through one of them.
using BandHandler = void (Form1::*)();
constexpr std::array<BandHandler, 6> kBandHandlers = {&Form1::mnu160_Click, &Form1::mnu80_Click,
                                                      &Form1::mnu40_Click,  &Form1::mnu20_Click,
                                                      &Form1::mnu15_Click,  &Form1::mnu10_Click};

}  // namespace

void Form1::ApplyBand() {
    const QString& band = app_.prefs.CurrentBand;
    Label21->setText(band);
    // The band stays selected for this run even when it cannot be saved; the operator is told so.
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
    RefreshBandMap();
    if (!txtCall->text().isEmpty()) txtCntry_Change();
}

void Form1::wireBandSelection() {
    const auto items = bandItems();
    const auto labels = bandLabels();
    for (size_t i = 0; i < kBandHandlers.size(); ++i) {
        const BandHandler handler = kBandHandlers[i];
        connect(items[i], &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        connect(labels[i], &ClickLabel::clicked, this, [this, handler] { (this->*handler)(); });
    }
    connect(Label21, &ClickLabel::clicked, this, [this] { Label21_Click(); });
}

void Form1::mnu160_Click() {
    app_.prefs.CurrentBand = kBands[0];
    ApplyBand();
}

void Form1::mnu80_Click() {
    app_.prefs.CurrentBand = kBands[1];
    ApplyBand();
}

void Form1::mnu40_Click() {
    app_.prefs.CurrentBand = kBands[2];
    ApplyBand();
}

void Form1::mnu20_Click() {
    app_.prefs.CurrentBand = kBands[3];
    ApplyBand();
}

void Form1::mnu15_Click() {
    app_.prefs.CurrentBand = kBands[4];
    ApplyBand();
}

void Form1::mnu10_Click() {
    app_.prefs.CurrentBand = kBands[5];
    ApplyBand();
}

void Form1::Label21_Click() {
    const int i = bandIndex(app_.prefs.CurrentBand);
    if (i < 0) return;
    (this->*kBandHandlers[(size_t(i) + 1) % kBandHandlers.size()])();
}

void Form1::BandFreqConversion(float frequencyValue) {
    // A rig that stays on the current band changes nothing, so a poll does not rewrite the preferences.
    if (const int i = bandOfFrequency(frequencyValue);
        i >= 0 && kBands[size_t(i)].compare(app_.prefs.CurrentBand, Qt::CaseInsensitive) != 0)
        (this->*kBandHandlers[size_t(i)])();
    RigFrequency = frequencyValue;
}

// The station's mode is set in the station dialog only; the rig's mode is ignored.
void Form1::ModeSelection(const QString&) {
}
