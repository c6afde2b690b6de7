// The main window's start-up, the station setup and the orderly close.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeyerWindow.h"
#include "keying/CwStringsPanel.h"
#include "keying/VoiceKeyerWindow.h"
#include "keying/VoicePromptsWindow.h"
#include "keying/WinKeyWindow.h"
#include "logging/StationDialog.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/SequentialFile.h"
#include "rig/RigWindow.h"
#include "shell/HelpPage.h"
#include "shell/MainWindow.h"
#include "spots/SpectrumMap.h"
#include "spots/SpottingWindow.h"

namespace {

const QString kCountryFileError = QStringLiteral(
    "Error reading country file (arrlpre2.txt).  Using notepad, open this file and check to make sure that "
    "there "
    "are quotes around each field and that they are separated by commas.");

// The refresh interval the timer runs with: a stored value outside the accepted range (a hand-edited or
// damaged preference file) would make the timer fire without pause, so it falls back to one minute.
int refreshIntervalMs(float stored) {
    // The test is written as a negation so that a NaN, for which both comparisons are false, also
    // gives one minute. So 5999 gives 60000, while 15000.6 is kept and rounded to 15001.
    if (!(stored >= 6000 && stored <= 60000)) return 60000;
    return int(std::lround(stored));
}

}  // namespace

// Runs the start-up in a fixed order and returns at the first failure, leaving the later steps
// undone. The devices come last, so they start only once the preferences, the country table, the
// station setup and the log question are behind.
void MainWindow::Form_Load() {
    StationPreferences& prefs = app_.prefs;
    Prompter& prompter = app_.prompter();

    // First region: window, lists and the station preferences.
    entryLine_.newMultiplierMark->hide();
    app_.entry.TimeOnStamp = app_.clock().now();
    ScreenScaling::ScaleFormToFullScreen(layout_.form(), layout_.screen());
    scorePanel_.SizeBandLists();
    entryLine_.showStatus(QStringLiteral("Select a band from the menu bar and click Log \"Time On\" below!"));

    // The form has its screen size only after ScaleFormToFullScreen(), so the ratio cannot be
    // taken earlier. Both lists take their columns from it, and the layout is then applied again.
    const double widthRatio = layout_.form().Width / kGridWidth;
    contactList_.addColumns(widthRatio);
    spotArea_.addColumns(widthRatio);
    layout_.apply();

    entryLine_.clearBearing();
    app_.entry.PartialDupeOn = true;

    // The steps below read these preferences, so they must be loaded first. CheckUTCOffset() may
    // also save them, which before the load would store values that never came from the file.
    if (Status s =
            readStationPreferences(app_.folders.workFile(QLatin1String(kStationPreferencesFile)), prefs);
        !s) {
        prompter.beep();
        prompter.message(QStringLiteral("Error loading default data."),
                         QStringLiteral("Error opening default data."));
        return;
    }
    CheckUTCOffset();
    sizeOptions_.TaskbarResize();
    refreshTimer.setInterval(refreshIntervalMs(prefs.RefreshInterval));
    if (prefs.FormSizePercent < 100) sizeOptions_.FormSizeScale();
    contactList_.fitFontToColumns();
    stationPanel_.showMode();
    bandSelector_.ApplyBand();

    // Second region: country table, station setup and log, keyer settings, rig.
    if (Status s = app_.countries.load(app_.folders); !s) {
        prompter.beep();
        prompter.message(kCountryFileError, QStringLiteral("Error opening country list file."));
        return;
    }
    // A failure here means that the preferences could not be saved. The setup has by then
    // restarted the refresh and loaded the log, but the log question and the devices are skipped.
    if (Status s = runStationSetup(); !s) {
        prompter.message(QStringLiteral("The start-up could not be completed.  ") + s.description(),
                         QStringLiteral("Start-up Error"));
        return;
    }
    // runStationSetup() also returns ok when the program ended while its dialog was open, so
    // success alone does not mean that the start-up may go on.
    if (app_.ended()) return;
    askContinueLog();
    // The program may have been closed while the question was open (the session ending): no device
    // starts after the close.
    if (app_.ended()) return;
    stationPanel_.showOperatingTime();
    app_.devices().startUp();
}

Status MainWindow::runStationSetup() {
    // The refresh stops and the log closes before the dialog opens, so that no tick polls the log
    // in the meantime. Both come back after the values are saved.
    refreshTimer.stop();
    app_.sharedLog.close();

    StationDialog& dialog = app_.reach<StationDialog>();
    connect(&dialog, &StationDialog::helpRequested, this, [this] { app_.showModalOnce<HelpPage>(); });
    app_.showModal(dialog);
    // After an end of the program the dialog's fields are not read, nothing is saved and the timer
    // stays stopped.
    if (app_.ended()) return Status::ok();

    StationPreferences& prefs = app_.prefs;
    prefs.StationCall = dialog.callSign->text();
    prefs.StationSPC = dialog.stateOrProvince->text();
    // Text that does not read as a number counts as 0, here and for the two coordinates below.
    prefs.UtcOffsetHours = float(toNumber(dialog.utcOffset->text()).value_or(0));
    prefs.StationCountry = dialog.country->text();
    prefs.StationContinent = dialog.continent->text();
    prefs.OwnLongitude = float(toNumber(dialog.longitude->text()).value_or(0));
    prefs.OwnLatitude = float(toNumber(dialog.latitude->text()).value_or(0));
    prefs.TransmitterNumber = dialog.transmitter->text();
    prefs.StationMode = dialog.phoneOption->isChecked() ? QStringLiteral("PH") : QStringLiteral("CW");
    prefs.LogFilePath = app_.sharedLog.LogFilePath();

    // CW reports have three digits, such as 599, and phone reports two, such as 59.
    entryLine_.setReportLength(prefs.StationMode == QLatin1String("CW") ? 3 : 2);
    stationPanel_.showMode();
    stationPanel_.showIdentity();
    // Every field has been read by now; the dialog reference must not be used after this.
    app_.unload<StationDialog>();

    // The result is held back until the end: the new values already apply in memory, so the
    // refresh and the log resume even if the save failed.
    const Status saved = app_.SavePref();
    refreshTimer.start();
    Worklist();
    return saved;
}

void MainWindow::CheckUTCOffset() {
    StationPreferences& prefs = app_.prefs;
    const float kept = prefs.UtcOffsetHours;
    const QDateTime utc = app_.clock().utcNow();
    const QDateTime local = app_.clock().now();
    // Both readings as plain wall-clock values, so their difference is the zone's offset.
    const QDateTime utcWall(utc.date(), utc.time(), Qt::UTC);
    // The offset is UTC minus local time: 07:00 local at 12:00 UTC is 18000 seconds, 300 minutes,
    // 5 hours. Rounding to whole minutes absorbs the moment between the two clock readings.
    const double minutes = std::round(local.secsTo(utcWall) / 60.0);
    // Rounded to hundredths of an hour, which keeps quarter-hour zones exact: 345 minutes become
    // 5.75.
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
    const std::optional<double> offset = toNumber(answer);
    // An answer that is no number keeps the offset; the operator may also enter a number other
    // than the recommended one.
    if (!offset) return;
    prefs.UtcOffsetHours = float(*offset);
    // Puts the old offset back when the save fails, so that the session does not run on a value
    // the file lacks.
    if (!app_.SavePref()) prefs.UtcOffsetHours = kept;
}

void MainWindow::Form_Unload() {
    // The devices are shut down before the windows that belong to them are unloaded.
    app_.devices().shutDown();
    app_.unload<VoiceKeyerWindow>();
    app_.unload<CwKeyerWindow>();
    app_.unload<VoicePromptsWindow>();
    app_.unload<RigWindow>();
    app_.unload<SpottingWindow>();
    app_.unload<SpectrumMap>();
    app_.unload<CwStringsPanel>();
    app_.unload<WinKeyWindow>();
}

void MainWindow::closeDown() {
    if (closedDown_) return;
    // Set before the unloading, so that a second call arriving while the windows go returns at
    // once.
    closedDown_ = true;
    Form_Unload();
    EntryState& entry = app_.entry;
    if (entry.LoggedOn) {
        // Only a logged-on station has its running time copied to the preferences; otherwise the
        // stored time stays as it is.
        app_.prefs.OperatingSeconds = entry.OperatingSecondsNow;
        app_.savePrefOrSay(QStringLiteral("operating time"));
        entry.LoggedOn = false;
    }
}
