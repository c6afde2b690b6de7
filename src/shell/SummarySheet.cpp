/*
 * Collects the contest entry details that the log does not hold and writes them with the log as a
 * Cabrillo file. The address boxes are filled from the per-user settings on loading. Writing takes
 * the boxes, the station preferences and the claimed score together as one CabrilloEntry, checks
 * it, asks for a path and writes the bytes. Only after the file is written are the address facts
 * saved, first to the user's settings and then to the preferences shared with other programs. One
 * table ties each address box to its two keys and drives both loading and saving.
 */
#include "shell/SummarySheet.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/TextFiles.h"
#include "platform/UserSettings.h"
#include "shell/CabrilloWriter.h"
#include "shell/MainWindow.h"
#include "shell/ReportFiles.h"

namespace {

// The address facts: the box, its per-user settings value and its shared preference key.
struct AddressFact {
    // A pointer to member, applied as this->*fact.box, lets loading and saving loop over the same
    // table; a further address box needs only a row there.
    QLineEdit* SummarySheet::*box;
    const char* setting;
    const char* sharedKey;
};
// In the order they are saved; the last one writes the shared document.
constexpr AddressFact kAddressFacts[] = {
    {&SummarySheet::name, "UserAddressName", "OWN_ADDRESS_NAME"},
    {&SummarySheet::address1, "UserAddressLine1", "OWN_ADDRESS_Line1"},
    {&SummarySheet::address2, "UserAddressLine2", "OWN_ADDRESS_Line2"},
    {&SummarySheet::email, "UserEMail", "OWN_EMAIL"},
    {&SummarySheet::section, "UserARRLSection", "OWN_ARRL_SECTION"},
    {&SummarySheet::club, "UserClubName", "OWN_CLUB_NAME"},
};

}  // namespace

SummarySheet::SummarySheet(App& app) : QDialog(nullptr), app_(app), layout_(*this, 9240, 7080) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Summary Sheet Information"));

    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {sectionCaption, "Label1", Label, 240, 285, 2535, 255, "Your ARRL/RAC Section:"},
                      {section, "Text1", TextBox, 2880, 240, 1215, 315},
                      {operatorFrame, "Frame3", Frame, 240, 720, 2160, 1335, "Operator:"},
                  });
    // Qt makes radio buttons with the same parent exclude each other, so each group sits in its
    // own frame; with the sheet as common parent, choosing a power would clear the operator
    // choice. The frame has to exist before its options are placed, hence the separate calls, and
    // the options' positions count from the frame's corner.
    placeControls(layout_, operatorFrame,
                  {
                      {singleOperatorOption, "Option5", Option, 180, 330, 1860, 255, "Single"},
                      {singleAssistedOption, "Option6", Option, 180, 660, 1860, 255, "Single Assisted"},
                      {multiOperatorOption, "Option7", Option, 180, 990, 1860, 255, "Multiple"},
                  });
    placeControls(layout_, this,
                  {{transmittersFrame, "Frame1", Frame, 2520, 720, 4200, 1335,
                    "Number of Transmitters (if multioperator)"}});
    placeControls(layout_, transmittersFrame,
                  {
                      {oneTransmitterOption, "Option1", Option, 180, 330, 2295, 255, "One"},
                      {twoTransmittersOption, "Option2", Option, 180, 660, 2295, 255, "Two"},
                      {multiTransmitterOption, "Option3", Option, 180, 990, 2295, 255, "Multiple"},
                  });
    placeControls(layout_, this, {{bandFrame, "Frame2", Frame, 6840, 720, 2160, 1335, "Band:"}});
    placeControls(layout_, bandFrame,
                  {
                      {allBandsOption, "Option4", Option, 180, 330, 1095, 255, "All"},
                      {singleBandOption, "Option8", Option, 180, 660, 1095, 255, "Single"},
                      {singleBandCaption, "Label3", Label, 180, 990, 540, 255, "Band"},
                      {singleBand, "Text3", TextBox, 780, 960, 1200, 315},
                  });
    placeControls(layout_, this, {{powerFrame, "Frame6", Frame, 240, 2175, 8760, 615, "Power Category:"}});
    placeControls(layout_, powerFrame,
                  {
                      {highPowerOption, "Option18", Option, 180, 270, 1455, 255, "High"},
                      {lowPowerOption, "Option19", Option, 1860, 270, 1455, 255, "Low"},
                      {qrpOption, "Option20", Option, 3540, 270, 1455, 255, "QRP"},
                  });
    placeControls(
        layout_, this,
        {
            {operatorsCaption, "Label2", Label, 240, 2925, 8760, 255,
             "If multioperator, list calls of all operators:"},
            {operators, "Text2", TextBox, 240, 3195, 8760, 315},
            {clubCaption, "Label10", Label, 240, 3645, 3375, 255, "Club Name (if club participation):"},
            {club, "Text10", TextBox, 3720, 3600, 5280, 315},
            {nameCaption, "Label5", Label, 240, 4065, 3375, 255, "Your Name:"},
            {name, "Text5", TextBox, 3720, 4020, 5280, 315},
            {address1Caption, "Label6", Label, 240, 4485, 3375, 255, "Address Line 1:"},
            {address1, "Text6", TextBox, 3720, 4440, 5280, 315},
            {address2Caption, "Label7", Label, 240, 4905, 3375, 255, "Address Line 2:"},
            {address2, "Text7", TextBox, 3720, 4860, 5280, 315},
            {emailCaption, "Label8", Label, 240, 5325, 3375, 255, "Email Address:"},
            {email, "Text8", TextBox, 3720, 5280, 5280, 315},
            {soapboxCaption, "Label11", Label, 240, 5745, 8760, 255,
             "Soapbox (Add any comments you would like to make about the contest):"},
            {soapbox, "Text11", TextBox, 240, 6015, 8760, 315},
            {writeCabrilloButton, "Command4", Button, 3720, 6540, 2775, 375, "Write Cabrillo Log File"},
            {doneButton, "Command3", Button, 6720, 6540, 2280, 375, "Done"},
        });
    // Enter in a text box would otherwise press one of these buttons.
    for (QPushButton* button : {writeCabrilloButton, doneButton}) button->setAutoDefault(false);
    layout_.apply();

    // No transmitter option is preset, so entry() reports None until one is chosen.
    singleOperatorOption->setChecked(true);
    allBandsOption->setChecked(true);
    lowPowerOption->setChecked(true);
    // The toggled handlers are connected further down, so presetting "All" does not run
    // allBandsChosen and the band box has to be disabled here.
    singleBandCaption->setEnabled(false);
    singleBand->setEnabled(false);

    for (QLineEdit* field : {section, operators})
        KeyAdapter::of(field).onKeyPress([this](int& k) { upperCaseKeyPress(k); });
    // The signal comes for the button switched off as well as for the one switched on; only the
    // latter may act, or both handlers would run on each change.
    connect(allBandsOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on) allBandsChosen();
    });
    connect(singleBandOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on) singleBandChosen();
    });
    // The sheet is hidden and not unloaded, so its entries are still there when it is shown again.
    // Nothing is saved on this way out.
    connect(doneButton, &QPushButton::clicked, this, [this] { hide(); });
    connect(writeCabrilloButton, &QPushButton::clicked, this, [this] { writeCabrillo(); });
}

void SummarySheet::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());
    // The boxes are filled from the per-user settings alone; the shared preferences are written by
    // this sheet but not read back.
    for (const AddressFact& fact : kAddressFacts)
        (this->*fact.box)->setText(UserSettings::get(QLatin1String(fact.setting)));
}

void SummarySheet::allBandsChosen() {
    singleBandCaption->setEnabled(false);
    singleBand->setEnabled(false);
    singleBand->clear();
}

// Offers the band of the log's first contact, row 1, as a start: "20" there becomes "20M". Text
// from an earlier choice is replaced.
void SummarySheet::singleBandChosen() {
    singleBandCaption->setEnabled(true);
    singleBand->setEnabled(true);
    // An empty log has no first band to offer.
    singleBand->setText(
        app_.sharedLog.contacts().LogCount() > 0 ? app_.sharedLog.contacts().row(1).uband + u'M' : QString());
}

// The section and the operators' calls are upper-cased as typed, by the main window's filter.
void SummarySheet::upperCaseKeyPress(int& KeyAscii) {
    // The key code is passed by reference so that the filter can change it. Without a loaded main
    // window the key goes through as typed.
    if (MainWindow* main = app_.loaded<MainWindow>()) main->entryLine().Capital(KeyAscii);
}

// Gathers the values without checking or trimming the boxes; writeCabrillo has the result checked
// before any file is written.
CabrilloEntry SummarySheet::entry() const {
    CabrilloEntry e;
    const StationPreferences& p = app_.prefs;
    e.programTitle = ReportFiles::programTitle(QLatin1String(MainWindow::kCaption));
    e.stationCall = p.StationCall;
    e.stationSPC = p.StationSPC;
    e.stationMode = p.StationMode;
    e.arrlSection = section->text();
    // Single is the fallback and needs no test of its own button.
    e.op = multiOperatorOption->isChecked()    ? CabrilloEntry::Operator::Multiple
           : singleAssistedOption->isChecked() ? CabrilloEntry::Operator::SingleAssisted
                                               : CabrilloEntry::Operator::Single;
    // Unlike the other groups, this one can have nothing chosen, which gives None.
    e.transmitters = oneTransmitterOption->isChecked()     ? CabrilloEntry::Transmitters::One
                     : twoTransmittersOption->isChecked()  ? CabrilloEntry::Transmitters::Two
                     : multiTransmitterOption->isChecked() ? CabrilloEntry::Transmitters::Multiple
                                                           : CabrilloEntry::Transmitters::None;
    e.allBands = !singleBandOption->isChecked();
    e.singleBand = singleBand->text();
    e.power = highPowerOption->isChecked() ? CabrilloEntry::Power::High
              : qrpOption->isChecked()     ? CabrilloEntry::Power::Qrp
                                           : CabrilloEntry::Power::Low;
    // The score comes from the main window's panel; when that window is not loaded, the entry
    // keeps its initial score.
    if (MainWindow* main = app_.loaded<MainWindow>()) e.claimedScore = main->scorePanel().claimedScore();
    e.operators = operators->text();
    e.club = club->text();
    e.name = name->text();
    e.address1 = address1->text();
    e.address2 = address2->text();
    e.email = email->text();
    e.soapbox = soapbox->text();
    return e;
}

// The one way this sheet reports a failure, whether in reading the log, checking the entry,
// writing the file or saving the address.
void SummarySheet::failed(const QString& description) {
    app_.prompter().beep();
    app_.prompter().message(description, ReportFiles::kWriteErrorTitle);
}

// Runs from checks to saving and leaves at the first step that fails, so nothing is written for an
// entry that does not pass. The message boxes come one at a time, and the success message appears
// only once the bytes are written.
void SummarySheet::writeCabrillo() {
    // A refresh that failed while the sheet was open may have left the log partial.
    if (app_.sharedLog.lastReloadFailed()) {
        failed(
            QStringLiteral("The log could not be read from the shared log file, so the Cabrillo file would "
                           "miss contacts.  Nothing was written."));
        return;
    }
    // Trims the call in the preferences themselves, and before entry() copies it, so the check,
    // the suggested file name and the file all use the trimmed call.
    app_.prefs.StationCall = app_.prefs.StationCall.trimmed();
    const CabrilloEntry e = entry();
    if (Status s = checkCabrilloEntry(e); !s) {
        failed(s.description());
        return;
    }

    FileDialogRequest request;
    request.filter = QStringLiteral("LOG Files (*.log) | *.log");
    request.initialPath = app_.folders.dataFile(CallForFileName(e.stationCall) + QStringLiteral(".log"));
    const std::optional<QString> chosen = app_.prompter().saveFile(request);
    // Cancelling the dialog ends quietly, with nothing written and no address saved.
    if (!chosen) return;
    // A relative name is taken from the work folder, while an absolute path passes through
    // unchanged.
    const QString path = QDir(app_.folders.WorkDir).absoluteFilePath(*chosen);
    if (Status s = TextFiles::writeBytes(path, cabrilloFile(app_.sharedLog.contacts(), e)); !s) {
        failed(s.description());
        return;
    }
    app_.prompter().beep();
    const LogArrays& log = app_.sharedLog.contacts();
    // The file is written even when some contacts are not valid. Their number is added to the
    // message, and with none the added text is empty.
    app_.prompter().message(
        ReportFiles::writtenText(path) +
            QStringLiteral("\r\n\r\nAttach this file to an e-mail addressed for contest "
                           "submission.  If you wish to print this file, you can open it with "
                           "Notepad or Wordpad to print.") +
            ReportFiles::notValidText(
                cabrilloContactsNotValid(log), log.LogCount(),
                QStringLiteral("a band other than the six contest bands, an empty call, "
                               "report or power, or a date or time that is none")),
        ReportFiles::kWrittenTitle);
    doneButton->setFocus();
    // The file already stands at this point; a failure here concerns only the remembered address.
    if (Status s = saveAddress(); !s) failed(s.description());
}

// Saves in two passes, the user's own settings before the shared ones, so a failure with the
// shared document leaves the settings already stored. The first failure ends the saving and is
// returned. Values are trimmed here, though the boxes keep what was typed.
Status SummarySheet::saveAddress() {
    for (const AddressFact& fact : kAddressFacts) {
        if (Status s = UserSettings::save(QLatin1String(fact.setting), (this->*fact.box)->text().trimmed());
            !s)
            return s;
    }
    // The address comparison below is true for the last row alone, so of the six calls the first
    // five pass false and the one for the club passes true. The document is thus written once,
    // with all the values set. A failure in an earlier call returns before that write.
    const AddressFact& last = kAddressFacts[std::size(kAddressFacts) - 1];
    for (const AddressFact& fact : kAddressFacts) {
        if (Status s = app_.sharedPrefs.set(QLatin1String(fact.sharedKey),
                                            (this->*fact.box)->text().trimmed(), &fact == &last);
            !s)
            return s;
    }
    return Status::ok();
}
