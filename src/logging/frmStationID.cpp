/*
 * Lets the operator enter the station's details and opens the shared log with them. The
 * constructor builds the controls and hooks key filters and focus checks to them; Form_Load then
 * fills the fields from the stored preferences. A typed character passes its field's filter, which
 * may change it or drop it by setting it to 0. Numbers are checked when the focus leaves their
 * fields and again in Command1_Click, which stores the path, opens the log and, if that succeeds,
 * writes the fields to the shared preferences and hides the dialog.
 */
#include "logging/frmStationID.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <iterator>

#include "app/App.h"
#include "logging/LogSchema.h"
#include "platform/KeyAdapter.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/SequentialFile.h"
#include "shell/Form5.h"

namespace {

const QString kCaption = QStringLiteral(" Amateur Station I.D.");
const QString kValueRequired = QStringLiteral("Value Required!");
const QString kOpenErrorTitle = QStringLiteral("File, Network or Install Error.");
// One string with CRLF between the entries. An empty QString() entry becomes a blank line: "a",
// "", "b" join to "a\r\n\r\nb".
const QString kOpenErrorText =
    QStringList{
        QStringLiteral(
            "Unable to find your log file (TarnelLog.MDB).  Please very the location of the log file "
            "and try again."),
        QString(),
        QStringLiteral("If you are using Windows 95 and are:"),
        QString(),
        QStringLiteral("1. Certain you have entered the path correctly."),
        QStringLiteral("2. Certain your network is set up correctly (or are accessing the log file on this "
                       "local PC)."),
        QString(),
        QStringLiteral(
            "The probable cause is that you did not install dcom95 before installing this program.  "
            "If you suspect that is the case, perform the following steps :"),
        QString(),
        QStringLiteral("- Exit this program"),
        QStringLiteral("- Double Click My Computer"),
        QStringLiteral("- Double Click Control Panel"),
        QStringLiteral("- Double Click Add/Remove Programs"),
        QStringLiteral("- Select this program"),
        QStringLiteral("- Click OK"),
        QStringLiteral("- Using Windows Explorer, navigate to your installation files"),
        QStringLiteral("- Double Click DCOM95.EXE"),
        QStringLiteral("- After DCOM95.EXE has completed installation, Double Click Setup.exe"),
    }
        .join(QStringLiteral("\r\n"));
// Pairs of description and pattern, separated by bars: "(*.MDB)" goes with *.MDB and "(All Files)"
// with *.*, so entries must be added two at a time.
const QString kBrowseFilter = QStringLiteral("(*.MDB)|*.MDB|(All Files)|*.*");

// The parent owns the new widget, here and in the two helpers below, so nothing in this dialog
// deletes its controls.
QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A maxLength of 0 leaves QLineEdit's own limit in place.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 0) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    if (maxLength > 0) t->setMaxLength(maxLength);
    return t;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QLatin1String(name));
    // Enter acts only where the fields run Done; a default button would take it everywhere else.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The layout gets the design size in the same units as the place calls below. The rightmost
// controls end at 5640 + 1335 = 6975 and the lowest at 5700 + 675 = 6375, both inside 7335 by
// 6600; keep that true when moving a control.
frmStationID::frmStationID(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7335, 6600) {
    setObjectName(QStringLiteral("frmStationID"));
    setWindowTitle(kCaption);

    Label1 = label(this, "Label1", "Please Enter your Call Sign:");
    Text1 = textBox(this, "Text1");
    Label2 = label(this, "Label2", "State / Province");
    Text5 = textBox(this, "Text5", 2);
    Label3 = label(this, "Label3", "(MD, SK, etc.)");
    Label4 = label(this, "Label4", "Hours added for UTC:");
    // Five characters leave room for a signed offset with a fraction, such as -10.5.
    Text6 = textBox(this, "Text6", 5);
    Label5 = label(this, "Label5", "Your Country:");
    Text2 = textBox(this, "Text2");
    Label6 = label(this, "Label6", "Your Continent:");
    Text3 = textBox(this, "Text3");
    Label7 = label(this, "Label7", "Your Longitude:");
    Text4 = textBox(this, "Text4");
    Label8 = label(this, "Label8", "Your Latitude:");
    Text7 = textBox(this, "Text7");
    Label9 = label(this, "Label9", "Transmitter #:");
    Text8 = textBox(this, "Text8", 2);
    Label10 = label(this, "Label10", "Be sure each transmitter has a unique number!");
    Label10->setWordWrap(true);

    Frame1 = new QGroupBox(QStringLiteral("Contest:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Both radio buttons are children of Frame1, which makes them exclude each other: checking one
    // unchecks the other.
    Option1 = new QRadioButton(QStringLiteral("Phone"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("CW"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);

    Label11 = label(this, "Label11", "Path to network log file:");
    Text9 = textBox(this, "Text9");
    Command2 = button(this, "Command2", "Browse");
    Command1 = button(this, "Command1", "Done");
    Command3 = button(this, "Command3", "Cancel");
    Command4 = button(this, "Command4", "Help");
    // Cancel and Help stay out of sight until an open fails in Command1_Click. The explicit hide
    // keeps them hidden when the dialog itself is shown.
    Command3->hide();
    Command4->hide();

    Label12 = label(this, "Label12",
                    "The log file can be stored locally on this PC, or on any other PC on your Local Area "
                    "Netrwork.  If you are operating with more than one station in network configuration, it "
                    "is imperative that all PC's reference the SAME log file location on the SAME PC in your "
                    "Network Neighborhood.  Make sure that all PC's are updating the same data file prior to "
                    "the contest.");
    Label12->setWordWrap(true);
    Label13 = label(this, "Label13",
                    "If you wish to save your networked log file in a location other than c:\\Program "
                    "Files\\Tarnel Network, first, using Windows Explorer, copy TarnelLog.MDB to the "
                    "directory you wish to use for the contest.");
    Label13->setWordWrap(true);

    QWidget* tabOrder[] = {Text1,   Text5,   Text6, Text2,    Text3,    Text4,    Text7,   Text8,
                           Option1, Option2, Text9, Command2, Command1, Command3, Command4};
    // setTabOrder links two widgets at a time, so the pairs must run in sequence, each starting
    // with the widget that ended the one before. Counting from 1 keeps i - 1 inside the array.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    using K = ControlKind;
    layout_.place(Label1, K::Label, 240, 285, 2400, 255);
    layout_.place(Text1, K::TextBox, 2760, 240, 1695, 315);
    layout_.place(Label2, K::Label, 240, 705, 2400, 255);
    layout_.place(Text5, K::TextBox, 2760, 660, 495, 315);
    layout_.place(Label3, K::Label, 3360, 705, 1455, 255);
    layout_.place(Label4, K::Label, 240, 1125, 2400, 255);
    layout_.place(Text6, K::TextBox, 2760, 1080, 735, 315);
    layout_.place(Label5, K::Label, 240, 1545, 2400, 255);
    layout_.place(Text2, K::TextBox, 2760, 1500, 2655, 315);
    layout_.place(Label6, K::Label, 240, 1965, 2400, 255);
    layout_.place(Text3, K::TextBox, 2760, 1920, 495, 315);
    layout_.place(Label7, K::Label, 240, 2385, 2400, 255);
    layout_.place(Text4, K::TextBox, 2760, 2340, 1095, 315);
    layout_.place(Label8, K::Label, 240, 2805, 2400, 255);
    layout_.place(Text7, K::TextBox, 2760, 2760, 1095, 315);
    layout_.place(Label9, K::Label, 240, 3225, 2400, 255);
    layout_.place(Text8, K::TextBox, 2760, 3180, 495, 315);
    layout_.place(Label10, K::Label, 3360, 3180, 3615, 435);
    layout_.place(Frame1, K::Frame, 5640, 180, 1335, 1095);
    // The options are placed relative to Frame1, their parent, not to the dialog. The lower one
    // ends at 660 + 255 = 915, within the frame's height of 1095.
    layout_.place(Option1, K::Option, 240, 300, 975, 255);
    layout_.place(Option2, K::Option, 240, 660, 975, 255);
    layout_.place(Command1, K::Button, 5640, 1500, 1335, 375);
    layout_.place(Command3, K::Button, 5640, 1980, 1335, 375);
    layout_.place(Command4, K::Button, 5640, 2460, 1335, 375);
    layout_.place(Label11, K::Label, 240, 3720, 3000, 255);
    layout_.place(Text9, K::TextBox, 240, 3990, 5295, 315);
    layout_.place(Command2, K::Button, 5640, 3960, 1335, 375);
    layout_.place(Label12, K::Label, 240, 4500, 6735, 1095);
    layout_.place(Label13, K::Label, 240, 5700, 6735, 675);
    layout_.apply();

    // A control has one adapter, and onKeyPress replaces the handler set before. Each text field
    // therefore belongs to exactly one of these groups; hooking it twice would lose the first
    // filter.
    for (QLineEdit* t : {Text1, Text3, Text5})
        KeyAdapter::of(t).onKeyPress([this](int& k) { upperCaseKeyPress(k); });
    for (QLineEdit* t : {Text4, Text6, Text7})
        KeyAdapter::of(t).onKeyPress([this](int& k) { numberKeyPress(k); });
    KeyAdapter::of(Text2).onKeyPress([this](int& k) { Text2_KeyPress(k); });
    // A double quote could never be stored in the preferences file, so it is not typed at all.
    for (QLineEdit* t : {Text8, Text9})
        KeyAdapter::of(t).onKeyPress([](int& k) {
            if (k == '"') k = 0;
        });

    // The signal covers the whole application, so focusMoved also hears of focus changes in other
    // windows and has to sort them out itself.
    connect(qApp, &QApplication::focusChanged, this, &frmStationID::focusMoved);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

// Overwrites whatever the fields held. setText raises no key events, so the stored values appear
// as they are, without the filters' upper-casing or character checks.
void frmStationID::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());

    const StationPreferences& p = app_.prefs;
    Text1->setText(p.StationCall);
    Text2->setText(p.StationCountry);
    Text3->setText(p.StationContinent);
    Text4->setText(shortestText(p.OwnLongitude));
    Text7->setText(shortestText(p.OwnLatitude));
    Text5->setText(p.StationSPC);
    Text6->setText(shortestText(p.UtcOffsetHours));
    Text8->setText(p.TransmitterNumber);

    // "PH" in any letter case selects Phone; an empty or other mode selects CW.
    if (p.StationMode.compare(QLatin1String("PH"), Qt::CaseInsensitive) != 0)
        Option2->setChecked(true);
    else
        Option1->setChecked(true);

    QString path = p.LogFilePath;
    // Fewer than three characters count as no path: "" and "C:" give way to the log file in the
    // work folder, while "C:\" is kept.
    if (path.size() < 3) path = app_.folders.workFile(QLatin1String(LogSchema::kLogFileName));
    Text9->setText(path);
}

// Subtracts 32, so 'q' (113) becomes 'Q' (81). Accented letters, and the 0 of a dropped key, pass
// unchanged.
void frmStationID::Cap3(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

// The accepted characters form one unbroken range of codes, 45 ('-') to 57 ('9'); '+' (43) and ','
// (44) fall just below it. A 0 from a caller that has already used the key stays 0.
void frmStationID::numberr(int& KeyAscii) {
    if (KeyAscii == Vk::Back) return;
    if (KeyAscii < '-' || KeyAscii > '9') KeyAscii = 0;
}

void frmStationID::upperCaseKeyPress(int& KeyAscii) {
    if (KeyAscii == '"') KeyAscii = 0;
    if (KeyAscii == Vk::Return) {
        // Zeroed before Done runs, so that the adapter swallows the Enter and the field does not
        // get it as well.
        KeyAscii = 0;
        Command1_Click();
    }
    Cap3(KeyAscii);
}

// Needs no test for the double quote: its code, 34, lies below the range numberr lets through.
void frmStationID::numberKeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Command1_Click();
    }
    numberr(KeyAscii);
}

// Completes the country from the prefix table as it is typed, taking the last row that fits.
void frmStationID::Text2_KeyPress(int& KeyAscii) {
    if (KeyAscii == '"') KeyAscii = 0;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Command1_Click();
    }
    // The caret is the start of any selection, which is where a typed key lands.
    const int caret = Text2->hasSelectedText() ? Text2->selectionStart() : Text2->cursorPosition();
    // Only a character typed at the very start is capitalized; later ones keep the case the
    // operator used.
    if (caret == 0) Cap3(KeyAscii);
    // A dropped quote or an Enter that has already run Done leaves nothing to complete.
    if (KeyAscii == 0) return;

    // The text as it would read up to the caret after this key. Backspace adds its control code
    // here, which fits no country name, so it goes on to the field as an ordinary key.
    const QString typed = Text2->text().left(caret) + QChar(char16_t(KeyAscii));
    const CountryTable& table = app_.countries;
    // Rows count from 1, and going backwards makes the first hit the last row that fits. If none
    // fits, the loop changes nothing and the key is typed normally.
    for (int i = table.CountryCount(); i >= 1; --i) {
        const CountryRow& row = table.row(i);
        if (!row.Country.startsWith(typed, Qt::CaseInsensitive)) continue;
        const QString rest = row.Country.mid(typed.size());
        // Keeps the operator's letters and adds only the remainder. With "Ca" in the field, an "n"
        // and a row "Canada", typed is "Can" and rest is "ada".
        Text2->setText(typed + rest);
        Text2->setCursorPosition(int(typed.size() + rest.size()));
        // Selects the added remainder and leaves the caret before it, so the next key replaces it:
        // in "Canada" the selection starts at 3, and the next call takes "Can" as the text before
        // its key.
        Text2->cursorBackward(true, int(rest.size()));
        // The field already contains the typed character; letting the key through would put it in
        // a second time, over the selection.
        KeyAscii = 0;
        Text4->setText(shortestText(row.Longitude));
        Text7->setText(shortestText(row.Latitude));
        Text3->setText(row.Continent);
        return;
    }
}

// Fields are checked when the operator moves to another control of this dialog; focus lost to another
// window (a message box, a menu, another program) is no leaving.
void frmStationID::focusMoved(QWidget* old, QWidget* now) {
    // When the focus leaves the application, now is null and isAncestorOf returns false, so that
    // case ends here too.
    if (checkingValue_ || !isAncestorOf(now)) return;
    if (old == Text4 || old == Text6 || old == Text7)
        requireNumber(static_cast<QLineEdit*>(old));
    else if (old == Text8)
        Text8_LostFocus();
}

// The key filter judges single characters, so an empty field or a text such as "1-2" can still get
// this far. The text is left for the operator to correct.
void frmStationID::requireNumber(QLineEdit* field) {
    if (isNumeric(field->text())) return;
    // Another invalid field that the focus passes through meanwhile would start its own box in turn.
    checkingValue_ = true;
    app_.prompter().beep();
    app_.prompter().message(kValueRequired, kValueRequired, MsgButtons::Ok);
    // setFocus can emit focusChanged before it returns, so checkingValue_ must not be cleared
    // until after this call.
    field->setFocus(Qt::OtherFocusReason);
    checkingValue_ = false;
}

// Unlike the fields that go through requireNumber, this one is corrected silently, without a
// message or a return of the focus.
void frmStationID::Text8_LostFocus() {
    if (!isNumeric(Text8->text())) Text8->setText(QStringLiteral("0"));
}

void frmStationID::Command1_Click() {
    // Enter in a field runs Done with no focus change, so the check in focusMoved may not have
    // happened. Anything not numeric becomes "0" here, without a message, before it is stored.
    for (QLineEdit* t : {Text6, Text4, Text7}) {
        if (!isNumeric(t->text())) t->setText(QStringLiteral("0"));
    }
    // The path is the station preference as much as the connection's: it is kept even when the open fails.
    const QString path = Text9->text().trimmed();
    app_.sharedLog.LogFilePath = path;
    app_.prefs.LogFilePath = path;

    // On failure the dialog stays open, with Cancel and Help now showing, so the operator can
    // correct the path and press Done again.
    if (Status opened = app_.sharedLog.LogConnection.open(path); !opened) {
        app_.prompter().beep();
        Command3->show();
        Command4->show();
        app_.prompter().message(kOpenErrorText, kOpenErrorTitle, MsgButtons::Ok);
        return;
    }

    // Reached only with the log open, so a failed attempt leaves these shared values untouched.
    // The numbers are written as the text in the fields, after the zero replacement above.
    SharedPreferences& shared = app_.sharedPrefs;
    shared.set(QStringLiteral("OWN_CALL"), Text1->text(), false);
    shared.set(QStringLiteral("OWN_SPC"), Text5->text(), false);
    shared.set(QStringLiteral("OWN_UTC"), Text6->text(), false);
    shared.set(QStringLiteral("OWN_COUNTRY"), Text2->text(), false);
    shared.set(QStringLiteral("OWN_CONTINENT"), Text3->text(), false);
    shared.set(QStringLiteral("OWN_LONGITUDE"), Text4->text(), false);
    shared.set(QStringLiteral("OWN_LATITUDE"), Text7->text(), false);
    hide();
}

void frmStationID::Command2_Click() {
    FileDialogRequest request;
    request.filter = kBrowseFilter;
    const std::optional<QString> chosen = app_.prompter().openFile(request);
    // No file chosen: the path already in Text9 stays.
    if (!chosen) {
        app_.prompter().beep();
        return;
    }
    // No folder change follows: files named without a folder are always taken from the work folder.
    Text9->setText(*chosen);
    Command1->setFocus();
}

// The button is hidden until an open has failed, so this is the way out for an operator who cannot
// reach the log. The connection is closed before the program is.
void frmStationID::Command3_Click() {
    app_.sharedLog.LogConnection.close();
    app_.closeProgram();
}

void frmStationID::Command4_Click() {
    app_.showModalOnce<Form5>();
    // Puts the focus on Done, ready for another attempt.
    Command1->setFocus();
}
