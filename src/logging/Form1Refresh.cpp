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

// Runs the periodic work of the main window on Timer3 and lets the operator change its rate. Each
// tick goes through NetworkCheck, which reloads the log only when the shared log asks for it, and
// a tick counter in the shared log decides when the text backup is written. A new rate takes
// effect on the timer at once and is then stored in the preferences.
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
    SharedLog& shared = app_.sharedLog;
    ++shared.RefreshTicks;
    NetworkCheck();
    // The counter is raised before the test, so counting from 0 the sixteenth tick writes the
    // backup: about 96 seconds apart at 6000 ms, 16 minutes at 60000 ms.
    if (shared.RefreshTicks > 15) {
        shared.RefreshTicks = 0;
        WriteBackupLog();
    }
}

void Form1::NetworkCheck() {
    if (app_.sharedLog.poll(txtCall->text().isEmpty(), app_.keying.CWSending) ==
        SharedLog::Refresh::ReloadNow)
        Worklist();
}

void Form1::WriteBackupLog() {
    // A failed write leaves the earlier file whole; the next sixteenth tick writes it again.
    if (const std::optional<QByteArray> text = app_.sharedLog.backupText())
        TextFiles::writeBytes(app_.folders.workFile(QLatin1String(BackupLog::kFileName)), *text);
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
    // The bounds are exclusive, so 6000 and 60000 themselves pass. A number outside them ends here
    // without a message, and the timer and the stored rate stay as they were.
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
