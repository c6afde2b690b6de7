/*
 * Gathers what the operator says about a contest entry and writes it, with the in-memory log, as a
 * Cabrillo file. The constructor lays out the widgets and sets the defaults before it connects the
 * handlers; Form_Load then fills the address boxes from the per-user settings. Writing is one
 * chain in Command4_Click: the log's state is tested, the entry built and checked, a path asked
 * for, the file written, and only then are the address facts stored. Loading and storing both walk
 * kAddressFacts, so a box takes part in them only through its row there.
 */
#include "shell/Form2.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

#include "app/App.h"
#include "platform/KeyAdapter.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/TextFiles.h"
#include "platform/UserSettings.h"
#include "shell/CabrilloWriter.h"
#include "shell/MainWindow.h"
#include "shell/ReportFiles.h"

namespace {

// Hands back the widget it was given with its concrete type, so creating and naming one fit in a
// single expression.
template <class T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The address facts: the box, its per-user settings value and its shared preference key.
struct AddressFact {
    // A pointer to member, not to a widget, so the table can be a constant that exists before any
    // sheet does; this->*fact.box picks the box of the sheet at hand.
    QLineEdit* Form2::*box;
    const char* setting;
    const char* sharedKey;
};
// In the order they are saved; the last one writes the shared document.
constexpr AddressFact kAddressFacts[] = {
    {&Form2::Text5, "UserAddressName", "OWN_ADDRESS_NAME"},
    {&Form2::Text6, "UserAddressLine1", "OWN_ADDRESS_Line1"},
    {&Form2::Text7, "UserAddressLine2", "OWN_ADDRESS_Line2"},
    {&Form2::Text8, "UserEMail", "OWN_EMAIL"},
    {&Form2::Text1, "UserARRLSection", "OWN_ARRL_SECTION"},
    {&Form2::Text10, "UserClubName", "OWN_CLUB_NAME"},
};

}  // namespace

Form2::Form2(App& app) : QDialog(nullptr), app_(app), layout_(*this, 9240, 7080) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Summary Sheet Information"));
    using K = ControlKind;
    auto label = [this](const char* name, const char* text, double l, double t, double w) {
        auto* lbl = named(new QLabel(QString::fromLatin1(text), this), name);
        layout_.place(lbl, K::Label, l, t, w, 255);
        return lbl;
    };
    auto box = [this](const char* name, double l, double t, double w) {
        auto* edit = named(new QLineEdit(this), name);
        layout_.place(edit, K::TextBox, l, t, w, 315);
        return edit;
    };
    auto frame = [this](const char* name, const char* caption, double l, double t, double w, double h) {
        auto* f = named(new QGroupBox(QString::fromLatin1(caption), this), name);
        layout_.place(f, K::Frame, l, t, w, h);
        return f;
    };
    // The button's parent is the frame, because Qt makes radio buttons exclusive among siblings:
    // each frame is then an independent choice. The position counts from the frame's corner, so
    // Option8 at 180, 660 in Frame2 at 6840, 720 lies at 7020, 1380 on the sheet.
    auto option = [this](QGroupBox* f, const char* name, const char* caption, double l, double t, double w) {
        auto* o = named(new QRadioButton(QString::fromLatin1(caption), f), name);
        layout_.place(o, K::Option, l, t, w, 255);
        return o;
    };

    Label1 = label("Label1", "Your ARRL/RAC Section:", 240, 285, 2535);
    Text1 = box("Text1", 2880, 240, 1215);

    Frame3 = frame("Frame3", "Operator:", 240, 720, 2160, 1335);
    Option5 = option(Frame3, "Option5", "Single", 180, 330, 1860);
    Option6 = option(Frame3, "Option6", "Single Assisted", 180, 660, 1860);
    Option7 = option(Frame3, "Option7", "Multiple", 180, 990, 1860);
    Frame1 = frame("Frame1", "Number of Transmitters (if multioperator)", 2520, 720, 4200, 1335);
    Option1 = option(Frame1, "Option1", "One", 180, 330, 2295);
    Option2 = option(Frame1, "Option2", "Two", 180, 660, 2295);
    Option3 = option(Frame1, "Option3", "Multiple", 180, 990, 2295);
    Frame2 = frame("Frame2", "Band:", 6840, 720, 2160, 1335);
    Option4 = option(Frame2, "Option4", "All", 180, 330, 1095);
    Option8 = option(Frame2, "Option8", "Single", 180, 660, 1095);
    // Built by hand because the label and box helpers make children of the sheet, and these two
    // belong inside Frame2.
    Label3 = named(new QLabel(QStringLiteral("Band"), Frame2), "Label3");
    layout_.place(Label3, K::Label, 180, 990, 540, 255);
    Text3 = named(new QLineEdit(Frame2), "Text3");
    layout_.place(Text3, K::TextBox, 780, 960, 1200, 315);
    Frame6 = frame("Frame6", "Power Category:", 240, 2175, 8760, 615);
    Option18 = option(Frame6, "Option18", "High", 180, 270, 1455);
    Option19 = option(Frame6, "Option19", "Low", 1860, 270, 1455);
    Option20 = option(Frame6, "Option20", "QRP", 3540, 270, 1455);

    Label2 = label("Label2", "If multioperator, list calls of all operators:", 240, 2925, 8760);
    Text2 = box("Text2", 240, 3195, 8760);
    Label10 = label("Label10", "Club Name (if club participation):", 240, 3645, 3375);
    Text10 = box("Text10", 3720, 3600, 5280);
    Label5 = label("Label5", "Your Name:", 240, 4065, 3375);
    Text5 = box("Text5", 3720, 4020, 5280);
    Label6 = label("Label6", "Address Line 1:", 240, 4485, 3375);
    Text6 = box("Text6", 3720, 4440, 5280);
    Label7 = label("Label7", "Address Line 2:", 240, 4905, 3375);
    Text7 = box("Text7", 3720, 4860, 5280);
    Label8 = label("Label8", "Email Address:", 240, 5325, 3375);
    Text8 = box("Text8", 3720, 5280, 5280);
    Label11 = label("Label11", "Soapbox (Add any comments you would like to make about the contest):", 240,
                    5745, 8760);
    Text11 = box("Text11", 240, 6015, 8760);

    Command4 = named(new QPushButton(QStringLiteral("Write Cabrillo Log File"), this), "Command4");
    layout_.place(Command4, K::Button, 3720, 6540, 2775, 375);
    Command3 = named(new QPushButton(QStringLiteral("Done"), this), "Command3");
    layout_.place(Command3, K::Button, 6720, 6540, 2280, 375);
    // Push buttons in a QDialog are auto-default, so Enter in a text box would otherwise press one
    // of them and could start a write.
    for (QPushButton* b : {Command4, Command3}) b->setAutoDefault(false);
    layout_.apply();

    // Frame1 gets no default, so entry() reports Transmitters::None until the operator picks one.
    // The handlers are not connected yet, so checking Option4 does not run Option4_Click; the band
    // label and box are disabled by hand to match.
    Option5->setChecked(true);
    Option4->setChecked(true);
    Option19->setChecked(true);
    Label3->setEnabled(false);
    Text3->setEnabled(false);

    KeyAdapter::of(Text1).onKeyPress([this](int& k) { Text1_KeyPress(k); });
    KeyAdapter::of(Text2).onKeyPress([this](int& k) { Text2_KeyPress(k); });
    // toggled fires for the button going off as well as the one going on. Without the test,
    // choosing Option8 would also run Option4_Click, which clears the band box.
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option4_Click();
    });
    connect(Option8, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option8_Click();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

// Replaces whatever the six address boxes held with the stored settings; the operators, band and
// soapbox boxes are left alone.
void Form2::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());
    for (const AddressFact& fact : kAddressFacts)
        (this->*fact.box)->setText(UserSettings::get(QLatin1String(fact.setting)));
}

// The box is emptied as well as disabled, so entry() does not carry a leftover band along with an
// all-band entry.
void Form2::Option4_Click() {
    Label3->setEnabled(false);
    Text3->setEnabled(false);
    Text3->clear();
}

// Offers the band of the log's first row with an M added, so a uband of 20 gives 20M. The operator
// can overtype it, but choosing the option afresh puts the suggestion back.
void Form2::Option8_Click() {
    Label3->setEnabled(true);
    Text3->setEnabled(true);
    // An empty log has no first band to offer.
    Text3->setText(app_.sharedLog.log.LogCount() > 0 ? app_.sharedLog.log.row(1).uband + u'M' : QString());
}

// The key is passed by reference so that the main window's entry line can change it in place; with
// no main window loaded it goes through as typed.
void Form2::Text1_KeyPress(int& KeyAscii) {
    if (MainWindow* main = app_.loaded<MainWindow>()) main->entryLine().Capital(KeyAscii);
}

void Form2::Text2_KeyPress(int& KeyAscii) {
    if (MainWindow* main = app_.loaded<MainWindow>()) main->entryLine().Capital(KeyAscii);
}

// Stores nothing: edits to the address boxes are remembered only by a successful write in
// Command4_Click.
void Form2::Command3_Click() {
    hide();
}

// Takes a snapshot of the widgets and station preferences without checking it; Command4_Click
// passes the result to checkCabrilloEntry.
CabrilloEntry Form2::entry() const {
    CabrilloEntry e;
    const StationPreferences& p = app_.prefs;
    e.programTitle = ReportFiles::programTitle(QLatin1String(MainWindow::kCaption));
    e.stationCall = p.StationCall;
    e.stationSPC = p.StationSPC;
    e.stationMode = p.StationMode;
    e.arrlSection = Text1->text();
    // The last branch is the fallback, so Single is also the answer if no button were checked.
    // Power falls back to Low in the same way.
    e.op = Option7->isChecked()   ? CabrilloEntry::Operator::Multiple
           : Option6->isChecked() ? CabrilloEntry::Operator::SingleAssisted
                                  : CabrilloEntry::Operator::Single;
    e.transmitters = Option1->isChecked()   ? CabrilloEntry::Transmitters::One
                     : Option2->isChecked() ? CabrilloEntry::Transmitters::Two
                     : Option3->isChecked() ? CabrilloEntry::Transmitters::Multiple
                                            : CabrilloEntry::Transmitters::None;
    e.allBands = !Option8->isChecked();
    e.singleBand = Text3->text();
    e.power = Option18->isChecked()   ? CabrilloEntry::Power::High
              : Option20->isChecked() ? CabrilloEntry::Power::Qrp
                                      : CabrilloEntry::Power::Low;
    // The score lives in the main window's score panel; without that window claimedScore keeps the
    // value CabrilloEntry starts with.
    if (MainWindow* main = app_.loaded<MainWindow>()) e.claimedScore = main->scorePanel().claimedScore();
    e.operators = Text2->text();
    e.club = Text10->text();
    e.name = Text5->text();
    e.address1 = Text6->text();
    e.address2 = Text7->text();
    e.email = Text8->text();
    e.soapbox = Text11->text();
    return e;
}

void Form2::failed(const QString& description) {
    app_.prompter().beep();
    app_.prompter().message(description, ReportFiles::kWriteErrorTitle);
}

// Each early return before the write leaves the disk untouched and the address facts unsaved.
// Cancelling the file dialog ends quietly, while the other refusals go through failed().
void Form2::Command4_Click() {
    // A refresh that failed while the sheet was open may have left the log partial.
    if (app_.sharedLog.lastReloadFailed) {
        failed(
            QStringLiteral("The log could not be read from the shared log file, so the Cabrillo file would "
                           "miss contacts.  Nothing was written."));
        return;
    }
    // Trimmed before entry() copies it, because the copy feeds the check, the suggested file name
    // and the file itself. The preference in memory keeps the trimmed call too.
    app_.prefs.StationCall = app_.prefs.StationCall.trimmed();
    const CabrilloEntry e = entry();
    if (Status s = checkCabrilloEntry(e); !s) {
        failed(s.description());
        return;
    }

    FileDialogRequest request;
    request.filter = QStringLiteral("LOG Files (*.log) | *.log");
    request.initialPath =
        app_.folders.DataFolder + u'/' + CallForFileName(e.stationCall) + QStringLiteral(".log");
    const std::optional<QString> chosen = app_.prompter().saveFile(request);
    if (!chosen) return;
    // A relative name is resolved against the work folder, not the process's current directory; an
    // absolute path passes unchanged. The success message then shows the full path.
    const QString path = QDir(app_.folders.WorkDir).absoluteFilePath(*chosen);
    if (Status s = TextFiles::writeBytes(path, cabrilloFile(app_.sharedLog.log, e)); !s) {
        failed(s.description());
        return;
    }
    app_.prompter().beep();
    app_.prompter().message(
        ReportFiles::writtenText(path) +
            QStringLiteral("\r\n\r\nAttach this file to an e-mail addressed for contest "
                           "submission.  If you wish to print this file, you can open it with "
                           "Notepad or Wordpad to print."),
        ReportFiles::kWrittenTitle);
    Command3->setFocus();
    // The file is already written here, so a failure to store the address is reported by itself
    // and does not undo the write.
    if (Status s = saveAddress(); !s) failed(s.description());
}

// Stops at the first failure and returns it; facts stored before that stay stored. The per-user
// settings all go first, so a failure in the shared document cannot keep them from being saved.
Status Form2::saveAddress() {
    for (const AddressFact& fact : kAddressFacts) {
        if (Status s = UserSettings::save(QLatin1String(fact.setting), (this->*fact.box)->text().trimmed());
            !s)
            return s;
    }
    // Looping by reference lets the row be recognised by its address: the flag is false for the
    // first five facts and true for the sixth. A row added at the end takes over that role by
    // itself.
    const AddressFact& last = kAddressFacts[std::size(kAddressFacts) - 1];
    for (const AddressFact& fact : kAddressFacts) {
        if (Status s = app_.sharedPrefs.set(QLatin1String(fact.sharedKey),
                                            (this->*fact.box)->text().trimmed(), &fact == &last);
            !s)
            return s;
    }
    return Status::ok();
}
