// Logging the contact the entry line holds.
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/EntryLine.h"
#include "logging/NewContact.h"
#include "logging/PostContest.h"
#include "platform/VbColor.h"

void EntryLine::Mains() {
    EntryState& entry = app_.entry;
    if (!postContestTime->isHidden() && !acceptPostContestFields()) return;
    if (!entry.LoggedOn) Q_EMIT logOnNeeded();
    frmcmp();
    const Status checked = checkDuplicate();
    const bool complete = !entry.EntryIncomplete;
    if (!checked) {
        // Never store a contact that could not be checked; it stays in the line for another Enter.
        showAlarm((complete ? QStringLiteral("Contact NOT logged, dupe check failed: ")
                            : QStringLiteral("Dupe check failed: ")) +
                  checked.description());
        // The check may have found the log damaged.
        app_.sharedLog.tellWriteRefusal(app_.prompter());
        if (complete) return;
    }

    bool stored = false;
    if (checked && complete && !entry.DupeFound) {
        const StationPreferences& prefs = app_.prefs;
        const ContactMoment now = contactMomentAt(app_.clock().now(), prefs.UtcOffsetHours);
        const NewContact contact{.call = callSign->text(),
                                 .rstr = reportReceived->text(),
                                 .power = power->text(),
                                 .rsts = reportSent->text(),
                                 .country = country->text(),
                                 .date = postContestDate->isHidden() ? now.date : postContestDate->text(),
                                 .time = postContestTime->isHidden() ? now.time : postContestTime->text(),
                                 .band = prefs.CurrentBand,
                                 .transmitter = prefs.TransmitterNumber};
        const bool newMultiplier = isScoringCountry(contact.memoryRow().countryworked) &&
                                   !newMultiplierMark->isHidden() &&
                                   !app_.sharedLog.scores().hasCountry(contact.band, contact.country);
        if (Status s = app_.sharedLog.store(contact, newMultiplier); !s) {
            showAlarm(s.description());
            app_.sharedLog.tellWriteRefusal(app_.prompter());
            return;
        }
        statusLine->setText(QStringLiteral(" "));
        setBackColor(statusLine, VbColors::Teal);
        if (const int band = bandIndex(contact.band); newMultiplier && band >= 0)
            Q_EMIT multiplierCounted(band);
        stored = true;
    }

    if (complete) {
        for (QLineEdit* field : {reportSent, country, callSign, reportReceived, power}) field->clear();
        clearBearing();
        if (stored) Q_EMIT contactStored();
        callSign->setFocus();
    }
    setBackColor(secondStatusLine, VbColors::ButtonFace);
    secondStatusLine->clear();
    Q_EMIT entryHandled();
}

// The typed date and time of a contact kept on paper, normalised in their fields; false, with the status
// line saying why, when either is no date or time.
bool EntryLine::acceptPostContestFields() {
    auto refuse = [this](const char* message) {
        statusLine->setText(QLatin1String(message));
        app_.prompter().beep();
        return false;
    };
    const std::optional<QString> date = ::postContestDate(postContestDate->text());
    if (!date) return refuse("Invalid date format!");
    postContestDate->setText(*date);
    postContestTime->setText(withTimeColon(postContestTime->text()));
    const std::optional<QString> time = ::postContestTime(postContestTime->text());
    if (!time) return refuse("Invalid time format!");
    postContestTime->setText(*time);
    return true;
}

void EntryLine::frmcmp() {
    EntryState& entry = app_.entry;
    entry.EntryIncomplete = false;
    struct Check {
        bool failing;
        const char* message;
        QLineEdit* field;
    };
    const Check checks[] = {{power->text().isEmpty(), "Need Power!", power},
                            {reportReceived->text().isEmpty(), "Report Received!", reportReceived},
                            {callSign->text().size() < 3, "Need Call Sign!", callSign},
                            {country->text().isEmpty(), "Need Country!", country},
                            {reportSent->text().isEmpty(), "Need Report Sent!", reportSent}};
    QLineEdit* focus = nullptr;
    for (const Check& check : checks) {
        if (!check.failing) continue;
        app_.prompter().beep();
        statusLine->setText(QLatin1String(check.message));
        entry.EntryIncomplete = true;
        focus = check.field;
    }
    // The focus goes straight to the last failing field: passing through the others would leave the call
    // field midway and fill in default reports that the later checks would then find.
    if (focus) focus->setFocus();
}
