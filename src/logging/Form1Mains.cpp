// Logging a contact.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "app/App.h"
#include "logging/BandScore.h"
#include "logging/Bands.h"
#include "logging/EntryFeedback.h"
#include "logging/Form1.h"
#include "logging/NewContact.h"
#include "logging/PostContest.h"
#include "platform/VbColor.h"

namespace {

// The typed date and time of a contact kept on paper, normalised in their fields; false, with the
// status line saying why, when either is no date or time.
bool acceptPostContestFields(Form1& form, Prompter& prompter) {
    const std::optional<QString> date = postContestDate(form.txtPostConDate->text());
    if (!date) {
        form.lblDialog->setText(QStringLiteral("Invalid date format!"));
        prompter.beep();
        return false;
    }
    form.txtPostConDate->setText(*date);
    // The time is written back before it is checked, so a refused one stays in its field in this
    // form, next to a date already normalised.
    form.txtPostConTime->setText(withTimeColon(form.txtPostConTime->text()));
    const std::optional<QString> time = postContestTime(form.txtPostConTime->text());
    if (!time) {
        form.lblDialog->setText(QStringLiteral("Invalid time format!"));
        prompter.beep();
        return false;
    }
    form.txtPostConTime->setText(*time);
    return true;
}

}  // namespace

// Enter in any entry field ends up here. A complete entry is checked for duplicates and stored, an
// incomplete one stays in the line with a message, and the early returns leave the typed fields
// for another try.
void Form1::Mains() {
    EntryState& entry = app_.entry;
    if (!txtPostConTime->isHidden() && !acceptPostContestFields(*this, app_.prompter())) return;
    if (!entry.LoggedOn) cmdLogOn_Click();
    // Completeness is judged before the duplicate check, because checkDuplicate changes the
    // fields: it may fill an empty power from an earlier contact, and it clears the line on a
    // duplicate. A power offered this way therefore still needs another Enter before the contact
    // is stored.
    frmcmp();
    const Status checked = checkDuplicate();
    const bool complete = !entry.EntryIncomplete;
    if (!checked) {
        // Never store a contact that could not be checked; it stays in the line for another Enter.
        showAlarm(app_, lblDialog,
                  (complete ? QStringLiteral("Contact NOT logged, dupe check failed: ")
                            : QStringLiteral("Dupe check failed: ")) +
                      checked.description());
        // An incomplete entry goes on to the refresh at the end; it cannot be stored, as that
        // needs both a successful check and a complete line.
        if (complete) return;
    }

    bool stored = false;
    if (checked && complete && !entry.DupeFound) {
        const StationPreferences& prefs = app_.prefs;
        // Date and time come from one clock reading, so they cannot fall on different sides of
        // midnight.
        const ContactMoment now = contactMomentAt(app_.clock().now(), prefs.UtcOffsetHours);
        const NewContact contact{.call = txtCall->text(),
                                 .rstr = txtRSTR->text(),
                                 .power = txtSec->text(),
                                 .rsts = txtRSTS->text(),
                                 .country = txtCntry->text(),
                                 .date = txtPostConDate->isHidden() ? now.date : txtPostConDate->text(),
                                 .time = txtPostConTime->isHidden() ? now.time : txtPostConTime->text(),
                                 .band = prefs.CurrentBand,
                                 .transmitter = prefs.TransmitterNumber};
        // Decided before store, which takes the result. Label3 reflects the scores when the
        // country field last changed, so they are asked again here in case the country has been
        // counted since.
        const bool newMultiplier = isScoringCountry(contact.memoryRow().countryworked) &&
                                   !Label3->isHidden() &&
                                   !app_.sharedLog.scores.hasCountry(contact.band, contact.country);
        if (Status s = app_.sharedLog.store(contact, newMultiplier); !s) {
            showAlarm(app_, lblDialog, s.description());
            return;
        }
        lblDialog->setText(QStringLiteral(" "));
        setBackColor(lblDialog, VbColors::Teal);
        // A negative index has no list to go with it, and the country list is rebuilt only when a
        // new country was counted.
        if (const int band = bandIndex(contact.band); newMultiplier && band >= 0) {
            QListWidget* list = bandLists()[size_t(band)];
            list->clear();
            list->addItems(app_.sharedLog.scores.countries(band));
        }
        stored = true;
    }

    // Both a stored contact and a duplicate empty the line. SpotOnEntry follows only a stored one,
    // and by then the entry fields are already clear.
    if (complete) {
        for (QLineEdit* field : {txtRSTS, txtCntry, txtCall, txtRSTR, txtSec}) field->clear();
        for (QLabel* label : {Label18, Label19, Label22}) label->clear();
        if (stored && mnuSpotDXOnEntry->isChecked() && (!lblDX->isHidden() || !txtDX->isHidden()))
            SpotOnEntry();
        txtCall->setFocus();
    }
    setBackColor(lblDupe, VbColors::ButtonFace);
    lblDupe->clear();
    FillRecentList();
    Labeldisplay();
    TimeStats();
}

// Goes through all the checks instead of stopping at the first failure, so each failure beeps but
// the last one decides the message and the focus. With power and country both empty it beeps twice
// and ends on "Need Country!".
void Form1::frmcmp() {
    EntryState& entry = app_.entry;
    entry.EntryIncomplete = false;
    struct Check {
        bool failing;
        const char* message;
        QLineEdit* field;
    };
    // The failures are worked out here, before any focus moves. A call needs at least three
    // characters: "K1" fails, "K1A" passes.
    const Check checks[] = {{txtSec->text().isEmpty(), "Need Power!", txtSec},
                            {txtRSTR->text().isEmpty(), "Report Received!", txtRSTR},
                            {txtCall->text().size() < 3, "Need Call Sign!", txtCall},
                            {txtCntry->text().isEmpty(), "Need Country!", txtCntry},
                            {txtRSTS->text().isEmpty(), "Need Report Sent!", txtRSTS}};
    QLineEdit* focus = nullptr;
    for (const Check& check : checks) {
        if (!check.failing) continue;
        app_.prompter().beep();
        lblDialog->setText(QLatin1String(check.message));
        entry.EntryIncomplete = true;
        focus = check.field;
    }
    // The focus goes straight to the last failing field: passing through the others would leave the call
    // field midway and fill in default reports that the later checks would then find.
    if (focus) focus->setFocus();
}
