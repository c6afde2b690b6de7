#include "logging/ScorePanel.h"

#include <QLabel>
#include <QListWidget>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/Rates.h"
#include "logging/StationTime.h"
#include "platform/ClickLabel.h"
#include "platform/ControlTable.h"
#include "platform/VbColor.h"

ScorePanel::ScorePanel(App& app, QWidget* client, TwipForm& layout) : app_(app), layout_(layout) {
    using enum ControlKind;
    constexpr double kLeft = 5820, kValueLeft = 8280, kCaptionWidth = 2400, kValueWidth = 1200, kRow = 240;
    constexpr double kValue = 9.75;
    placeControls(
        layout, client,
        {
            {title, "lblScoreCaption", Label, kLeft, 2900, 3660, kRow, "Score Statistics"},
            {totalContactsCaption, "lblTotConCaption", Label, kLeft, 3140, kCaptionWidth, kRow,
             "Total Contacts ............"},
            {totalContacts, "lblTotCon", Label, kValueLeft, 3140, kValueWidth, kRow, "0", kValue},
            {totalMultipliersCaption, "lblsectogoCaption", Label, kLeft, 3380, kCaptionWidth, kRow,
             "Total Multipliers ..........."},
            {totalMultipliers, "lblsectogo", Label, kValueLeft, 3380, kValueWidth, kRow, "0", kValue},
            {totalPointsCaption, "lblTotSecCaption", Label, kLeft, 3620, kCaptionWidth, kRow,
             "Total QSO Points ........"},
            {totalPoints, "lblTotSec", Label, kValueLeft, 3620, kValueWidth, kRow, "0", kValue},
            {totalScoreCaption, "lblTotScoreCaption", Label, kLeft, 3860, kCaptionWidth, kRow,
             "Total Score.................."},
            {totalScore, "lblTotScore", Label, kValueLeft, 3860, kValueWidth, kRow, "0", kValue},
            {lastHourRateCaption, "lblAQSO60Caption", Label, kLeft, 4100, kCaptionWidth, kRow,
             "QSOs / Hr (last 60 min)"},
            {lastHourRate, "lblAQSO60", Label, kValueLeft, 4100, kValueWidth, kRow, "0", kValue},
            {last20MinutesRateCaption, "lblAQSO20Caption", Label, kLeft, 4340, kCaptionWidth, kRow,
             "QSOs / Hr (last 20 min)"},
            {last20MinutesRate, "lblAQSO20", Label, kValueLeft, 4340, kValueWidth, kRow, "0", kValue},
        });
    // Two rows of three bands: each band's count above its list of countries.
    constexpr const char* kCountNames[] = {"lbl160", "lbl80", "lbl40", "lbl20", "lbl15", "lbl10"};
    constexpr const char* kListNames[] = {"List1", "List2", "List3", "List4", "List5", "List6"};
    for (size_t i = 0; i < bandCounts.size(); ++i) {
        const double left = kLeft + double(i % 3) * 1230;
        const double top = i < 3 ? 4620 : 5880;
        placeControls(layout, client,
                      {
                          {bandCounts[i], kCountNames[i], Label, left, top, 1200, kRow},
                          {bandCountries[i], kListNames[i], ListBox, left, top + kRow, 1200, 780},
                      });
        setBackColor(bandCounts[i], VbColors::DarkBlue);
        setForeColor(bandCounts[i], VbColors::White);
        bandCountries[i]->setSortingEnabled(true);
        connect(bandCounts[i], &ClickLabel::clicked, this, [this, i] { Q_EMIT bandCountClicked(int(i)); });
    }
    placeControls(layout, client,
                  {{bandListsCaption, "Label10", Label, kLeft, 5640, 3660, kRow, "#Contacts / #Countries"}});
    bandListsCaption->setAlignment(Qt::AlignCenter);

    rateTimer.setObjectName(QStringLiteral("Timer1"));
    connect(&rateTimer, &QTimer::timeout, this, [this] { TimeStats(); });
    rateTimer.setInterval(60000);
    rateTimer.start();
}

void ScorePanel::Labeldisplay() {
    const BandScores& scores = app_.sharedLog.scores;
    const int contacts = scores.totalContacts();
    const int multipliers = scores.totalMultipliers();
    totalContacts->setText(QString::number(contacts));
    totalMultipliers->setText(QString::number(multipliers));
    totalPoints->setText(QString::number(3 * contacts));
    totalScore->setText(QString::number(qint64(3) * contacts * multipliers));
    for (size_t i = 0; i < bandCounts.size(); ++i) {
        const BandScore& b = scores.bands[i];
        bandCounts[i]->setText(kBands[i] + QStringLiteral(" = ") + QString::number(b.BandQsoCount) +
                               QStringLiteral(" / ") + QString::number(b.BandMultCount));
    }
}

void ScorePanel::TimeStats() {
    const QDateTime now = utcFromLocal(app_.clock().now(), app_.prefs.UtcOffsetHours);
    if (const auto rates = countRates(app_.sharedLog.log, now)) {
        lastHourRate->setText(QString::number(rates->lastHour));
        last20MinutesRate->setText(QString::number(rates->last20Scaled));
    }
}

void ScorePanel::showBandCountries() {
    for (size_t i = 0; i < bandCountries.size(); ++i) showBandCountries(int(i));
}

void ScorePanel::showBandCountries(int index) {
    QListWidget* list = bandCountries[size_t(index)];
    list->clear();
    list->addItems(app_.sharedLog.scores.countries(index));
}

void ScorePanel::markCurrentBand(int index) {
    for (size_t i = 0; i < bandCounts.size(); ++i)
        setBackColor(bandCounts[i], int(i) == index ? VbColors::DarkRed : VbColors::DarkBlue);
}

void ScorePanel::SizeBandLists() {
    const double height = layout_.geometryOf(bandListsCaption).Top - layout_.geometryOf(bandCountries[0]).Top;
    for (QListWidget* list : bandCountries) layout_.geometryOf(list).Height = height;
    layout_.apply();
}

QString ScorePanel::claimedScore() const {
    return totalScore->text();
}
