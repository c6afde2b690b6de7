// Score panel and rates.
#include <QLabel>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/Form1.h"
#include "logging/Rates.h"
#include "logging/StationTime.h"
#include "platform/ClickLabel.h"

// Fills the score panel and the rate labels from the shared log's state in memory; nothing here
// reads the log file. The score is three points a contact times the multipliers, so 10 contacts
// and 4 multipliers show 30 and 120. Labels, band names and band scores are matched by index and
// must keep the same order.
void Form1::Labeldisplay() {
    const BandScores& scores = app_.sharedLog.scores;
    const int contacts = scores.totalContacts();
    const int multipliers = scores.totalMultipliers();
    lblTotCon->setText(QString::number(contacts));
    lblsectogo->setText(QString::number(multipliers));
    lblTotSec->setText(QString::number(3 * contacts));
    lblTotScore->setText(QString::number(qint64(3) * contacts * multipliers));
    const auto labels = bandLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const BandScore& b = scores.bands[i];
        labels[i]->setText(kBands[i] + QStringLiteral(" = ") + QString::number(b.BandQsoCount) +
                           QStringLiteral(" / ") + QString::number(b.BandMultCount));
    }
}

void Form1::TimeStats() {
    const QDateTime now = utcFromLocal(app_.clock().now(), app_.prefs.UtcOffsetHours);
    // Without a result the labels keep the rates they last showed.
    if (const auto rates = countRates(app_.sharedLog.log, now)) {
        lblAQSO60->setText(QString::number(rates->lastHour));
        lblAQSO20->setText(QString::number(rates->last20Scaled));
    }
}

void Form1::Timer1_Timer() {
    TimeStats();
}
