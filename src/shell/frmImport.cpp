/*
 * Runs the window that appends the contacts of a chosen file to the shared log. The constructor
 * builds and places the controls at their design size, and Form_Load then fits them to the screen.
 * The path comes from typing or from the Browse dialog, and Append reads the whole file into rows
 * before it hands them to the log with the state of the duplicates box. A failure is reported and
 * the window stays open; a success refreshes the main window.
 */
#include "shell/frmImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"
#include "shell/LogAppend.h"
#include "shell/MainWindow.h"

namespace {

// Returns the widget with its own type, so creating, naming and storing it fit in one statement.
// Ownership stays with the parent given to the widget's constructor.
template <class T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* notice(QWidget* parent, const char* name, const char* text) {
    auto* label = named(new QLabel(QString::fromLatin1(text), parent), name);
    label->setWordWrap(true);
    return label;
}

// The hourglass for as long as the append runs, whichever way it ends.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so each one set must be restored exactly once; tying
    // the pair to an object's lifetime ensures that on an early return too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmImport::frmImport(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7215, 4080) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Append Data or Restore From Backup"));

    Label1 = named(new QLabel(QStringLiteral("Enter path and file to append to your primary file:"), this),
                   "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Command3 = named(new QPushButton(QStringLiteral("Browse"), this), "Command3");
    Check1 = named(new QCheckBox(QStringLiteral("Eliminate Duplicates from imported file"), this), "Check1");
    // Check1_Click listens to clicked, which setChecked does not emit, so ticking the box from
    // code never raises its question.
    Check1->setChecked(true);
    Command2 = named(new QPushButton(QStringLiteral("Append"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Done"), this), "Command1");
    Label2 =
        notice(this, "Label2",
               "This function appends (adds) records to your existing primary data file.  Once initiated, it "
               "can not be undone.");
    Label3 = notice(
        this, "Label3",
        "If you wish to clear your primary data file before proceeding, first exit this form and click "
        "New from the File menu.");
    Label4 = notice(this, "Label4",
                    "Be very careful!  Improper use of this function will render your database unuseable!");
    setForeColor(Label4, VbColors::Red);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the path
    // field would then press one of them. With this off, Enter cannot start an append by accident.
    for (QPushButton* b : {Command3, Command2, Command1}) b->setAutoDefault(false);
    // Each call puts its second widget after its first, so the chain is built from front to back.
    setTabOrder(Text1, Command3);
    setTabOrder(Command3, Check1);
    setTabOrder(Check1, Command2);
    setTabOrder(Command2, Command1);

    using K = ControlKind;
    // Positions are in twips. The wide labels and the buttons both end at 6975 (240 + 6735 and
    // 5760 + 1215), which leaves the same margin of 240 on the right of the 7215 wide form as on
    // the left.
    layout_.place(Label1, K::Label, 240, 240, 6735, 255);
    layout_.place(Text1, K::TextBox, 240, 540, 5295, 315);
    layout_.place(Command3, K::Button, 5760, 510, 1215, 375);
    layout_.place(Check1, K::CheckBox, 240, 1020, 5295, 315);
    layout_.place(Command2, K::Button, 5760, 990, 1215, 375);
    layout_.place(Label2, K::Label, 240, 1560, 6735, 435);
    layout_.place(Label3, K::Label, 240, 2100, 6735, 435);
    layout_.place(Label4, K::Label, 240, 2640, 6735, 435);
    layout_.place(Command1, K::Button, 5760, 3360, 1215, 375);
    layout_.apply();

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmImport::Form_Load() {
    ScreenScaling::CappedSettings settings;
    using K = ControlKind;
    // The kinds placed in the constructor are all in this set; a control of another kind added to
    // the form needs its kind added here to be scaled with the rest.
    settings.kinds = {K::ListBox, K::Button, K::TextBox, K::CheckBox, K::Label};
    settings.top = ScreenScaling::TopPlacement::Quarter;
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    layout_.apply();
}

void frmImport::Command3_Click() {
    FileDialogRequest request;
    request.filter = QStringLiteral("*.DAT; *.MDB|*.DAT; *.MDB");
    request.initialPath = app_.folders.DataFolder + QStringLiteral("/BACKUP");
    const std::optional<QString> path = app_.prompter().openFile(request);
    // When no file is chosen, the path already in the field is kept.
    if (!path) return;
    Text1->setText(*path);
    Command2->setFocus();
}

void frmImport::Check1_Click() {
    // The box has already changed when clicked arrives, so this is the new state: ticking it needs
    // no question, unticking it does.
    if (Check1->isChecked()) return;
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral(
            "Are you sure?  Once imported, duplicates can only be removed manually and will not be "
            "identified by the program."),
        QStringLiteral("Are you sure"), MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) return;
    // Without a Yes the tick is put back, so duplicates are let in only after an explicit
    // confirmation.
    Check1->setFocus();
    Check1->setChecked(true);
}

void frmImport::Command2_Click() {
    // These two are reset before the path is checked, so they change even when the request is then
    // refused.
    app_.sharedLog.RefreshTicks = 0;
    app_.entry.DupeFound = false;
    Prompter& prompter = app_.prompter();
    const QString path = Text1->text().trimmed();
    // This check comes before the file is opened, so a refused request reads and appends nothing.
    if (LogAppend::isSameFile(path, app_.sharedLog.LogFilePath, app_.folders.WorkDir)) {
        prompter.beep();
        prompter.message(QStringLiteral("You can not append the same file onto itself."),
                         QStringLiteral("Invalid Request!"));
        return;
    }

    // The work sits in a lambda so that BusyCursor is destroyed when it returns. The hourglass is
    // therefore gone before a message box below asks for the operator's attention.
    const Status appended = [this, &path] {
        BusyCursor busy;
        std::vector<LogRow> rows;
        // A file named without a folder lies in the work folder, as everywhere in the program.
        Status s = LogAppend::readContacts(QDir(app_.folders.WorkDir).absoluteFilePath(path), rows);
        LogAppend::Outcome outcome;
        // Appending starts only after the whole file has been read successfully, so a read failure
        // leaves the log untouched.
        if (s)
            s = LogAppend::appendContacts(app_.sharedLog.LogConnection, rows, Check1->isChecked(), outcome);
        return s;
    }();
    if (!appended) {
        Command1->setFocus();
        prompter.beep();
        prompter.message(QStringLiteral("Unable to read file."), QStringLiteral("Append Error"));
        return;
    }
    // The main window may not be loaded, in which case there is nothing to refresh.
    if (MainWindow* main = app_.loaded<MainWindow>()) main->Worklist();
    Command1->setFocus();
}

void frmImport::Command1_Click() {
    // Hiding destroys nothing, so the path and the tick are still there if the same window is
    // shown again.
    hide();
}
