// The shared log as the main window shows it: reload, refresh and backup, a new log, the archive.
#include <chrono>
#include <cmath>

#include "app/App.h"
#include "app/StationDevices.h"
#include "keying/CwKeying.h"
#include "logging/BackupLog.h"
#include "logging/LogArchive.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/TextFiles.h"
#include "shell/MainWindow.h"

namespace {

const QString kRefreshPrompt = QStringLiteral(
    "How often do you want the program to check the log to update the contact list and score statistics?  "
    "This does not effect dupe checking.  Dupe checking is always done in real time.  Use 60000 for slower "
    "PC's (less than 300 MHz)\r\n\r\n"
    "Please enter a value in milliseconds from 6000 (six seconds) to 60000 (one minute).");

}  // namespace

Status MainWindow::mnuopen2() {
    const Status s = app_.sharedLog.reload();
    if (s)
        scorePanel_.showBandCountries();
    else
        app_.sharedLog.tellReloadFailure(app_.prompter());
    return s;
}

Status MainWindow::Worklist() {
    const Status s = mnuopen2();
    showLog();
    return s;
}

void MainWindow::askContinueLog() {
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral(
            "Do you want to continue an existing contest? (Yes opens your existing log, No erases any "
            "existing log and starts a new log.)"),
        QStringLiteral("Open existing log?"), MsgButtons::YesNo, MsgIcon::Question);
    if (answer == MsgAnswer::Yes)
        Worklist();
    else
        NewLog();
    contactList_.hideEditButtons();
}

void MainWindow::NewLog() {
    const QString answer = app_.prompter().input(
        QStringLiteral(
            "Are you sure that you want to start a new log file?  This function will ERASE the existing "
            "log file!\r\n\r\nTo verify that you want to start a new log file, please type: YES"),
        QStringLiteral("WARNING - Your existing log file will be ERASED!"), QString());
    if (answer.toUpper() == QLatin1String("YES")) {
        // The operating time is reset only once the contacts are really gone.
        if (Status s = app_.sharedLog.eraseAll(); !s) {
            app_.prompter().message(QStringLiteral("The log could not be erased.  ") + s.description(),
                                    QStringLiteral("Unable to start a new log."));
        } else {
            app_.entry.OperatingSecondsNow = 0;
            app_.prefs.OperatingSeconds = 0;
            app_.savePrefOrSay(QStringLiteral("operating time"));
        }
    }
    stationPanel_.showOperatingTime();
    Worklist();
}

void MainWindow::startNewLog() {
    NewLog();
    scorePanel_.TimeStats();
}

void MainWindow::archiveLog() {
    Prompter& prompter = app_.prompter();
    prompter.message(
        QStringLiteral(
            "This function is designed to create a permanent copy of your currently open log file "
            "following the contest.  It can only be run if this is the only PC connected to the log "
            "file.  If others are also connected, you will receive a 'Permission Denied' error.\r\n\r\n"
            "This program also creates a backup of your log file automatically every 15 minutes during "
            "the contest.\r\n\r\nTo open your log file at a later date, click File > Combine or "
            "Restore from Backup."),
        QStringLiteral("Archive Information"));
    // The copy is read on a connection of its own, so the shared one stays open; the refresh only waits.
    refreshTimer.stop();
    FileDialogRequest request;
    request.filter = QStringLiteral("Log Files (*.mdb) | *.mdb");
    request.initialPath =
        app_.folders.DataFolder + QStringLiteral("/BACKUP/") + CallForFileName(app_.prefs.StationCall) +
        app_.clock().now().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".mdb");
    request.confirmOverwrite = true;
    if (const std::optional<QString> target = prompter.saveFile(request)) {
        if (Status s = archiveLogFile(app_.sharedLog.LogFilePath(), *target); !s)
            prompter.message(s.description(), QStringLiteral("Error Archiving Log"));
    }
    refreshTimer.start();
}

void MainWindow::refreshTick() {
    SharedLog& shared = app_.sharedLog;
    shared.countRefreshTick();
    // The heartbeat goes on while CW is sent, as the backup does: the other stations must not take this
    // one for ended.
    shared.heartbeat(std::chrono::milliseconds(refreshTimer.interval()));
    // A question would take the keys of a call being typed.
    if (entryLine_.call().isEmpty()) shared.askAboutSilentStations(app_.prompter());
    NetworkCheck();
    if (shared.takeBackupTurn()) WriteBackupLog();
    shared.tellWriteRefusal(app_.prompter());
}

void MainWindow::NetworkCheck() {
    const bool cwSending = app_.devices().cwKeying().CWSending();
    if (app_.sharedLog.poll(entryLine_.call().isEmpty(), cwSending) == SharedLog::Refresh::ReloadNow)
        Worklist();
}

void MainWindow::WriteBackupLog() {
    const std::optional<QByteArray> text = app_.sharedLog.backupText();
    if (!text) return;
    // A failed write leaves the earlier file whole and the next sixteenth tick tries again; meanwhile the
    // operator knows that the backup is not current.
    if (Status s = TextFiles::writeBytes(app_.folders.workFile(QLatin1String(BackupLog::kFileName)), *text);
        !s)
        entryLine_.showAlarm(QStringLiteral("The text backup is not current.  ") + s.description());
}

void MainWindow::askRefreshRate() {
    Prompter& prompter = app_.prompter();
    StationPreferences& prefs = app_.prefs;
    const QString answer = prompter.input(kRefreshPrompt, QStringLiteral("Refresh Rate Settings"),
                                          QString::number(refreshTimer.interval()));
    const std::optional<double> ms = toNumber(answer);
    if (!ms) {
        prompter.beep();
        prompter.message(QStringLiteral("Invalid value."), QStringLiteral("Invalid Value."));
        return;
    }
    if (!(*ms > 5999 && *ms < 60001)) return;
    refreshTimer.setInterval(int(std::lround(*ms)));
    prefs.RefreshInterval = float(*ms);
    if (app_.SavePref()) return;

    // The answer could not be stored: the refresh falls back to one minute, which is saved if it can be.
    refreshTimer.setInterval(60000);
    prefs.RefreshInterval = 60000;
    app_.savePrefOrSay(QStringLiteral("refresh rate"));
}
