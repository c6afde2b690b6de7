// Shared-log refresh and text backup.
#include <QAction>
#include <QLineEdit>
#include <cmath>

#include "app/App.h"
#include "logging/BackupLog.h"
#include "logging/Form1.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/TextFiles.h"

namespace {

const QString kRefreshPrompt = QStringLiteral(
    "How often do you want the program to check the log to update the contact list and score statistics?  "
    "This does not effect dupe checking.  Dupe checking is always done in real time.  Use 60000 for slower "
    "PC's (less than 300 MHz)\r\n\r\n"
    "Please enter a value in milliseconds from 6000 (six seconds) to 60000 (one minute).");

}  // namespace

void Form1::wireRefresh() {
    connect(&Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    connect(mnuRefresh, &QAction::triggered, this, [this] { mnuRefresh_Click(); });
}

void Form1::Timer3_Timer() {
    SharedLogState& shared = app_.sharedLog;
    ++shared.RefreshTicks;
    NetworkCheck();
    if (shared.RefreshTicks > 15) {
        shared.RefreshTicks = 0;
        WriteBackupLog();
    }
}

void Form1::NetworkCheck() {
    SharedLogState& shared = app_.sharedLog;
    // While a message about the log is still open, ticks leave the log alone instead of stacking more.
    if (app_.keying.CWSending != 0 || shared.reloadMessageOpen) return;
    double polled = 0;
    if (!shared.LogConnection.CountLogRows(polled)) {
        Worklist();
        return;
    }
    shared.PolledRowCount = polled;
    if (polled != shared.KnownRowCount) {
        shared.NetworkChangePending = 1;
        shared.KnownRowCount = polled;
    }
    // A failed reload left the in-memory log empty or partial while the count may look unchanged: it is
    // loaded again like a change, or a station that logs alone would never see its log again.
    if (shared.lastReloadFailed) shared.NetworkChangePending = 1;
    // An entry being typed is never disturbed; the call field's focus or a later tick loads the change.
    if (txtCall->text().isEmpty() && shared.NetworkChangePending != 0) Worklist();
}

void Form1::WriteBackupLog() {
    // After a failed reload the in-memory log may be empty or partial; the earlier backup is worth more.
    if (app_.sharedLog.lastReloadFailed) return;
    // A failed write leaves the earlier file whole; the next sixteenth tick writes it again.
    TextFiles::writeBytes(app_.folders.workFile(QLatin1String(BackupLog::kFileName)),
                          BackupLog::bytes(app_.log));
}

void Form1::mnuRefresh_Click() {
    Prompter& prompter = app_.prompter();
    StationPreferences& prefs = app_.prefs;
    const QString answer = prompter.input(kRefreshPrompt, QStringLiteral("Refresh Rate Settings"),
                                          QString::number(Timer3.interval()));
    const std::optional<double> ms = toNumber(answer);
    if (!ms) {
        prompter.beep();
        prompter.message(QStringLiteral("Invalid value."), QStringLiteral("Invalid Value."));
        return;
    }
    if (!(*ms > 5999 && *ms < 60001)) return;
    Timer3.setInterval(int(std::lround(*ms)));
    prefs.RefreshInterval = float(*ms);
    if (SavePref()) return;

    // The answer could not be stored: the refresh falls back to one minute, which is saved if it can be.
    Timer3.setInterval(60000);
    prefs.RefreshInterval = 60000;
    if (Status s = SavePref(); !s)
        prompter.message(QStringLiteral("The refresh rate could not be saved.  ") + s.description(),
                         QStringLiteral("Unable to save preferences."));
}
