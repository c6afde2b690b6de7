/*
 * Builds the score panel and fills it from the shared log. The constructor places the widgets and
 * starts the timer that refreshes the rates each minute; the totals, band counts and country lists
 * change only when their methods are called. One index from 0 to 5 ties together a band's label,
 * its list, its entry in kBands and its score, so these must keep the same order.
 */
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
    placeControls(layout, client,
                  {{title, "lblScoreCaption", Label, kLeft, 2900, 3660, kRow, "Score Statistics"}});
    // One row for each total and rate: its caption, then its value.
    struct Row {
        // Pointers to members let one loop place all the pairs: this->*row.caption is the panel's
        // own member, not a copy of it.
        QLabel* ScorePanel::*caption;
        const char* captionName;
        QLabel* ScorePanel::*value;
        const char* valueName;
        const char* text;
    };
    const Row rows[] = {
        {&ScorePanel::totalContactsCaption, "lblTotConCaption", &ScorePanel::totalContacts, "lblTotCon",
         "Total Contacts ............"},
        {&ScorePanel::totalMultipliersCaption, "lblsectogoCaption", &ScorePanel::totalMultipliers,
         "lblsectogo", "Total Multipliers ..........."},
        {&ScorePanel::totalPointsCaption, "lblTotSecCaption", &ScorePanel::totalPoints, "lblTotSec",
         "Total QSO Points ........"},
        {&ScorePanel::totalScoreCaption, "lblTotScoreCaption", &ScorePanel::totalScore, "lblTotScore",
         "Total Score.................."},
        {&ScorePanel::lastHourRateCaption, "lblAQSO60Caption", &ScorePanel::lastHourRate, "lblAQSO60",
         "QSOs / Hr (last 60 min)"},
        {&ScorePanel::last20MinutesRateCaption, "lblAQSO20Caption", &ScorePanel::last20MinutesRate,
         "lblAQSO20", "QSOs / Hr (last 20 min)"},
    };
    // Six rows of 240 end at 4580, just above the first row of bands at 4620.
    double top = 3140;
    for (const Row& row : rows) {
        placeControls(
            layout, client,
            {
                {this->*row.caption, row.captionName, Label, kLeft, top, kCaptionWidth, kRow, row.text},
                {this->*row.value, row.valueName, Label, kValueLeft, top, kValueWidth, kRow, "0", kValue},
            });
        top += kRow;
    }
    // Two rows of three bands: each band's count above its list of countries.
    constexpr const char* kCountNames[] = {"lbl160", "lbl80", "lbl40", "lbl20", "lbl15", "lbl10"};
    constexpr const char* kListNames[] = {"List1", "List2", "List3", "List4", "List5", "List6"};
    for (size_t i = 0; i < bandCounts.size(); ++i) {
        // Band 4, for example, falls in the second column of the lower row: left 5820 + 1230 =
        // 7050, top 5880.
        const double left = kLeft + double(i % 3) * 1230;
        const double top = i < 3 ? 4620 : 5880;
        placeControls(layout, client,
                      {
                          {bandCounts[i], kCountNames[i], Label, left, top, 1200, kRow},
                          {bandCountries[i], kListNames[i], ListBox, left, top + kRow, 1200, 780},
                      });
        setBackColor(bandCounts[i], VbColors::DarkBlue);
        setForeColor(bandCounts[i], VbColors::White);
        // The list sorts what is added to it, so its order may differ from that of the strings
        // kept in shownCountries_.
        bandCountries[i]->setSortingEnabled(true);
        // The index is captured by value, so each label reports its own band after the loop has
        // ended.
        connect(bandCounts[i], &ClickLabel::clicked, this, [this, i] { Q_EMIT bandCountClicked(int(i)); });
    }
    placeControls(layout, client,
                  {{bandListsCaption, "Label10", Label, kLeft, 5640, 3660, kRow, "#Contacts / #Countries"}});
    bandListsCaption->setAlignment(Qt::AlignCenter);

    rateTimer.setObjectName(QStringLiteral("Timer1"));
    connect(&rateTimer, &QTimer::timeout, this, [this] { TimeStats(); });
    // The first tick comes after a full minute; until then the rates show "0" unless TimeStats()
    // is called earlier.
    rateTimer.setInterval(60000);
    rateTimer.start();
}

void ScorePanel::Labeldisplay() {
    const BandScores& scores = app_.sharedLog.scores();
    const int contacts = scores.totalContacts();
    const int multipliers = scores.totalMultipliers();
    totalContacts->setText(QString::number(contacts));
    totalMultipliers->setText(QString::number(multipliers));
    totalPoints->setText(QString::number(3 * contacts));
    // Beginning with a 64-bit 3 makes the whole product 64-bit, so it cannot overflow an int. With
    // 120 contacts and 25 multipliers it is 9000.
    totalScore->setText(QString::number(qint64(3) * contacts * multipliers));
    for (size_t i = 0; i < bandCounts.size(); ++i) {
        const BandScore& b = scores.bands[i];
        bandCounts[i]->setText(kBands[i] + QStringLiteral(" = ") + QString::number(b.BandQsoCount) +
                               QStringLiteral(" / ") + QString::number(b.BandMultCount));
    }
}

void ScorePanel::TimeStats() {
    // The rows' times are UTC, so the station's local clock is converted before ages are taken.
    const QDateTime now = utcFromLocal(app_.clock().now(), app_.prefs.UtcOffsetHours);
    const Rates rates = countRates(app_.sharedLog.contacts(), now);
    lastHourRate->setText(QString::number(rates.lastHour));
    last20MinutesRate->setText(QString::number(rates.last20Scaled));
}

void ScorePanel::showBandCountries() {
    for (size_t i = 0; i < bandCountries.size(); ++i) showBandCountries(int(i));
}

void ScorePanel::showBandCountries(int index) {
    // The index goes straight into the arrays, so it must be a real band; the -1 that
    // markCurrentBand() accepts is not allowed here.
    QStringList countries = app_.sharedLog.scores().countries(index);
    // Every reload shows the lists afresh; most find them as they were.
    QStringList& shown = shownCountries_[size_t(index)];
    // Leaving an unchanged list alone keeps its selection, which clear() would drop.
    if (countries == shown) return;
    QListWidget* list = bandCountries[size_t(index)];
    list->clear();
    list->addItems(countries);
    // Moved only after addItems() has used the strings.
    shown = std::move(countries);
}

void ScorePanel::markCurrentBand(int index) {
    for (size_t i = 0; i < bandCounts.size(); ++i)
        setBackColor(bandCounts[i], int(i) == index ? VbColors::DarkRed : VbColors::DarkBlue);
}

void ScorePanel::SizeBandLists() {
    // With the constructor's positions this is 5640 - 4860 = 780. The lower lists get the same
    // height, and apply() runs once, after all six are set.
    const double height = layout_.geometryOf(bandListsCaption).Top - layout_.geometryOf(bandCountries[0]).Top;
    for (QListWidget* list : bandCountries) layout_.geometryOf(list).Height = height;
    layout_.apply();
}

QString ScorePanel::claimedScore() const {
    // This is the score as of the last Labeldisplay(), and "0" before the first one.
    return totalScore->text();
}
