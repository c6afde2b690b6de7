/*
 * Asks the operator for the station's identity and the log file, and opens the shared log with the
 * answer. The constructor builds the controls and hooks up the key filters, Form_Load fills the
 * fields from the preferences, and openLogAndClose, run by Done or by Enter in some fields, opens
 * the log. Success copies the values to the shared preferences and hides the dialog; failure
 * leaves it open with Cancel and Help added. Number fields are guarded three times: key by key,
 * when the focus leaves them, and once more before the log is opened.
 */
#include "logging/StationDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <iterator>

#include "app/App.h"
#include "logging/CountryLookup.h"
#include "logging/LogDatabase.h"
#include "logging/LogSchema.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/KeyFilters.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/SequentialFile.h"

namespace {

const QString kCaption = QStringLiteral(" Amateur Station I.D.");
const QString kValueRequired = QStringLiteral("Value Required!");
const QString kOpenErrorTitle = QStringLiteral("File, Network or Install Error.");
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
// Description and pattern alternate between the bars: the log files are the first choice, every
// file the second.
const QString kBrowseFilter = QStringLiteral("(*.MDB)|*.MDB|(All Files)|*.*");

}  // namespace

StationDialog::StationDialog(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7335, 6600) {
    setObjectName(QStringLiteral("frmStationID"));
    setWindowTitle(kCaption);

    using enum ControlKind;
    // Each row names the member that receives the new control, then its name, kind, left, top,
    // width, height and text. The member pointers have no value before their row is placed, so
    // nothing may use a control ahead of this.
    placeControls(layout_, this,
                  {
                      {callCaption, "Label1", Label, 240, 285, 2400, 255, "Please Enter your Call Sign:"},
                      {callSign, "Text1", TextBox, 2760, 240, 1695, 315},
                      {stateCaption, "Label2", Label, 240, 705, 2400, 255, "State / Province"},
                      {stateOrProvince, "Text5", TextBox, 2760, 660, 495, 315},
                      {stateExample, "Label3", Label, 3360, 705, 1455, 255, "(MD, SK, etc.)"},
                      {utcOffsetCaption, "Label4", Label, 240, 1125, 2400, 255, "Hours added for UTC:"},
                      {utcOffset, "Text6", TextBox, 2760, 1080, 735, 315},
                      {countryCaption, "Label5", Label, 240, 1545, 2400, 255, "Your Country:"},
                      {country, "Text2", TextBox, 2760, 1500, 2655, 315},
                      {continentCaption, "Label6", Label, 240, 1965, 2400, 255, "Your Continent:"},
                      {continent, "Text3", TextBox, 2760, 1920, 495, 315},
                      {longitudeCaption, "Label7", Label, 240, 2385, 2400, 255, "Your Longitude:"},
                      {longitude, "Text4", TextBox, 2760, 2340, 1095, 315},
                      {latitudeCaption, "Label8", Label, 240, 2805, 2400, 255, "Your Latitude:"},
                      {latitude, "Text7", TextBox, 2760, 2760, 1095, 315},
                      {transmitterCaption, "Label9", Label, 240, 3225, 2400, 255, "Transmitter #:"},
                      {transmitter, "Text8", TextBox, 2760, 3180, 495, 315},
                      {transmitterNote, "Label10", Label, 3360, 3180, 3615, 435,
                       "Be sure each transmitter has a unique number!"},
                      {modeFrame, "Frame1", Frame, 5640, 180, 1335, 1095, "Contest:"},
                  });
    // A separate call, because modeFrame must exist before it can be a parent. The positions count
    // from the frame's corner, and sharing that parent makes the two options exclude each other.
    placeControls(layout_, modeFrame,
                  {
                      {phoneOption, "Option1", Option, 240, 300, 975, 255, "Phone"},
                      {cwOption, "Option2", Option, 240, 660, 975, 255, "CW"},
                  });
    placeControls(
        layout_, this,
        {
            {logFileCaption, "Label11", Label, 240, 3720, 3000, 255, "Path to network log file:"},
            {logFilePath, "Text9", TextBox, 240, 3990, 5295, 315},
            {browseButton, "Command2", Button, 5640, 3960, 1335, 375, "Browse"},
            {doneButton, "Command1", Button, 5640, 1500, 1335, 375, "Done"},
            {cancelButton, "Command3", Button, 5640, 1980, 1335, 375, "Cancel"},
            {helpButton, "Command4", Button, 5640, 2460, 1335, 375, "Help"},
            {networkNote, "Label12", Label, 240, 4500, 6735, 1095,
             "The log file can be stored locally on this PC, or on any other PC on your Local Area "
             "Netrwork.  If you are operating with more than one station in network configuration, it is "
             "imperative that all PC's reference the SAME log file location on the SAME PC in your Network "
             "Neighborhood.  Make sure that all PC's are updating the same data file prior to the contest."},
            {folderNote, "Label13", Label, 240, 5700, 6735, 675,
             "If you wish to save your networked log file in a location other than c:\\Program "
             "Files\\Tarnel Network, first, using Windows Explorer, copy TarnelLog.MDB to the directory you "
             "wish to use for the contest."},
        });
    // The limits cut text set by the program as well as typed text, so what Form_Load puts in is
    // shortened too. Five characters are enough for an offset such as "-10.5".
    stateOrProvince->setMaxLength(2);
    utcOffset->setMaxLength(5);
    transmitter->setMaxLength(2);
    for (QLabel* note : {transmitterNote, networkNote, folderNote}) note->setWordWrap(true);
    cwOption->setChecked(true);
    // Enter acts only where the fields run Done; a default button would take it everywhere else.
    for (QPushButton* button : {browseButton, doneButton, cancelButton, helpButton})
        button->setAutoDefault(false);
    // Both stay hidden until an open fails; openLogAndClose then shows them, and nothing hides
    // them again.
    cancelButton->hide();
    helpButton->hide();
    layout_.apply();

    QWidget* tabOrder[] = {callSign,    stateOrProvince, utcOffset,   country,      continent,
                           longitude,   latitude,        transmitter, phoneOption,  cwOption,
                           logFilePath, browseButton,    doneButton,  cancelButton, helpButton};
    // Each call puts the second control right after the first, so the pairs must be linked from
    // the front of the list to its end.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The filters get the key by reference: a changed code is what the field receives, and 0 drops
    // the key. Call, continent, state, country and the three number fields also take Enter as
    // Done; the transmitter and path fields below do not.
    for (QLineEdit* field : {callSign, continent, stateOrProvince})
        KeyAdapter::of(field).onKeyPress([this](int& k) { upperCaseKeyPress(k); });
    for (QLineEdit* field : {longitude, utcOffset, latitude})
        KeyAdapter::of(field).onKeyPress([this](int& k) { numberKeyPress(k); });
    KeyAdapter::of(country).onKeyPress([this](int& k) { countryKeyPress(k); });
    // A double quote could never be stored in the preferences file, so it is not typed at all.
    for (QLineEdit* field : {transmitter, logFilePath})
        KeyAdapter::of(field).onKeyPress([](int& k) {
            if (k == '"') k = 0;
        });

    // The signal reports focus moves of the whole application, so focusMoved has to sort out the
    // ones that concern this dialog.
    connect(qApp, &QApplication::focusChanged, this, &StationDialog::focusMoved);
    connect(doneButton, &QPushButton::clicked, this, [this] { openLogAndClose(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help(); });
}

StationDialog::~StationDialog() {
    // Qt would cut this connection only in the QObject destructor. Before that the QWidget
    // destructor deletes the child controls, and a focus move it causes would call focusMoved on
    // an object whose own part is already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void StationDialog::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());

    const StationPreferences& p = app_.prefs;
    callSign->setText(p.StationCall);
    country->setText(p.StationCountry);
    continent->setText(p.StationContinent);
    longitude->setText(shortestText(p.OwnLongitude));
    latitude->setText(shortestText(p.OwnLatitude));
    stateOrProvince->setText(p.StationSPC);
    utcOffset->setText(shortestText(p.UtcOffsetHours));
    transmitter->setText(p.TransmitterNumber);

    // Only "PH", in capitals or not, selects phone; an empty or unknown mode falls to CW.
    if (p.StationMode.compare(QLatin1String("PH"), Qt::CaseInsensitive) != 0)
        cwOption->setChecked(true);
    else
        phoneOption->setChecked(true);

    QString path = p.LogFilePath;
    // Anything shorter than three characters, such as an empty path or a bare "C:", cannot name a
    // log file on a drive and is replaced by the standard file in the work folder.
    if (path.size() < 3) path = app_.folders.workFile(QLatin1String(LogSchema::kLogFileName));
    logFilePath->setText(path);
}

void StationDialog::numberCharacters(int& KeyAscii) {
    // Backspace is let through first, since its code, 8, lies below the range tested next.
    if (KeyAscii == Vk::Back) return;
    // The codes from "-" (45) to "9" (57) are contiguous and take in ".", "/" and the digits; "+"
    // (43) and "," (44) fall outside. Only single keys are judged here, so a misplaced "-" gets in
    // and is left to the isNumeric checks of the whole text.
    if (KeyAscii < '-' || KeyAscii > '9') KeyAscii = 0;
}

void StationDialog::upperCaseKeyPress(int& KeyAscii) {
    if (KeyAscii == '"') KeyAscii = 0;
    if (KeyAscii == Vk::Return) {
        // Cleared before the log is opened, so that the Enter does nothing further in the field;
        // capitalLetter below then gets 0.
        KeyAscii = 0;
        openLogAndClose();
    }
    capitalLetter(KeyAscii);
}

// Needs no test for the double quote: its code, 34, lies below "-" and numberCharacters drops it.
// After an Enter the code is already 0, which that filter leaves at 0.
void StationDialog::numberKeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        openLogAndClose();
    }
    numberCharacters(KeyAscii);
}

// Completes the country from the prefix table as it is typed, taking the last row that fits.
void StationDialog::countryKeyPress(int& KeyAscii) {
    if (KeyAscii == '"') KeyAscii = 0;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        openLogAndClose();
    }
    // The caret is the start of any selection, which is where a typed key lands.
    const int caret = country->hasSelectedText() ? country->selectionStart() : country->cursorPosition();
    // Only the first character is capitalised; later ones stay as typed, so names of several words
    // can be entered. With the whole text selected the caret counts as 0 too.
    if (caret == 0) capitalLetter(KeyAscii);
    if (KeyAscii == 0) return;

    // Text to the right of the caret is left out, since it is normally the selected remainder of
    // the previous completion, which this key is about to replace.
    const QString typed = country->text().left(caret) + QChar(char16_t(KeyAscii));
    const int found = completionRow(app_.countries, typed);
    // 0 means that no row fits; the key then goes to the field as an ordinary one, and the other
    // fields keep their values.
    if (found == 0) return;
    const CountryRow& row = app_.countries.row(found);
    // With "Ca" typed and "Canada" found, the rest is "nada". The field shows "Canada", the cursor
    // goes to 6 and then back by 4, which selects "nada" and leaves the caret at 2. A following
    // "n" is therefore looked up as "Can".
    const QString rest = row.Country.mid(typed.size());
    country->setText(typed + rest);
    country->setCursorPosition(int(typed.size() + rest.size()));
    country->cursorBackward(true, int(rest.size()));
    // The key is already part of the text set above; passed on, it would overwrite the selected
    // rest.
    KeyAscii = 0;
    // Every completion overwrites these three fields, including values entered by hand, so
    // corrections to them have to follow the country.
    longitude->setText(shortestText(row.Longitude));
    latitude->setText(shortestText(row.Latitude));
    continent->setText(row.Continent);
}

// Fields are checked when the operator moves to another control of this dialog; focus lost to another
// window (a message box, a menu, another program) is no leaving.
void StationDialog::focusMoved(QWidget* old, QWidget* now) {
    // When the focus leaves the application, now is null, and isAncestorOf answers false for null
    // as it does for a control of another window.
    if (checkingValue_ || !isAncestorOf(now)) return;
    if (old == longitude || old == utcOffset || old == latitude)
        requireNumber(static_cast<QLineEdit*>(old));
    else if (old == transmitter)
        transmitterLeft();
}

void StationDialog::requireNumber(QLineEdit* field) {
    if (isNumeric(field->text())) return;
    // Another invalid field that the focus passes through meanwhile would start its own box in turn.
    checkingValue_ = true;
    // The field's text is left as it is for the operator to correct; only the focus is brought
    // back.
    app_.prompter().beep();
    app_.prompter().message(kValueRequired, kValueRequired, MsgButtons::Ok);
    field->setFocus(Qt::OtherFocusReason);
    // Cleared only after setFocus, because that call itself reports a focus change, from the
    // control just entered back to this field.
    checkingValue_ = false;
}

// Unlike the number fields, the transmitter raises no question: text that is not a number becomes
// 0 and the focus goes on to where the operator moved it.
void StationDialog::transmitterLeft() {
    if (!isNumeric(transmitter->text())) transmitter->setText(QStringLiteral("0"));
}

void StationDialog::openLogAndClose() {
    // Enter runs this without moving the focus, so focusMoved may not have checked the current
    // field. Whatever is still not a number becomes 0 here without a message.
    for (QLineEdit* t : {utcOffset, longitude, latitude}) {
        if (!isNumeric(t->text())) t->setText(QStringLiteral("0"));
    }
    // The path is the station preference as much as the connection's: it is kept even when the open fails.
    const QString path = logFilePath->text().trimmed();
    app_.prefs.LogFilePath = path;

    SharedLog& shared = app_.sharedLog;
    // A reference to the connection inside the shared log, so problem() and readOnly() below tell
    // the outcome of the open that follows.
    const LogDatabase& log = shared.LogConnection();
    if (Status opened = shared.open(path, app_.clock()); !opened) {
        app_.prompter().beep();
        cancelButton->show();
        helpButton->show();
        // A file that is there but is no log, or is held by another program, needs another remedy than
        // a wrong path.
        app_.prompter().message(
            log.problem() == LogDatabase::Problem::NotFound
                ? kOpenErrorText
                : QStringLiteral("Unable to open your log file.  ") + opened.description(),
            kOpenErrorTitle, MsgButtons::Ok);
        // The dialog stays open for another try, and the shared preferences are not touched.
        return;
    }
    // A log that can only be read counts as opened: the operator is warned, and the rest runs as
    // usual.
    if (log.readOnly())
        app_.prompter().message(
            QStringLiteral("The log file '%1' can only be read: contacts cannot be logged, "
                           "changed or deleted until it can be written.  Please check the "
                           "file's permissions and the share it lies on.")
                .arg(path),
            QStringLiteral("Log File Read-Only"), MsgButtons::Ok, MsgIcon::Warning);
    shared.tellVolume(app_.prompter());
    shared.tellWriteRefusal(app_.prompter());

    SharedPreferences& preferences = app_.sharedPrefs;
    // With saveNow false, set changes only the document in memory and returns ok, so the results
    // need no check here. Writing the file is left to a later save.
    preferences.set(QStringLiteral("OWN_CALL"), callSign->text(), false);
    preferences.set(QStringLiteral("OWN_SPC"), stateOrProvince->text(), false);
    preferences.set(QStringLiteral("OWN_UTC"), utcOffset->text(), false);
    preferences.set(QStringLiteral("OWN_COUNTRY"), country->text(), false);
    preferences.set(QStringLiteral("OWN_CONTINENT"), continent->text(), false);
    preferences.set(QStringLiteral("OWN_LONGITUDE"), longitude->text(), false);
    preferences.set(QStringLiteral("OWN_LATITUDE"), latitude->text(), false);
    // Hiding ends the modal run but keeps the dialog and its fields, which the station setup reads
    // afterwards.
    hide();
}

void StationDialog::browse() {
    FileDialogRequest request;
    request.filter = kBrowseFilter;
    const std::optional<QString> chosen = app_.prompter().openFile(request);
    if (!chosen) {
        // Without a choice the path field keeps its text and the focus is not moved to Done.
        app_.prompter().beep();
        return;
    }
    // No folder change follows: files named without a folder are always taken from the work folder.
    logFilePath->setText(*chosen);
    // The choice has only filled in the path; the log is opened when Done is run.
    doneButton->setFocus();
}

void StationDialog::cancel() {
    // Closing the log first gives up this station's place among the stations that write it before
    // the program ends.
    app_.sharedLog.close();
    app_.closeProgram();
}

void StationDialog::help() {
    // The dialog shows no page itself; that is up to whoever is connected to the signal.
    Q_EMIT helpRequested();
    doneButton->setFocus();
}
