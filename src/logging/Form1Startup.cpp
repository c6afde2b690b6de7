// The main window's start-up and shutdown.
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

#include "app/App.h"
#include "keying/BlindFrm.h"
#include "keying/CWFrm.h"
#include "keying/PhoneFrm.h"
#include "keying/frmCWStrings.h"
#include "keying/frmWinKey.h"
#include "logging/Form1.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/SequentialFile.h"
#include "rig/RigControlfrm.h"
#include "spots/PacketSpotfrm.h"
#include "spots/SpectrumMap.h"

namespace {

// Brings the main window from its first layout to a working station and takes it down again.
// Form_Load first sizes the window and reads the preferences, then loads the country table, runs
// the station setup, opens the log and restores the keyer settings. Closing the window or choosing
// Exit goes through the application's closeProgram, while closeDown unloads the other windows and
// stores the operating time. The application object holds the preferences and entry state that
// these steps share.
struct Column {
    const char* caption;
    double width;  // twips on the design grid
};

constexpr Column kContactColumns[] = {{"Rec#", 570}, {"Call", 890},     {"Rec", 450},
                                      {"Pwr", 450},  {"Snt", 450},      {"Date / Time", 950},
                                      {"Bnd", 450},  {"Country", 1460}, {"Tr", 350}};
constexpr Column kSpotColumns[] = {{"Call", 1040},     {"Frequency", 880}, {"QTH", 1500}, {"Status", 1500},
                                   {"Comments", 2400}, {"Prefix", 520},    {"Time", 600}, {"From", 520}};

const QString kCountryFileError = QStringLiteral(
    "Error reading country file (arrlpre2.txt).  Using notepad, open this file and check to make sure that "
    "there "
    "are quotes around each field and that they are separated by commas.");

// The refresh interval the timer runs with: a stored value outside the accepted range (a hand-edited or
// damaged preference file) would make the timer fire without pause, so it falls back to one minute.
int refreshIntervalMs(float stored) {
    // Written as a negated range so that a NaN, which fails every comparison, also gives one
    // minute. A stored 5999 becomes 60000, and 7500.4 becomes 7500.
    if (!(stored >= 6000 && stored <= 60000)) return 60000;
    return int(std::lround(stored));
}

}  // namespace

// The steps run in order of need, and a failure of the preferences, the country table or the setup
// reports itself and returns, so nothing after it runs. A failed preference read therefore also
// leaves out the UTC check, the setup and the question about the log.
void Form1::Form_Load() {
    StationPreferences& prefs = app_.prefs;
    Prompter& prompter = app_.prompter();

    // First region: window, lists and the station preferences.
    Label3->hide();
    app_.entry.TimeOnStamp = app_.clock().now();
    ScreenScaling::ScaleFormToFullScreen(layout_.form(), layout_.screen());
    SizeBandLists();
    lblDialog->setText(QStringLiteral("Select a band from the menu bar and click Log \"Time On\" below!"));

    // Column widths grow with the form: on a form 1.5 times the grid width, the 890 twips of
    // "Call" become 1335.
    const double widthRatio = layout_.form().Width / kGridWidth;
    auto addColumns = [&](QTreeWidget* list, auto& columns) {
        QStringList headers;
        // A reference into the layout's own record, so the widths put in here are what the layout
        // keeps for this list. Clearing first keeps a second run from appending a second set.
        std::vector<double>& widths = layout_.geometryOf(list).ColumnWidths;
        widths.clear();
        for (const Column& c : columns) {
            headers << QLatin1String(c.caption);
            widths.push_back(c.width * widthRatio);
        }
        list->setHeaderLabels(headers);
    };
    addColumns(ListView1, kContactColumns);
    addColumns(txtDX, kSpotColumns);
    // Applied once both lists have their column widths.
    layout_.apply();

    Label18->clear();
    Label19->clear();
    Label22->clear();
    app_.entry.PartialDupeOn = true;

    if (Status s =
            readStationPreferences(app_.folders.workFile(QLatin1String(kStationPreferencesFile)), prefs);
        !s) {
        prompter.beep();
        prompter.message(QStringLiteral("Error loading default data."),
                         QStringLiteral("Error opening default data."));
        return;
    }
    // Has to follow the preference read, since it compares the stored UTC offset with the one the
    // clock gives.
    CheckUTCOffset();
    TaskbarResize();
    Timer3.setInterval(refreshIntervalMs(prefs.RefreshInterval));
    if (prefs.FormSizePercent < 100) FormSizeScale();
    Label30->setText(prefs.StationMode);
    ApplyBand();

    // Second region: country table, station setup and log, keyer settings, rig.
    if (Status s = app_.countries.load(app_.folders); !s) {
        prompter.beep();
        prompter.message(kCountryFileError, QStringLiteral("Error opening country list file."));
        return;
    }
    if (Status s = mnuSetup_Click(); !s) {
        prompter.message(QStringLiteral("The start-up could not be completed.  ") + s.description(),
                         QStringLiteral("Start-up Error"));
        return;
    }
    // The setup also returns success when the program was ended from its dialog, so that case
    // needs its own test before the log question is asked.
    if (app_.ended()) return;
    AskContinueLog();
    ShowTimeTrack();
    loadVoiceKeyerSettings();
    LoadCWSettings();
    if (prefs.RigType.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
        app_.reach<RigControlfrm>().Command1_Click();
}

// The file is read strictly in sequence: ten message texts, the option number, the repeat time and
// one last text. The order of the reads is the file's format, so moving one shifts every value
// after it. Each value is set as it is read, so an error midway keeps the earlier ones.
void Form1::loadVoiceKeyerSettings() {
    try {
        SequentialReader in = SequentialReader::fromFile(app_.folders.workFile(QStringLiteral("wave2.txt")));
        PhoneFrm& phone = app_.reach<PhoneFrm>();
        for (QLineEdit* box : {phone.Text1, phone.Text2, phone.Text3, phone.Text4, phone.Text5, phone.Text6,
                               phone.Text7, phone.Text8, phone.Text9, phone.Text10})
            box->setText(in.text());
        const double line = in.number();
        // 0, 1 and 2 select the three options; another number leaves the selection as it is.
        if (line == 0)
            phone.Option1->setChecked(true);
        else if (line == 1)
            phone.Option2->setChecked(true);
        else if (line == 2)
            phone.Option3->setChecked(true);
        const QString loop = in.text();
        phone.txtPHLoop->setText(loop);
        const std::optional<double> seconds = toNumber(loop);
        if (!seconds) return;
        // The file holds seconds and the timer takes milliseconds, so 2.5 becomes 2500.
        phone.tmrRepeat.setInterval(int(std::lround(*seconds * 1000)));
        phone.Text11->setText(in.text());
    } catch (const SequentialError&) {
        // A missing or damaged file leaves the voice keyer's own values.
    }
}

// Reads in the fixed order of the file, like loadVoiceKeyerSettings, and then puts the chosen
// keyer into effect. The keyer type is kept in the shared keying state as soon as it is read, but
// its option is selected only after the remaining fields.
void Form1::LoadCWSettings() {
    try {
        SequentialReader in = SequentialReader::fromFile(app_.folders.workFile(QStringLiteral("CW.txt")));
        CWFrm& cw = app_.reach<CWFrm>();
        for (QLineEdit* box :
             {cw.Text1, cw.Text2, cw.Text3, cw.Text4, cw.Text5, cw.Text6, cw.Text7, cw.Text8})
            box->setText(in.text());
        const QString f9 = in.text();
        // An empty ninth message is replaced by a default text; the other messages may stay empty.
        cw.Text9->setText(f9.isEmpty() ? QStringLiteral("VVV DE ") : f9);
        for (QLineEdit* box : {cw.Text10, cw.Text11, cw.Text12, cw.Text13, cw.txtSpace})
            box->setText(in.text());
        app_.keying.KeyerType = Keyer(in.byte());
        cw.Text14->setText(in.text());
        // Any value that rounds to something other than 0 counts as checked, so both 1 and -1 do.
        cw.Check1->setChecked(std::lround(in.number()) != 0);
        const QString loop = in.text();
        cw.txtCWLoop->setText(loop);
        const std::optional<double> seconds = toNumber(loop);
        if (!seconds) return;
        cw.tmrRepeat.setInterval(int(std::lround(*seconds * 1000)));

        for (QRadioButton* option : {cw.Option1, cw.Option2, cw.Option3}) option->setChecked(false);
        // Setting a radio button from code emits no clicked signal, so the matching handler is
        // called directly after it.
        switch (app_.keying.KeyerType) {
            case Keyer::SerialRts:
                cw.Option1->setChecked(true);
                cw.Option1_Click();
                break;
            case Keyer::SerialDtr:
                cw.Option2->setChecked(true);
                cw.Option2_Click();
                break;
            case Keyer::PrinterPort:
                cw.Option3->setChecked(true);
                cw.Option3_Click();
                break;
            case Keyer::None:
                cw.Option4->setChecked(true);
                cw.Option4_Click();
                break;
            case Keyer::WinKey:
                cw.Option5->setChecked(true);
                cw.Option5_Click();
                break;
            default:
                break;
        }
    } catch (const SequentialError&) {
        // A missing or damaged file leaves the CW window's own values.
    }
}

void Form1::Form_Activate() {
    RefreshBandMap();
}

void Form1::Form_Unload() {
    app_.unload<PhoneFrm>();
    app_.unload<CWFrm>();
    app_.unload<BlindFrm>();
    app_.unload<RigControlfrm>();
    app_.unload<PacketSpotfrm>();
    app_.unload<SpectrumMap>();
    app_.unload<frmCWStrings>();
    app_.unload<frmWinKey>();
}

// Runs its work once. The flag is set before anything else, so a second call, even one made while
// the message below is open, returns at once.
void Form1::closeDown() {
    if (closedDown_) return;
    closedDown_ = true;
    Form_Unload();
    EntryState& entry = app_.entry;
    // Only a logged-on operator has a running time to store. The preference is replaced by that
    // running total, not added to it.
    if (entry.LoggedOn) {
        app_.prefs.OperatingSeconds = entry.OperatingSecondsNow;
        if (Status s = SavePref(); !s)
            app_.prompter().message(
                QStringLiteral("The operating time could not be saved.  ") + s.description(),
                QStringLiteral("Unable to save preferences."));
        entry.LoggedOn = false;
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    // A nonzero value keeps the window open and the program running; only an accepted close goes
    // on to end the program.
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    app_.closeProgram();
}

void Form1::mnuExit_Click() {
    app_.closeProgram();
}
