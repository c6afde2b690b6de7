// The station setup and the start-up check of the UTC offset.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/frmStationID.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/SequentialFile.h"

// Holds the station setup and the check of the UTC offset, both of which write into the shared
// preferences and save them. The setup stops the refresh timer and closes the log connection
// before its dialog opens, then copies the fields over and restarts the timer. Its closing
// Worklist call reloads the log. If the program ends during the dialog, it returns success with
// nothing copied and the timer still stopped.
Status Form1::mnuSetup_Click() {
    SharedLog& shared = app_.sharedLog;
    Timer3.stop();
    shared.LogConnection.close();

    frmStationID& dialog = app_.reach<frmStationID>();
    app_.showModal(dialog);
    if (app_.ended()) return Status::ok();

    StationPreferences& prefs = app_.prefs;
    prefs.StationCall = dialog.Text1->text();
    prefs.StationSPC = dialog.Text5->text();
    // Text that is not a number counts as 0, here and for the longitude and latitude.
    prefs.UtcOffsetHours = float(toNumber(dialog.Text6->text()).value_or(0));
    prefs.StationCountry = dialog.Text2->text();
    prefs.StationContinent = dialog.Text3->text();
    prefs.OwnLongitude = float(toNumber(dialog.Text4->text()).value_or(0));
    prefs.OwnLatitude = float(toNumber(dialog.Text7->text()).value_or(0));
    prefs.TransmitterNumber = dialog.Text8->text();
    prefs.StationMode = dialog.Option1->isChecked() ? QStringLiteral("PH") : QStringLiteral("CW");
    prefs.LogFilePath = shared.LogFilePath;

    // A CW report has three digits, such as 599, and a phone report two, such as 59.
    const int reportLength = prefs.StationMode == QLatin1String("CW") ? 3 : 2;
    txtRSTR->setMaxLength(reportLength);
    txtRSTS->setMaxLength(reportLength);
    Label30->setText(prefs.StationMode);
    Label2->setText(prefs.StationCall);
    Label4->setText(prefs.StationSPC);
    // Must come after the last read of the dialog's fields.
    app_.unload<frmStationID>();

    // The result is held back so that a failed save still restarts the timer and reloads the log
    // before the caller hears of it.
    const Status saved = SavePref();
    Timer3.start();
    Worklist();
    return saved;
}

void Form1::CheckUTCOffset() {
    StationPreferences& prefs = app_.prefs;
    const float kept = prefs.UtcOffsetHours;
    const QDateTime utc = app_.clock().utcNow();
    const QDateTime local = app_.clock().now();
    // Both readings as plain wall-clock values, so their difference is the zone's offset.
    const QDateTime utcWall(utc.date(), utc.time(), Qt::UTC);
    // Rounding to whole minutes absorbs the instant between the two clock readings. The next line
    // turns minutes into hours with two decimals: 345 minutes give 5.75. The value is positive
    // where UTC is ahead of local time.
    const double minutes = std::round(local.secsTo(utcWall) / 60.0);
    const float recommended = float(std::nearbyint(minutes / 60.0 * 100) / 100);
    if (recommended == prefs.UtcOffsetHours) return;

    const QString prompt =
        QStringLiteral(
            "Would you like to adjust the UTC offset in this program for your local time setting?") +
        QStringLiteral("\r\n\r\nCurrent System Time: ") + utc.toString(QStringLiteral("hh:mm")) +
        QStringLiteral("\r\n\r\nCurrent Local Time: ") + local.toString(QStringLiteral("hh:mm")) +
        QStringLiteral("\r\n\r\nRecommended Offset Setting: ") + shortestText(recommended) +
        QStringLiteral("\r\n\r\nCurrent Offset Setting: ") + shortestText(prefs.UtcOffsetHours) +
        QStringLiteral(
            "\r\n\r\nPlease click OK to accept the recommended change or Cancel to keep the current "
            "setting.");
    const QString answer = app_.prompter().input(
        prompt, QStringLiteral("Update the Local Time / UTC Offset?"), shortestText(recommended));
    // The number in the answer is used, which may differ from the recommended one; an answer that
    // is no number changes nothing.
    const std::optional<double> offset = toNumber(answer);
    if (!offset) return;
    prefs.UtcOffsetHours = float(*offset);
    // A failed save puts the earlier offset back, so the running program does not use one that was
    // not stored.
    if (!SavePref()) prefs.UtcOffsetHours = kept;
}
