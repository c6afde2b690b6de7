#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>

class App;
class ClickLabel;
class QLabel;
class QListWidget;
class QWidget;
class TwipForm;

// The main window's score panel: totals and QSO rates, and for each band its count of contacts and
// countries above the list of countries worked there. A click on a band's count selects that band.
class ScorePanel : public QObject {
    Q_OBJECT
public:
    ScorePanel(App& app, QWidget* client, TwipForm& layout);

    // The totals and the per-band counts.
    void Labeldisplay();
    // The rates of the last 60 and 20 minutes.
    void TimeStats();
    // The countries counted on every band, or on band `index` of kBands.
    void showBandCountries();
    void showBandCountries(int index);
    // The current band's count in dark red, the others in dark blue; -1 marks none.
    void markCurrentBand(int index);
    // The lists reach down to the caption between their two rows.
    void SizeBandLists();
    // The total score as shown, the claimed score of the Cabrillo file.
    QString claimedScore() const;

    QLabel* title;
    QLabel *totalContactsCaption, *totalContacts;
    QLabel *totalMultipliersCaption, *totalMultipliers;
    QLabel *totalPointsCaption, *totalPoints;
    QLabel *totalScoreCaption, *totalScore;
    QLabel *lastHourRateCaption, *lastHourRate;
    QLabel *last20MinutesRateCaption, *last20MinutesRate;
    std::array<ClickLabel*, 6> bandCounts;      // "20 = 12 / 5", in kBands order
    std::array<QListWidget*, 6> bandCountries;  // the countries counted on each band
    QLabel* bandListsCaption;                   // "#Contacts / #Countries", between the two rows of bands
    QTimer rateTimer;

Q_SIGNALS:
    void bandCountClicked(int index);

private:
    App& app_;
    TwipForm& layout_;
    std::array<QStringList, 6> shownCountries_;  // what each band's list holds
};
