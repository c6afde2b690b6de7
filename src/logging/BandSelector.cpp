#include "logging/BandSelector.h"

#include <QAction>
#include <QLabel>

#include "app/App.h"
#include "logging/BandOfFrequency.h"
#include "logging/Bands.h"
#include "platform/ClickLabel.h"
#include "platform/ControlTable.h"

namespace {

// The band menu's captions, in kBands order.
constexpr const char* kBandCaptions[] = {"1&60", "&80", "&40", "&20", "1&5", "&10"};

}  // namespace

BandSelector::BandSelector(App& app, QWidget* client, TwipForm& layout) : app_(app) {
    using enum ControlKind;
    placeControls(layout, client,
                  {
                      {bandCaption, "lblBandCaption", Label, 8580, 2000, 420, 270, "Band"},
                      {currentBand, "Label21", Label, 9000, 2000, 480, 270, {}, 9.75},
                  });
    for (size_t i = 0; i < bandActions.size(); ++i) {
        QAction* action = new QAction(QLatin1String(kBandCaptions[i]), client);
        action->setObjectName(QStringLiteral("mnu") + kBands[i]);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { selectBand(int(i)); });
        bandActions[i] = action;
    }
    connect(currentBand, &ClickLabel::clicked, this, [this] { stepBand(); });
}

void BandSelector::selectBand(int index) {
    app_.prefs.CurrentBand = kBands[size_t(index)];
    ApplyBand();
}

void BandSelector::ApplyBand() {
    const QString& band = app_.prefs.CurrentBand;
    currentBand->setText(band);
    // The band stays selected for this run even when it cannot be saved; the operator is told so.
    app_.savePrefOrSay(QStringLiteral("band"));
    const int index = bandIndex(band);
    for (size_t i = 0; i < bandActions.size(); ++i) bandActions[i]->setChecked(int(i) == index);
    Q_EMIT bandApplied(index);
}

void BandSelector::stepBand() {
    const int i = bandIndex(app_.prefs.CurrentBand);
    if (i < 0) return;
    selectBand((i + 1) % int(kBands.size()));
}

void BandSelector::BandFreqConversion(float frequencyValue) {
    // A rig that stays on the current band changes nothing, so a poll does not rewrite the preferences.
    if (const int i = bandOfFrequency(frequencyValue);
        i >= 0 && kBands[size_t(i)].compare(app_.prefs.CurrentBand, Qt::CaseInsensitive) != 0)
        selectBand(i);
    rigFrequency_ = frequencyValue;
}

void BandSelector::ModeSelection(const QString&) {
}
