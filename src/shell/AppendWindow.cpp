/*
 * Builds the append window on a fixed form and adds the contacts of a chosen file to the shared
 * log. The path may be typed or come from browse(); append() reads it from the text box, so both
 * ways meet there. The file is read into a local list before the shared log is touched, and a
 * failure of either step becomes the text of one message. Whether duplicates are left out is taken
 * from the box at the moment of appending. The constructor lays the form out at its design size,
 * and Form_Load() then fits it to the screen.
 */
#include "shell/AppendWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"
#include "shell/LogAppend.h"
#include "shell/MainWindow.h"

namespace {

// The hourglass for as long as the append runs, whichever way it ends.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so this push needs exactly the one pop in the
    // destructor; a second restore would take away somebody else's cursor.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

AppendWindow::AppendWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7215, 4080) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Append Data or Restore From Backup"));

    using enum ControlKind;
    // This call fills the member pointers, so code that touches a control has to follow it. The
    // numbers are left, top, width and height on the 7215 by 4080 form: the buttons end at 5760 +
    // 1215 = 6975, flush with the labels at 240 + 6735.
    placeControls(
        layout_, this,
        {
            {fileCaption, "Label1", Label, 240, 240, 6735, 255,
             "Enter path and file to append to your primary file:"},
            {filePath, "Text1", TextBox, 240, 540, 5295, 315},
            {browseButton, "Command3", Button, 5760, 510, 1215, 375, "Browse"},
            {eliminateDuplicatesBox, "Check1", CheckBox, 240, 1020, 5295, 315,
             "Eliminate Duplicates from imported file"},
            {appendButton, "Command2", Button, 5760, 990, 1215, 375, "Append"},
            {doneButton, "Command1", Button, 5760, 3360, 1215, 375, "Done"},
            {appendNote, "Label2", Label, 240, 1560, 6735, 435,
             "This function appends (adds) records to your existing primary data file.  Once initiated, it "
             "can "
             "not be undone."},
            {clearNote, "Label3", Label, 240, 2100, 6735, 435,
             "If you wish to clear your primary data file before proceeding, first exit this form and click "
             "New "
             "from the File menu."},
            {warning, "Label4", Label, 240, 2640, 6735, 435,
             "Be very careful!  Improper use of this function will render your database unuseable!"},
        });
    eliminateDuplicatesBox->setChecked(true);
    for (QLabel* note : {appendNote, clearNote, warning}) note->setWordWrap(true);
    setForeColor(warning, VbColors::Red);
    // In a QDialog a push button is auto-default, so Enter in the path box would press one; with
    // that switched off, Enter there starts nothing.
    for (QPushButton* button : {browseButton, appendButton, doneButton}) button->setAutoDefault(false);
    setTabOrder(filePath, browseButton);
    setTabOrder(browseButton, eliminateDuplicatesBox);
    setTabOrder(eliminateDuplicatesBox, appendButton);
    setTabOrder(appendButton, doneButton);
    layout_.apply();

    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    // clicked is not emitted by setChecked(), so putting the tick back by code does not ask the
    // question again.
    connect(eliminateDuplicatesBox, &QCheckBox::clicked, this, [this] { confirmKeepingDuplicates(); });
    connect(appendButton, &QPushButton::clicked, this, [this] { append(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { hide(); });
}

void AppendWindow::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using K = ControlKind;
    settings.kinds = {K::ListBox, K::Button, K::TextBox, K::CheckBox, K::Label};
    settings.top = ScreenScaling::TopPlacement::Quarter;
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    // The scaling is handed the layout's stored geometry, not the widgets, so apply() has to
    // follow to move them.
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}

void AppendWindow::browse() {
    FileDialogRequest request;
    request.filter = QStringLiteral("*.DAT; *.MDB|*.DAT; *.MDB");
    request.initialPath = app_.folders.DataFolder + QStringLiteral("/BACKUP");
    const std::optional<QString> path = app_.prompter().openFile(request);
    if (!path) return;
    filePath->setText(*path);
    appendButton->setFocus();
}

void AppendWindow::confirmKeepingDuplicates() {
    if (eliminateDuplicatesBox->isChecked()) return;
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral(
            "Are you sure?  Once imported, duplicates can only be removed manually and will not be "
            "identified by the program."),
        QStringLiteral("Are you sure"), MsgButtons::YesNo);
    // Any answer but Yes falls through and puts the tick back.
    if (answer == MsgAnswer::Yes) return;
    eliminateDuplicatesBox->setFocus();
    eliminateDuplicatesBox->setChecked(true);
}

void AppendWindow::append() {
    app_.sharedLog.restartBackupCount();
    app_.entry.DupeFound = false;
    Prompter& prompter = app_.prompter();
    const QString path = filePath->text().trimmed();
    if (LogAppend::isSameFile(path, app_.sharedLog.LogFilePath(), app_.folders.WorkDir)) {
        prompter.beep();
        prompter.message(QStringLiteral("You can not append the same file onto itself."),
                         QStringLiteral("Invalid Request!"));
        return;
    }

    // What went wrong, for the message; empty when the append went through.
    const QString failure = [this, &path]() -> QString {
        // Lives only inside the lambda, so the hourglass is gone before a message box opens below.
        BusyCursor busy;
        std::vector<LogRow> rows;
        // A file named without a folder lies in the work folder, as everywhere in the program.
        if (Status s = LogAppend::readContacts(QDir(app_.folders.WorkDir).absoluteFilePath(path), rows); !s)
            return QStringLiteral("Unable to read file.\r\n\r\n") + s.description();
        LogAppend::Outcome outcome;
        if (Status s = app_.sharedLog.changeTable([&](LogDatabase& log) {
                return LogAppend::appendContacts(log, rows, eliminateDuplicatesBox->isChecked(), outcome);
            });
            !s)
            return QStringLiteral("Nothing was appended.\r\n\r\n") + s.description();
        return QString();
    }();
    if (!failure.isEmpty()) {
        // With the focus on Done, a space pressed after the message closes the window instead of
        // starting the append again.
        doneButton->setFocus();
        prompter.beep();
        prompter.message(failure, QStringLiteral("Append Error"));
        return;
    }
    if (MainWindow* main = app_.loaded<MainWindow>()) main->Worklist();
    doneButton->setFocus();
}
