// Duplicate checking: against the shared table when the call is left or logged, against the in-memory
// log as the call is typed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/DupeScan.h"
#include "logging/EntryLine.h"
#include "platform/VbColor.h"

Status EntryLine::checkDuplicate() {
    EntryState& entry = app_.entry;
    entry.DupeFound = false;
    const QString call = callSign->text();
    std::vector<LogRow> rows;
    if (Status s = app_.sharedLog.contactsOfCall(call, rows); !s) return s;
    // The power of an earlier contact with this station, on any band, is offered.
    if (!rows.empty() && power->text().isEmpty()) {
        power->setText(rows.front().powers);
        power->selectAll();
    }
    const LogRow* dupe = findDuplicate(rows, call, app_.prefs.CurrentBand);
    if (!dupe) return Status::ok();

    entry.DupeFound = true;
    statusLine->setText(duplicateMessage(*dupe));
    setBackColor(statusLine, VbColors::Red);
    setBackColor(secondStatusLine, VbColors::ButtonFace);
    secondStatusLine->clear();
    app_.prompter().beep();
    Q_EMIT promptRequested(QStringLiteral("Dupe"));
    if (app_.prefs.NavMode != VoiceNavigation::Off) Q_EMIT promptHeardOut();
    entry.DupeTime = app_.clock().now();

    callSign->setFocus();
    for (QLineEdit* field : {reportSent, country, callSign, reportReceived, power}) field->clear();
    clearBearing();
    return Status::ok();
}

void EntryLine::dupcheck() {
    // A check that could not be made must not pass for "no duplicate".
    if (Status s = checkDuplicate(); !s) showAlarm(QStringLiteral("Dupe check failed: ") + s.description());
}

void EntryLine::listPossibleDupes(int& KeyAscii) {
    const EntryState& entry = app_.entry;
    const QString before = callSign->text();
    const QString typed = before + QChar(char16_t(KeyAscii));
    // From "." to "Z": digits, "/" and capitals, the characters of a call.
    const bool callKey = KeyAscii > 45 && KeyAscii < 91;
    const QString list = (entry.PartialDupeOn && callKey)
                             ? possibleDupes_.list(app_.sharedLog.contacts(), app_.prefs.CurrentBand, typed)
                             : QString();
    // Both lines are set once, to what they end with, as this runs on every key.
    setBackColor(statusLine, VbColors::Teal);
    setBackColor(secondStatusLine, list.isEmpty() ? VbColors::ButtonFace : VbColors::Teal);
    secondStatusLine->setText(list);
    if (!list.isEmpty() && before.size() > 2)
        statusLine->setText(QStringLiteral("Possible Duplicate!"));
    else if (entry.LoggedOn)
        statusLine->setText(QStringLiteral(" "));

    if (typed.size() == 3 && callKey) {
        if (lacksEarlyDigit(typed)) {
            app_.prompter().beep();
            statusLine->setText(QStringLiteral("The second or third character is not numeric!"));
        } else {
            statusLine->setText(QStringLiteral(" "));
        }
    }
}

void EntryLine::endDupeHoldWhenOver() {
    EntryState& entry = app_.entry;
    if (const qint64 left = dupeHoldLeft(entry.DupeTime, app_.clock().now()); left > 0) {
        heldInput_.begin();
        dupeHoldTimer_.start(int(left));
        return;
    }
    dupeHoldTimer_.stop();
    entry.DupeFound = false;
    heldInput_.release();
}

void EntryLine::togglePossibleDupes() {
    EntryState& entry = app_.entry;
    setBackColor(secondStatusLine, VbColors::ButtonFace);
    entry.PartialDupeOn = !entry.PartialDupeOn;
    possibleDupesButton->setText(entry.PartialDupeOn ? QStringLiteral("On") : QStringLiteral("Off"));
    callSign->setFocus();
}
