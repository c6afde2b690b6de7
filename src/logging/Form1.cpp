/*
 * Builds the main window once, in the constructor: widgets first, then menus, then the layout,
 * then the signal connections, and last the timers. The build steps store raw pointers in public
 * members, which the rest of the form's handlers use directly, so nothing may touch a control
 * before its build step has run. Positions are handed to the shared layout_ object as the widgets
 * are made and take effect when it is applied. Two small entry points stand apart from the build:
 * one saves the station preferences, the other passes window activation on to the form's own
 * handler.
 */
#include "logging/Form1.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include "app/App.h"
#include "platform/ClickLabel.h"
#include "platform/VbColor.h"

namespace {

// Returns the pointer it was given with its exact type kept, so a widget can be created, named and
// assigned in one expression. The object name matches the member name, which lets Qt look the
// widget up by name.
template <class T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

// The order of calls matters. The control and menu pointers have no initial value in the class, so
// the wire functions, which connect to them, can run only after buildControls and buildMenus have
// set them.
Form1::Form1(App& app) : QMainWindow(nullptr), app_(app), layout_(*this, kGridWidth, kGridHeight) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kCaption));
    // Must come before buildControls, which takes centralWidget() as the parent of the controls it
    // creates.
    setCentralWidget(named(new QWidget(this), "client"));
    buildControls();
    buildMenus();
    // Applied after the last placement, because buildControls still changes font names and sizes
    // in the layout records after placing a widget.
    layout_.apply();
    wireEntryLine();
    wireBandSelection();
    wireContactList();
    wireRefresh();
    wireClocks();
    wireKeysAndMenus();
    wireReports();

    // Intervals are in milliseconds, so 60000 is one minute. Timer3 gets an interval here but is
    // not started with the other two; starting it is left to other code.
    Timer1.setInterval(60000);
    Timer2.setInterval(1000);
    Timer3.setInterval(60000);
    Timer1.start();
    Timer2.start();
}

// The widgets are children of the central widget, so Qt deletes them with the window and the
// member pointers must not be deleted by hand. The four lambdas below each create, name and place
// one kind of control.
void Form1::buildControls() {
    QWidget* client = centralWidget();
    // Arguments after the text are left, top, width and height in layout units, not pixels. The
    // entry controls run from 120 at the left to 9480 at the right.
    auto caption = [&](const char* name, const QString& text, double l, double t, double w, double h) {
        auto* label = named(new QLabel(text, client), name);
        layout_.place(label, ControlKind::Label, l, t, w, h);
        return label;
    };
    // Height 375 and font size 12 are fixed so the entry fields line up. Qt applies maxLength to
    // text set by code as well as to typing, so a longer value is cut to fit.
    auto field = [&](const char* name, int maxLength, double l, double t, double w) {
        auto* edit = named(new QLineEdit(client), name);
        edit->setMaxLength(maxLength);
        layout_.place(edit, ControlKind::TextBox, l, t, w, 375, 12);
        return edit;
    };
    auto button = [&](const char* name, const QString& text, double l, double t, double w, double h) {
        auto* b = named(new QPushButton(text, client), name);
        layout_.place(b, ControlKind::Button, l, t, w, h);
        return b;
    };
    // A value label is a caption with a larger font. The size is changed in the layout record
    // rather than on the widget, so that it is in place when the layout is applied.
    auto value = [&](const char* name, const QString& text, double l, double t, double w, double h) {
        auto* label = caption(name, text, l, t, w, h);
        layout_.geometryOf(label).FontSize = 9.75;
        return label;
    };

    // The entry line: captions above the five fields, then the post-contest time and date.
    lblCallCaption = caption("lblCallCaption", "Call", 120, 60, 1800, 240);
    // Columns are laid out by hand with a gap of 120: Call ends at 120 + 1800 = 1920 and this one
    // starts at 2040. Widening a field means moving everything to its right, and the caption above
    // it too.
    lblRstrCaption = caption("lblRstrCaption", "Rst(R)", 2040, 60, 600, 240);
    lblSecCaption = caption("lblSecCaption", "Power", 2760, 60, 900, 240);
    lblRstsCaption = caption("lblRstsCaption", "Rst(S)", 3780, 60, 600, 240);
    lblCntryCaption = caption("lblCntryCaption", "Country", 4500, 60, 2400, 240);
    // The fields repeat the left and width of their captions, so a change to one of the pair must
    // be made to the other.
    txtCall = field("txtCall", 13, 120, 300, 1800);
    txtRSTR = field("txtRSTR", 3, 2040, 300, 600);
    txtSec = field("txtSec", 6, 2760, 300, 900);
    txtRSTS = field("txtRSTS", 3, 3780, 300, 600);
    txtCntry = field("txtCntry", 30, 4500, 300, 2400);
    Label3 = value("Label3", "New", 6960, 330, 540, 300);
    Label3->setAlignment(Qt::AlignCenter);
    setBackColor(Label3, 0xC0);
    setForeColor(Label3, VbColors::White);
    lblPostConTime = caption("lblPostConTime", "Time", 7620, 60, 660, 240);
    lblPostConDate = caption("lblPostConDate", "Date", 8400, 60, 1080, 240);
    txtPostConTime = field("txtPostConTime", 5, 7620, 300, 660);
    txtPostConDate = field("txtPostConDate", 10, 8400, 300, 1080);
    // The post-contest captions and fields are hidden explicitly, so showing the window does not
    // reveal them. They keep their place on the entry line until something shows them.
    for (QLabel* l : {lblPostConTime, lblPostConDate}) {
        setBackColor(l, VbColors::DarkBlue);
        setForeColor(l, VbColors::White);
        l->hide();
    }
    txtPostConTime->hide();
    txtPostConDate->hide();

    lblBearingCaption = caption("lblBearingCaption", "Bearing", 120, 780, 700, 270);
    Label18 = value("Label18", "365", 840, 780, 600, 270);
    lblDistanceCaption = caption("lblDistanceCaption", "Distance", 1560, 780, 800, 270);
    Label19 = value("Label19", "10,000", 2400, 780, 900, 270);
    lblContinentCaption = caption("lblContinentCaption", "Continent", 3420, 780, 900, 270);
    Label22 = value("Label22", "NA", 4380, 780, 500, 270);
    // The ampersand makes Alt+C press the button, which is the shortcut its tooltip promises.
    // Changing the caption can break that.
    cmdClear = button("cmdClear", "&Clear", 5040, 750, 1000, 360);
    cmdClear->setToolTip(QStringLiteral("Click to clear entry fields or press ALT C"));
    // Starts with the logged-off caption, matching the initial LoggedOn of false. cmdLogOn_Click
    // swaps the same text later, so the wording is kept in two places.
    cmdLogOn = button("cmdLogOn", "&Log \"Time On\"", 6120, 750, 1800, 360);

    lblDialog = named(new QLabel(client), "lblDialog");
    // place() returns the layout record, which is how a font name is set for this one label.
    layout_.place(lblDialog, ControlKind::Label, 120, 1200, 9360, 360, 12).FontName = QStringLiteral("Arial");
    setBackColor(lblDialog, VbColors::Teal);
    setForeColor(lblDialog, VbColors::Black);
    // A copy of the label's font that adds the bold weight; it is used again for lblDupe. Family
    // and size are given separately through the layout records.
    QFont bold = lblDialog->font();
    bold.setBold(true);
    lblDialog->setFont(bold);

    lblPossDup = caption("lblPossDup", "               Possible Duplicates", 120, 1620, 2900, 270);
    setBackColor(lblPossDup, VbColors::DarkBlue);
    setForeColor(lblPossDup, VbColors::White);
    cmdDup = button("cmdDup", "On", 3060, 1620, 600, 270);
    cmdDup->setToolTip(QStringLiteral("Displaying partial dupes slows the program on older pc's."));
    lblDupe = named(new QLabel(client), "lblDupe");
    layout_.place(lblDupe, ControlKind::Label, 3720, 1620, 5760, 270, 9).FontName = QStringLiteral("Arial");
    lblDupe->setFont(bold);
    setBackColor(lblDupe, VbColors::ButtonFace);

    // The contact list and its buttons; the spot list and band map take the space below when shown.
    ListView1 = named(new QTreeWidget(client), "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setToolTip(QStringLiteral("Click record number to edit or delete a contact."));
    layout_.place(ListView1, ControlKind::ListView, 120, 2000, 5580, 3700);
    cmdList = button("cmdList", "Last 20", 120, 5760, 1200, 330);
    cmdList->setToolTip(QStringLiteral("List all or last 20 contacts (Listing all will slow the program)"));
    // This caption is also state: ApplyBand compares it with "Current Band" to decide whether a
    // band change must refill the contact list. Rewording it on either side breaks that test.
    Command2 = button("Command2", "All Bands", 1380, 5760, 1200, 330);
    cmdEdit = button("cmdEdit", "Edit Contact", 2640, 5760, 1400, 330);
    cmdDelete = button("cmdDelete", "Delete Contact", 4100, 5760, 1400, 330);
    // Hidden at the start, when no contact has been chosen.
    cmdEdit->hide();
    cmdDelete->hide();
    txtDX = named(new QTreeWidget(client), "txtDX");
    txtDX->setRootIsDecorated(false);
    // Shares its rectangle with lblDX below, so the two would cover each other if shown together.
    // It starts at 6150, just under the list buttons, which end at 5760 + 330 = 6090.
    layout_.place(txtDX, ControlKind::ListView, 120, 6150, 5580, 900);
    txtDX->hide();
    lblDX = named(new QLabel(client), "lblDX");
    layout_.place(lblDX, ControlKind::Label, 120, 6150, 5580, 900);
    setBackColor(lblDX, VbColors::White);
    lblDX->hide();

    // Station, clocks and operating time.
    Label2 = value("Label2", "", 5820, 2000, 1200, 270);
    Label4 = value("Label4", "", 7080, 2000, 500, 270);
    lblModeCaption = caption("lblModeCaption", "Mode", 7620, 2000, 450, 270);
    Label30 = value("Label30", "", 8070, 2000, 450, 270);
    lblBandCaption = caption("lblBandCaption", "Band", 8580, 2000, 420, 270);
    // Created by hand because the value helper makes a plain QLabel, which has no clicked signal.
    // The text is filled in by ApplyBand.
    Label21 = named(new ClickLabel(client), "Label21");
    layout_.place(Label21, ControlKind::Label, 9000, 2000, 480, 270, 9.75);
    lblUtcCaption = caption("lblUtcCaption", "UTC", 5820, 2300, 450, 270);
    lblutctime = value("lblutctime", "", 6270, 2300, 1000, 270);
    lblCurTime = value("lblCurTime", "", 7440, 2300, 1200, 270);
    Label16 = value("Label16", "", 8700, 2300, 600, 270);
    lblTimeOnCaption = caption("lblTimeOnCaption", "Total Time On:", 5820, 2600, 1500, 270);
    lblttrack = value("lblttrack", "00:00:00", 7380, 2600, 1000, 270);

    // Score statistics, rates and the per-band counts and country lists.
    lblScoreCaption = caption("lblScoreCaption", "Score Statistics", 5820, 2900, 3660, 240);
    // Holds addresses of the member pointers, not the pointers themselves, because the loop below
    // creates the labels and stores them through these addresses.
    struct ScoreRow {
        QLabel** caption;
        QLabel** value;
        const char* captionName;
        const char* valueName;
        const char* text;
    };
    const ScoreRow rows[] = {
        {&lblTotConCaption, &lblTotCon, "lblTotConCaption", "lblTotCon", "Total Contacts ............"},
        {&lblsectogoCaption, &lblsectogo, "lblsectogoCaption", "lblsectogo", "Total Multipliers ..........."},
        {&lblTotSecCaption, &lblTotSec, "lblTotSecCaption", "lblTotSec", "Total QSO Points ........"},
        {&lblTotScoreCaption, &lblTotScore, "lblTotScoreCaption", "lblTotScore",
         "Total Score.................."},
        {&lblAQSO60Caption, &lblAQSO60, "lblAQSO60Caption", "lblAQSO60", "QSOs / Hr (last 60 min)"},
        {&lblAQSO20Caption, &lblAQSO20, "lblAQSO20Caption", "lblAQSO20", "QSOs / Hr (last 20 min)"},
    };
    // Six rows of 240 end at 3140 + 1440 = 4580, just above the band labels at 4620. A seventh row
    // would overlap them.
    double top = 3140;
    for (const ScoreRow& r : rows) {
        *r.caption = caption(r.captionName, QLatin1String(r.text), 5820, top, 2400, 240);
        *r.value = value(r.valueName, QStringLiteral("0"), 8280, top, 1200, 240);
        top += 240;
    }

    // The four arrays are read with one index and must stay in the same order, 160 down to 10,
    // which is also the order bandLabels, bandLists and the band handlers rely on.
    const char* labelNames[] = {"lbl160", "lbl80", "lbl40", "lbl20", "lbl15", "lbl10"};
    const char* listNames[] = {"List1", "List2", "List3", "List4", "List5", "List6"};
    ClickLabel** labels[] = {&lbl160, &lbl80, &lbl40, &lbl20, &lbl15, &lbl10};
    QListWidget** lists[] = {&List1, &List2, &List3, &List4, &List5, &List6};
    // Three columns and two rows. For i = 4 the column is 1 and the row is the second, giving left
    // 5820 + 1230 = 7050 and top 5880. The lists sort themselves, so a row number is not the order
    // of insertion.
    for (int i = 0; i < 6; ++i) {
        const double left = 5820 + (i % 3) * 1230;
        const double rowTop = i < 3 ? 4620 : 5880;
        *labels[i] = named(new ClickLabel(client), labelNames[i]);
        layout_.place(*labels[i], ControlKind::Label, left, rowTop, 1200, 240);
        setBackColor(*labels[i], VbColors::DarkBlue);
        setForeColor(*labels[i], VbColors::White);
        *lists[i] = named(new QListWidget(client), listNames[i]);
        (*lists[i])->setSortingEnabled(true);
        layout_.place(*lists[i], ControlKind::ListBox, left, rowTop + 240, 1200, 780);
    }
    // Fills the gap between the two rows exactly: the upper lists end at 4620 + 240 + 780 = 5640
    // and the lower labels begin at 5880.
    Label10 = caption("Label10", "#Contacts / #Countries", 5820, 5640, 3660, 240);
    Label10->setAlignment(Qt::AlignCenter);

    // Each call places the second widget after the first, so the chain must be built from front to
    // back. Tab skips the post-contest fields while they are hidden.
    setTabOrder(txtCall, txtRSTR);
    setTabOrder(txtRSTR, txtSec);
    setTabOrder(txtSec, txtRSTS);
    setTabOrder(txtRSTS, txtCntry);
    setTabOrder(txtCntry, txtPostConTime);
    setTabOrder(txtPostConTime, txtPostConDate);
}

// Entries appear in the order they are added, so the order of these statements is the order on
// screen.
void Form1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto item = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // Only creates the menu and gives it an owner. The caller must still pass it to addMenu, or it
    // never appears.
    auto submenu = [](QWidget* parent, const char* name, const QString& text) {
        QMenu* m = new QMenu(text, parent);
        m->setObjectName(QLatin1String(name));
        return m;
    };

    mnuFile = submenu(this, "mnuFile", "&File");
    bar->addMenu(mnuFile);
    mnuNew = item(mnuFile, "mnuNew", "&New");
    mnuOpen = item(mnuFile, "mnuOpen", "Open");
    mnuprintrec = item(mnuFile, "mnuprintrec", "Print");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuDash1"));
    mnuArchive = item(mnuFile, "mnuArchive", "A&rchive Current Log");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuLine21"));
    mnuWriteSumm = item(mnuFile, "mnuWriteSumm", "&Write Cabrillo File");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuLine"));
    mnuHestanLogExport = item(mnuFile, "mnuHestanLogExport", "&Export for HestanLog Import");
    mnuADIF = item(mnuFile, "mnuADIF", "Export &ADIF");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuDash2"));
    mnuCombine = item(mnuFile, "mnuCombine", "&Combine or Restore from Backup");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuDash3"));
    mnuCopyListtoClipboard = item(mnuFile, "mnuCopyListtoClipboard", "Copy &Listed Items to Clipboard");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuLine22"));
    mnuExit = item(mnuFile, "mnuExit", "E&xit");
    // Never available to the operator.
    for (QAction* a : {mnuOpen, mnuprintrec, mnuHestanLogExport}) a->setEnabled(false);

    mnuOptions = submenu(this, "mnuOptions", "&Options");
    bar->addMenu(mnuOptions);
    mnuTransmit = submenu(mnuOptions, "mnuTransmit", "&Transmit");
    mnuOptions->addMenu(mnuTransmit);
    mnuCWSetup = item(mnuTransmit, "mnuCWSetup", "&CW Setup");
    mnuPhoneSetup = item(mnuTransmit, "mnuPhoneSetup", "&Phone Setup");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine9"));
    mnuAppearance = submenu(mnuOptions, "mnuAppearance", "&Appearance");
    mnuOptions->addMenu(mnuAppearance);
    mnuFormSize = item(mnuAppearance, "mnuFormSize", "&Form Size");
    mnuTaskbar = item(mnuAppearance, "mnuTaskbar", "&Taskbar");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine7"));
    mnuRefresh = item(mnuOptions, "mnuRefresh", "&Refresh Rate");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine6"));
    mnuRigInterface = item(mnuOptions, "mnuRigInterface", "Rig &Interface");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine8"));
    mnuDXSpottingMain = submenu(mnuOptions, "mnuDXSpottingMain", "&DX Spotting");
    mnuOptions->addMenu(mnuDXSpottingMain);
    mnuDXSpotting = item(mnuDXSpottingMain, "mnuDXSpotting", "&Configure");
    mnuViewSpectrumMap = item(mnuDXSpottingMain, "mnuViewSpectrumMap", "&View Spectrum Map");
    mnuSpotDXOnEntry = item(mnuDXSpottingMain, "mnuSpotDXOnEntry", "&Spot DX On Entry");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine10"));
    mnuBlind = item(mnuOptions, "mnuBlind", "&Voice Navigation");
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuLine29"));
    mnuPostContest = item(mnuOptions, "mnuPostContest", "&Post Contest Mode");

    // An action placed directly on the bar, with no menu under it, so clicking it triggers at
    // once. Graph and Help below work the same way.
    mnuSetup = bar->addAction(QStringLiteral("&Setup"));
    mnuSetup->setObjectName(QStringLiteral("mnuSetup"));

    // The underlined characters are chosen to differ within this menu: 6, 8, 4, 2, 5, 1 and P. A
    // new entry needs a key of its own.
    mnuBand = submenu(this, "mnuBand", "&Band");
    bar->addMenu(mnuBand);
    mnu160 = item(mnuBand, "mnu160", "1&60");
    mnu80 = item(mnuBand, "mnu80", "&80");
    mnu40 = item(mnuBand, "mnu40", "&40");
    mnu20 = item(mnuBand, "mnu20", "&20");
    mnu15 = item(mnuBand, "mnu15", "1&5");
    mnu10 = item(mnuBand, "mnu10", "&10");
    mnuBand->addSeparator()->setObjectName(QStringLiteral("mnuLine14"));
    mnuPrivileges = item(mnuBand, "mnuPrivileges", "&Privileges");

    mnuGraph = bar->addAction(QStringLiteral("&Graph"));
    mnuGraph->setObjectName(QStringLiteral("mnuGraph"));
    mnuHelp = bar->addAction(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    // Without this, setChecked has no effect and ApplyBand could not mark the band. The band items
    // are not an exclusive group: a click toggles one by itself, then ApplyBand clears all six and
    // checks the current band, so clicking the band already in use leaves it checked.
    for (QAction* a :
         {mnuTaskbar, mnuSpotDXOnEntry, mnuPostContest, mnu160, mnu80, mnu40, mnu20, mnu15, mnu10})
        a->setCheckable(true);
}

// Writes the preferences as they are in memory, so callers change app_.prefs first. A failure is
// returned, not shown; ApplyBand and cmdLogOn_Click tell the operator themselves.
Status Form1::SavePref() {
    return writeStationPreferences(app_.folders.workFile(QLatin1String(kStationPreferencesFile)), app_.prefs);
}

// Form_Activate runs each time the window becomes active, not just the first time, so it must
// tolerate being repeated.
bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    // The event is still passed on, activation included, because QMainWindow needs it for its own
    // handling.
    return QMainWindow::event(event);
}
