// The main window's reports and file exchange: Cabrillo, ADIF, append and restore, the rate graph.
#include <QDir>

#include "app/App.h"
#include "logging/DxccTable.h"
#include "platform/Prompter.h"
#include "platform/TextFiles.h"
#include "shell/AdifWriter.h"
#include "shell/AppendWindow.h"
#include "shell/MainWindow.h"
#include "shell/RateGraphWindow.h"
#include "shell/ReportFiles.h"
#include "shell/SummarySheet.h"

namespace {

// Also serves failures that come before any writing, such as a failed reload or an unreadable
// country table.
void writeFailed(Prompter& prompter, const QString& description) {
    prompter.beep();
    prompter.message(description, ReportFiles::kWriteErrorTitle);
}

// A log that could not be reloaded may be partial: no report is made from it.
void reloadFailed(Prompter& prompter, const Status& reload) {
    writeFailed(prompter, QStringLiteral("The log could not be read from the shared log file, so nothing was "
                                         "written.\r\n\r\n") +
                              reload.description());
}

}  // namespace

// The reload comes first so that the sheet starts from what all stations have logged, not only
// from what this one last read.
void MainWindow::openSummarySheet() {
    if (Status s = Worklist(); !s) {
        reloadFailed(app_.prompter(), s);
        return;
    }
    app_.showModalOnce<SummarySheet>();
}

// Here a failed reload does not stop the window from opening; mnuopen2() has already passed the
// failure on.
void MainWindow::openAppendWindow() {
    Worklist();
    app_.showModalOnce<AppendWindow>();
}

void MainWindow::showRateGraph() {
    app_.showModalOnce<RateGraphWindow>();
}

// Works in the order reload, questions, country table, file name, write. Each failure returns at
// once, and nothing is written before the last step, so an export that stops early leaves the disk
// as it was.
void MainWindow::exportAdif() {
    Prompter& prompter = app_.prompter();
    if (Status s = Worklist(); !s) {
        reloadFailed(prompter, s);
        return;
    }
    AdifSettings settings;
    settings.programTitle = ReportFiles::programTitle(QLatin1String(kCaption));
    settings.stationMode = app_.prefs.StationMode;
    // The answer goes into the settings as returned, with 100 offered as the default; the comment
    // below is handled the same way.
    settings.power = prompter.input(
        QStringLiteral(
            "Please enter the power value that you would like to record.  This is an optional value "
            "that will be included in each QSO record and displayed in Hestan Log's power output "
            "column."),
        QStringLiteral("Please enter your transmitter output power."), QStringLiteral("100"));
    settings.comment = prompter.input(
        QStringLiteral("Please enter a comment that you would like to appear on each QSO record.  This is an "
                       "optional description that will be displayed in Hestan Log's Comments column."),
        QStringLiteral("Please enter a comment."), QStringLiteral("International DX Contest"));

    // Loaded before the file dialog, so that a table that cannot be read ends the export before
    // the operator has picked a name.
    DxccTable dxcc;
    if (Status s = dxcc.load(app_.folders); !s) {
        writeFailed(prompter, s.description());
        return;
    }
    FileDialogRequest request;
    request.filter = QStringLiteral("ADIF Files (*.adi) | *.adi");
    request.initialPath = app_.folders.DataFolder + QStringLiteral("/International DX.adi");
    const std::optional<QString> chosen = prompter.saveFile(request);
    // Cancelling the dialog ends the export without a message.
    if (!chosen) return;
    // An absolute choice passes through unchanged, while a relative one is taken from the work
    // folder: "a.adi" with a work folder of /w becomes /w/a.adi.
    const QString path = QDir(app_.folders.WorkDir).absoluteFilePath(*chosen);
    // Taken after the dialogs, so that the time is that of the writing and not of the moment the
    // questions began.
    settings.exportedAt = app_.clock().now();
    if (Status s = TextFiles::writeBytes(path, adifFile(app_.sharedLog.contacts(), dxcc, settings)); !s) {
        writeFailed(prompter, s.description());
        return;
    }
    // Nothing reloads the log between the write and this count, so the figures describe the same
    // contacts that went into the file.
    const LogArrays& log = app_.sharedLog.contacts();
    prompter.message(
        ReportFiles::writtenText(path) +
            ReportFiles::notValidText(adifContactsNotValid(log), log.LogCount(),
                                      QStringLiteral("no call, a band other than the six contest "
                                                     "bands, or a date or time that is none")),
        ReportFiles::kWrittenTitle);
}
