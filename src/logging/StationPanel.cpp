/*
 * Builds the panel's controls, repaints the clocks from a one-second timer and keeps a running
 * total of operating seconds. The saved total in app_.prefs.OperatingSeconds stays fixed while the
 * operator is logged on; each tick adds the seconds since entry.TimeOnStamp and puts the sum in
 * entry.OperatingSecondsNow. Logging off copies that sum back into the preferences, so the next
 * session counts on from it. The constructor leaves the identity, mode and saved time blank or at
 * zero until showIdentity, showMode and showOperatingTime are called.
 */
#include "logging/StationPanel.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "app/App.h"
#include "logging/EntryLine.h"
#include "logging/OperatingTime.h"
#include "logging/StationTime.h"
#include "platform/ControlTable.h"

namespace {

// The ampersand makes L the Alt shortcut in both captions, so the same key logs on and off.
const QString kTimeOnCaption = QStringLiteral("&Log \"Time On\"");
const QString kTimeOffCaption = QStringLiteral("&Log \"Time Off\"");

}  // namespace

StationPanel::StationPanel(App& app, QWidget* client, TwipForm& layout, EntryLine& entryLine)
    : app_(app), entryLine_(entryLine) {
    using enum ControlKind;
    constexpr double kValue = 9.75;
    placeControls(
        layout, client,
        {
            {logOnButton, "cmdLogOn", Button, 6120, 750, 1800, 360, kTimeOnCaption},
            {ownCall, "Label2", Label, 5820, 2000, 1200, 270, {}, kValue},
            {ownStateOrProvince, "Label4", Label, 7080, 2000, 500, 270, {}, kValue},
            {modeCaption, "lblModeCaption", Label, 7620, 2000, 450, 270, "Mode"},
            {mode, "Label30", Label, 8070, 2000, 450, 270, {}, kValue},
            {utcCaption, "lblUtcCaption", Label, 5820, 2300, 450, 270, "UTC"},
            {utcClock, "lblutctime", Label, 6270, 2300, 1000, 270, {}, kValue},
            {localClock, "lblCurTime", Label, 7440, 2300, 1200, 270, {}, kValue},
            {localClockAmPm, "Label16", Label, 8700, 2300, 600, 270, {}, kValue},
            {operatingTimeCaption, "lblTimeOnCaption", Label, 5820, 2600, 1500, 270, "Total Time On:"},
            {operatingTime, "lblttrack", Label, 7380, 2600, 1000, 270, "00:00:00", kValue},
        });

    clockTimer.setObjectName(QStringLiteral("Timer2"));
    connect(&clockTimer, &QTimer::timeout, this, [this] { tickClocks(); });
    connect(logOnButton, &QPushButton::clicked, this, [this] { toggleLogOn(); });
    clockTimer.setInterval(1000);
    clockTimer.start();
}

void StationPanel::showMode() {
    mode->setText(app_.prefs.StationMode);
}

void StationPanel::showIdentity() {
    ownCall->setText(app_.prefs.StationCall);
    ownStateOrProvince->setText(app_.prefs.StationSPC);
}

void StationPanel::showOperatingTime() {
    // toggleLogOn stores this value at log-off, so it must equal the saved total even when no tick
    // has come since Time On.
    app_.entry.OperatingSecondsNow = app_.prefs.OperatingSeconds;
    operatingTime->setText(operatingTimeText(app_.entry.OperatingSecondsNow));
}

void StationPanel::tickClocks() {
    // One reading feeds both clocks and the elapsed time, so they cannot differ by a second within
    // a tick.
    const QDateTime now = app_.clock().now();
    utcClock->setText(
        utcFromLocal(now, app_.prefs.UtcOffsetHours).time().toString(QStringLiteral("HH:mm:ss")));
    // The 12-hour clock and its designator go into two labels.
    localClock->setText(now.time().toString(QStringLiteral("h:mm:ss AP")).chopped(3));
    localClockAmPm->setText(now.time().toString(QStringLiteral("AP")));

    EntryState& entry = app_.entry;
    if (!entry.LoggedOn) return;
    // Second boundaries crossed, so the count steps with the displayed clock. A clock set back before
    // the Time On moment shows the size of the difference rather than a negative time.
    const qint64 since = now.toSecsSinceEpoch() - entry.TimeOnStamp.toSecsSinceEpoch();
    // With 3600 saved and 10 seconds since Time On this gives 3610. With 100 saved and the clock
    // 130 seconds behind the stamp, the sum of -30 becomes 30.
    entry.OperatingSecondsNow = std::fabs(app_.prefs.OperatingSeconds + float(since));
    operatingTime->setText(operatingTimeText(entry.OperatingSecondsNow));
}

void StationPanel::toggleLogOn() {
    EntryState& entry = app_.entry;
    if (entry.LoggedOn) {
        entry.LoggedOn = false;
        logOnButton->setText(kTimeOnCaption);
        // This is the sum from the last tick, not a fresh reading, so the saved total is the one
        // on display.
        app_.prefs.OperatingSeconds = entry.OperatingSecondsNow;
        const QDateTime utc = utcFromLocal(app_.clock().now(), app_.prefs.UtcOffsetHours);
        entryLine_.showStatus(QStringLiteral("Logged Off at ") +
                              QLocale().toString(utc.date(), QLocale::ShortFormat) + u' ' +
                              utc.time().toString(QStringLiteral("HH:mm:ss")));
        // The total lives only in memory until it is saved; the operator must know when it is not.
        app_.savePrefOrSay(QStringLiteral("operating time"));
    } else {
        // tickClocks measures from this stamp whenever LoggedOn is true, so the two are set
        // together.
        entry.TimeOnStamp = app_.clock().now();
        entry.LoggedOn = true;
        logOnButton->setText(kTimeOffCaption);
        entryLine_.showStatus(QStringLiteral(" "));
    }
    entryLine_.focusCall();
}
