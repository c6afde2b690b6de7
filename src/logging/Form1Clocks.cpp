// Clocks, operating time and log-on.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/OperatingTime.h"
#include "logging/StationTime.h"
#include "platform/Prompter.h"

namespace {

const QString kTimeOnCaption = QStringLiteral("&Log \"Time On\"");
const QString kTimeOffCaption = QStringLiteral("&Log \"Time Off\"");

}  // namespace

void Form1::ShowTimeTrack() {
    app_.entry.OperatingSecondsNow = app_.prefs.OperatingSeconds;
    lblttrack->setText(operatingTimeText(app_.entry.OperatingSecondsNow));
}

void Form1::wireClocks() {
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(cmdLogOn, &QPushButton::clicked, this, [this] { cmdLogOn_Click(); });
}

void Form1::Timer2_Timer() {
    const QDateTime now = app_.clock().now();
    lblutctime->setText(
        utcFromLocal(now, app_.prefs.UtcOffsetHours).time().toString(QStringLiteral("HH:mm:ss")));
    // The 12-hour clock and its designator go into two labels.
    lblCurTime->setText(now.time().toString(QStringLiteral("h:mm:ss AP")).chopped(3));
    Label16->setText(now.time().toString(QStringLiteral("AP")));

    EntryState& entry = app_.entry;
    if (!entry.LoggedOn) return;
    // Second boundaries crossed, so the count steps with the displayed clock. A clock set back before
    // the Time On moment shows the size of the difference rather than a negative time.
    const qint64 since = now.toSecsSinceEpoch() - entry.TimeOnStamp.toSecsSinceEpoch();
    entry.OperatingSecondsNow = std::fabs(app_.prefs.OperatingSeconds + float(since));
    lblttrack->setText(operatingTimeText(entry.OperatingSecondsNow));
}

void Form1::cmdLogOn_Click() {
    EntryState& entry = app_.entry;
    if (entry.LoggedOn) {
        entry.LoggedOn = false;
        cmdLogOn->setText(kTimeOnCaption);
        app_.prefs.OperatingSeconds = entry.OperatingSecondsNow;
        const QDateTime utc = utcFromLocal(app_.clock().now(), app_.prefs.UtcOffsetHours);
        lblDialog->setText(QStringLiteral("Logged Off at ") +
                           QLocale().toString(utc.date(), QLocale::ShortFormat) + u' ' +
                           utc.time().toString(QStringLiteral("HH:mm:ss")));
        // The total lives only in memory until it is saved; the operator must know when it is not.
        if (Status s = SavePref(); !s)
            app_.prompter().message(
                QStringLiteral("The operating time could not be saved.  ") + s.description(),
                QStringLiteral("Unable to save preferences."));
    } else {
        entry.TimeOnStamp = app_.clock().now();
        entry.LoggedOn = true;
        cmdLogOn->setText(kTimeOffCaption);
        lblDialog->setText(QStringLiteral(" "));
    }
    txtCall->setFocus();
}
