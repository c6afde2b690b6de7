/*
 * Runs the fields where a contact is typed, with their status lines and the bearing, distance and
 * continent labels. Text changes drive most of the work: a new call starts the country lookup and
 * is copied to the keying state, as a new sent report is, and a new country updates the multiplier
 * mark. Entering a field may ask for a spoken prompt by signal. Leaving a filled call field runs
 * the duplicate check and then fills empty reports, while clear brings the fields and status lines
 * back to an empty entry.
 */
#include "logging/EntryLine.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/EntryKeys.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/KeyFilters.h"
#include "platform/VbColor.h"

EntryLine::EntryLine(App& app, QWidget* client, TwipForm& layout) : app_(app), layout_(layout) {
    // connectControls uses the pointers that createControls fills in, so this order is fixed.
    createControls(client);
    connectControls();
}

void EntryLine::createControls(QWidget* client) {
    using enum ControlKind;
    constexpr double kField = 12, kValue = 9.75;
    // Captions above the five fields, then the post-contest time and date; bearing, distance and
    // continent below them; the two status lines across the window.
    ::placeControls(layout_, client,
                    {
                        {callCaption, "lblCallCaption", Label, 120, 60, 1800, 240, "Call"},
                        {reportReceivedCaption, "lblRstrCaption", Label, 2040, 60, 600, 240, "Rst(R)"},
                        {powerCaption, "lblSecCaption", Label, 2760, 60, 900, 240, "Power"},
                        {reportSentCaption, "lblRstsCaption", Label, 3780, 60, 600, 240, "Rst(S)"},
                        {countryCaption, "lblCntryCaption", Label, 4500, 60, 2400, 240, "Country"},
                        {callSign, "txtCall", TextBox, 120, 300, 1800, 375, {}, kField},
                        {reportReceived, "txtRSTR", TextBox, 2040, 300, 600, 375, {}, kField},
                        {power, "txtSec", TextBox, 2760, 300, 900, 375, {}, kField},
                        {reportSent, "txtRSTS", TextBox, 3780, 300, 600, 375, {}, kField},
                        {country, "txtCntry", TextBox, 4500, 300, 2400, 375, {}, kField},
                        {newMultiplierMark, "Label3", Label, 6960, 330, 540, 300, "New", kValue},
                        {postContestTimeCaption, "lblPostConTime", Label, 7620, 60, 660, 240, "Time"},
                        {postContestDateCaption, "lblPostConDate", Label, 8400, 60, 1080, 240, "Date"},
                        {postContestTime, "txtPostConTime", TextBox, 7620, 300, 660, 375, {}, kField},
                        {postContestDate, "txtPostConDate", TextBox, 8400, 300, 1080, 375, {}, kField},
                        {bearingCaption, "lblBearingCaption", Label, 120, 780, 700, 270, "Bearing"},
                        {bearing, "Label18", Label, 840, 780, 600, 270, "365", kValue},
                        {distanceCaption, "lblDistanceCaption", Label, 1560, 780, 800, 270, "Distance"},
                        {distance, "Label19", Label, 2400, 780, 900, 270, "10,000", kValue},
                        {continentCaption, "lblContinentCaption", Label, 3420, 780, 900, 270, "Continent"},
                        {continent, "Label22", Label, 4380, 780, 500, 270, "NA", kValue},
                        {clearButton, "cmdClear", Button, 5040, 750, 1000, 360, "&Clear"},
                        {statusLine, "lblDialog", Label, 120, 1200, 9360, 360, {}, kField},
                        {possibleDupesCaption, "lblPossDup", Label, 120, 1620, 2900, 270,
                         "               Possible Duplicates"},
                        {possibleDupesButton, "cmdDup", Button, 3060, 1620, 600, 270, "On"},
                        {secondStatusLine, "lblDupe", Label, 3720, 1620, 5760, 270, {}, 9},
                    });
    // Qt applies these limits to text set by code too: a call of 15 characters given to setCall is
    // cut to 13.
    callSign->setMaxLength(13);
    reportReceived->setMaxLength(3);
    power->setMaxLength(6);
    reportSent->setMaxLength(3);
    country->setMaxLength(30);
    postContestTime->setMaxLength(5);
    postContestDate->setMaxLength(10);
    newMultiplierMark->setAlignment(Qt::AlignCenter);
    setBackColor(newMultiplierMark, 0xC0);
    setForeColor(newMultiplierMark, VbColors::White);
    for (QLabel* caption : {postContestTimeCaption, postContestDateCaption}) {
        setBackColor(caption, VbColors::DarkBlue);
        setForeColor(caption, VbColors::White);
        caption->hide();
    }
    // Tab passes over hidden widgets, so the tab chain below can include these two fields from the
    // start.
    postContestTime->hide();
    postContestDate->hide();
    clearButton->setToolTip(QStringLiteral("Click to clear entry fields or press ALT C"));

    // One bold font, taken from the first status line, goes to both lines; the font name is set
    // through the layout's geometry instead.
    QFont bold = statusLine->font();
    bold.setBold(true);
    for (QLabel* line : {statusLine, secondStatusLine}) {
        layout_.geometryOf(line).FontName = QStringLiteral("Arial");
        line->setFont(bold);
        line->setTextFormat(Qt::PlainText);  // they may show text from a spot cluster
    }
    setBackColor(statusLine, VbColors::Teal);
    setForeColor(statusLine, VbColors::Black);
    setBackColor(possibleDupesCaption, VbColors::DarkBlue);
    setForeColor(possibleDupesCaption, VbColors::White);
    possibleDupesButton->setToolTip(
        QStringLiteral("Displaying partial dupes slows the program on older pc's."));
    setBackColor(secondStatusLine, VbColors::ButtonFace);

    // client is the action's parent and deletes it.
    postContestAction = new QAction(QStringLiteral("&Post Contest Mode"), client);
    postContestAction->setObjectName(QStringLiteral("mnuPostContest"));
    postContestAction->setCheckable(true);

    // Qt needs these pairs in chain order, each starting with the widget that ended the one
    // before.
    QWidget::setTabOrder(callSign, reportReceived);
    QWidget::setTabOrder(reportReceived, power);
    QWidget::setTabOrder(power, reportSent);
    QWidget::setTabOrder(reportSent, country);
    QWidget::setTabOrder(country, postContestTime);
    QWidget::setTabOrder(postContestTime, postContestDate);
}

void EntryLine::connectControls() {
    connectKeys();
    // textChanged fires for setText and clear as well as for typing, so the lookup and the keying
    // texts also follow changes made by setCall, callEntered and clear.
    connect(callSign, &QLineEdit::textChanged, this, [this] { callChanged(); });
    connect(reportSent, &QLineEdit::textChanged, this,
            [this] { app_.keying.CWRSTText = reportSent->text(); });
    connect(country, &QLineEdit::textChanged, this, [this] { markNewMultiplier(); });
    FocusEvents::onGotFocus(callSign, [this] { callEntered(); });
    FocusEvents::onLostFocus(callSign, [this] { callLeft(); });
    FocusEvents::onGotFocus(reportReceived, [this] { speakWhenGuiding("RstRcvd"); });
    FocusEvents::onGotFocus(power, [this] { speakWhenGuiding("Power"); });
    FocusEvents::onGotFocus(reportSent, [this] { speakWhenGuiding("RstSnt"); });
    FocusEvents::onGotFocus(country, [this] { speakWhenGuiding("Country"); });
    FocusEvents::onGotFocus(postContestTime, [this] { postContestTime->selectAll(); });
    FocusEvents::onGotFocus(postContestDate, [this] { postContestDateEntered(); });

    connect(clearButton, &QPushButton::clicked, this, [this] { clear(); });
    connect(possibleDupesButton, &QPushButton::clicked, this, [this] { togglePossibleDupes(); });
    // triggered comes from the operator's click or shortcut, not from setChecked, so code that
    // only sets the check mark does not start the toggle.
    connect(postContestAction, &QAction::triggered, this, [this] { togglePostContestEntry(); });
    // Each start gives one timeout, so a hold that is not over by then needs the timer started
    // again.
    dupeHoldTimer_.setSingleShot(true);
    connect(&dupeHoldTimer_, &QTimer::timeout, this, [this] { endDupeHoldWhenOver(); });
}

void EntryLine::Capital(int& KeyAscii) {
    capitalLetter(KeyAscii);
}

void EntryLine::number(int& KeyAscii) {
    digitOrBackspace(KeyAscii);
}

void EntryLine::clear() {
    heldInput_.drop();
    // Emptying a field that held text runs its textChanged handler at once, so the keying texts
    // are emptied too. The bearing labels are cleared after the lookup that this sets off.
    for (QLineEdit* field : {callSign, reportReceived, power, reportSent, country}) field->clear();
    clearBearing();
    setBackColor(secondStatusLine, VbColors::ButtonFace);
    secondStatusLine->clear();
    statusLine->setText(QStringLiteral(" "));
    setBackColor(statusLine, VbColors::Teal);
    callSign->setFocus();
}

QString EntryLine::call() const {
    return callSign->text();
}

void EntryLine::focusCall() {
    callSign->setFocus();
}

void EntryLine::setCall(const QString& call) {
    // typedCall takes out what the call field does not accept, and a changed text then starts the
    // country lookup as typing would.
    callSign->setText(typedCall(call));
}

void EntryLine::clearBearing() {
    for (QLabel* label : {bearing, distance, continent}) label->clear();
}

void EntryLine::setReportLength(int length) {
    // A shorter limit also cuts text already in the fields: with a length of 2, "599" becomes
    // "59".
    reportReceived->setMaxLength(length);
    reportSent->setMaxLength(length);
}

void EntryLine::showStatus(const QString& text) {
    // Only the text changes; the red of showAlarm stays until something such as setStatusColor or
    // clear replaces it.
    statusLine->setText(text);
}

void EntryLine::setStatusColor(quint32 color) {
    setBackColor(statusLine, color);
}

void EntryLine::showSecondStatus(const QString& text, quint32 color) {
    secondStatusLine->setText(text);
    setBackColor(secondStatusLine, color);
}

void EntryLine::showSecondStatus(const QString& text) {
    // The line keeps the colour it was last given.
    secondStatusLine->setText(text);
}

void EntryLine::showAlarm(const QString& text) {
    statusLine->setText(text);
    setBackColor(statusLine, VbColors::Red);
    app_.prompter().beep();
}

void EntryLine::callChanged() {
    lookUpCountry();
    app_.keying.CWCallText = callSign->text();
}

void EntryLine::callEntered() {
    const bool empty = callSign->text().isEmpty();
    // Without a call the reports are leftovers. Clearing them lets callLeft put in fresh ones, as
    // it fills only empty fields.
    if (empty) {
        reportSent->clear();
        reportReceived->clear();
    }
    Q_EMIT callFieldEntered(empty);
    const VoiceNavigation guide = app_.prefs.NavMode;
    // CallOnly asks for a prompt in this field alone, while AllDataFields also does so in the
    // others through speakWhenGuiding.
    if (guide == VoiceNavigation::CallOnly || guide == VoiceNavigation::AllDataFields)
        Q_EMIT promptRequested(QStringLiteral("Call"));
}

void EntryLine::callLeft() {
    if (callSign->text().isEmpty()) return;
    dupcheck();
    const bool cw = app_.prefs.StationMode.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
    for (QLineEdit* report : {reportReceived, reportSent}) {
        // A report already entered is kept. CW gives 599 and other modes 59, cut to the field's
        // length limit, and the text is selected so that typing replaces it.
        if (!report->text().isEmpty()) continue;
        report->setText(cw ? QStringLiteral("599") : QStringLiteral("59"));
        report->selectAll();
    }
}

void EntryLine::speakWhenGuiding(const char* word) {
    if (app_.prefs.NavMode == VoiceNavigation::AllDataFields) Q_EMIT promptRequested(QLatin1String(word));
}
