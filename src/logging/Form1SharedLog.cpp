// The shared log: reload, the continue question, the new log and the archive.
#include <QListWidget>
#include <QPushButton>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/LogArchive.h"
#include "platform/Prompter.h"

// Loads the shared log into the window and handles the choices that replace or copy it. A reload
// fills the per-band country lists only after it succeeds, so a failed one leaves the earlier
// lists in view. Worklist adds the recent contacts, rates and score to that reload, and the
// continue question and the new log both end in it. Archiving works on the log file's path and
// does not reload.
Status Form1::mnuopen2() {
    SharedLog& shared = app_.sharedLog;
    const Status s = shared.reload();
    if (s) {
        const auto lists = bandLists();
        for (size_t i = 0; i < lists.size(); ++i) {
            lists[i]->clear();
            lists[i]->addItems(shared.scores.countries(int(i)));
        }
        return s;
    }
    // A message still open from an earlier failed reload is not stacked over; the next tick tries again.
    if (!shared.reloadMessageOpen) {
        // The flag is up only while the message is open, because the refresh timer can tick
        // meanwhile and come back here.
        shared.reloadMessageOpen = true;
        app_.prompter().message(QStringLiteral("Error opening file."), QStringLiteral("File Error"));
        shared.reloadMessageOpen = false;
    }
    return s;
}

// The panels are redrawn even when the reload failed, from whatever the shared log then holds; the
// caller gets the reload's status.
Status Form1::Worklist() {
    const Status s = mnuopen2();
    FillRecentList();
    TimeStats();
    Labeldisplay();
    return s;
}

void Form1::mnuOpen_Click() {
    mnuopen2();
}

void Form1::AskContinueLog() {
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral(
            "Do you want to continue an existing contest? (Yes opens your existing log, No erases any "
            "existing log and starts a new log.)"),
        QStringLiteral("Open existing log?"), MsgButtons::YesNo, MsgIcon::Question);
    // Every answer other than Yes goes to NewLog, which asks for a typed confirmation before it
    // erases anything.
    if (answer == MsgAnswer::Yes)
        Worklist();
    else
        NewLog();
    cmdEdit->hide();
    cmdDelete->hide();
}

void Form1::NewLog() {
    const QString answer = app_.prompter().input(
        QStringLiteral(
            "Are you sure that you want to start a new log file?  This function will ERASE the existing "
            "log file!\r\n\r\nTo verify that you want to start a new log file, please type: YES"),
        QStringLiteral("WARNING - Your existing log file will be ERASED!"), QString());
    // Case does not matter, so "yes" is accepted, but the text is not trimmed. With any other
    // answer the log stays and is simply loaded by the Worklist call below.
    if (answer.toUpper() == QLatin1String("YES")) {
        // The operating time is reset only once the contacts are really gone.
        if (Status s = app_.sharedLog.LogConnection.DeleteAllContacts(); !s) {
            app_.prompter().message(QStringLiteral("The log could not be erased.  ") + s.description(),
                                    QStringLiteral("Unable to start a new log."));
        } else {
            // Both copies of the operating time are cleared: closeDown stores the running one over
            // the preference, so an old value left here would return at exit.
            app_.entry.OperatingSecondsNow = 0;
            app_.prefs.OperatingSeconds = 0;
            app_.sharedLog.log.clear();
            if (Status p = SavePref(); !p)
                app_.prompter().message(
                    QStringLiteral("The operating time could not be saved.  ") + p.description(),
                    QStringLiteral("Unable to save preferences."));
        }
    }
    ShowTimeTrack();
    Worklist();
}

void Form1::mnuNew_Click() {
    NewLog();
    TimeStats();
}

void Form1::mnuArchive_Click() {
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
    Timer3.stop();
    FileDialogRequest request;
    request.filter = QStringLiteral("Log Files (*.mdb) | *.mdb");
    // The suggested name is the station call followed directly by the local date, year first, so
    // that archives of one call sort by date.
    request.initialPath =
        app_.folders.DataFolder + QStringLiteral("/BACKUP/") + CallForFileName(app_.prefs.StationCall) +
        app_.clock().now().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".mdb");
    request.confirmOverwrite = true;
    if (const std::optional<QString> target = prompter.saveFile(request)) {
        if (Status s = archiveLogFile(app_.sharedLog.LogFilePath, *target); !s)
            prompter.message(s.description(), QStringLiteral("Error Archiving Log"));
    }
    // Reached after a finished, failed or cancelled archive alike; without it the periodic refresh
    // and text backup would stay off.
    Timer3.start();
}
