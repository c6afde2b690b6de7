// Duplicate checking: against the shared table when the call is left or logged, against the in-memory
// log as the call is typed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/DupeScan.h"
#include "logging/EntryFeedback.h"
#include "logging/Form1.h"
#include "platform/VbColor.h"

Status Form1::checkDuplicate() {
    EntryState& entry = app_.entry;
    entry.DupeFound = false;
    const QString call = txtCall->text();
    std::vector<LogRow> rows;
    if (Status s = app_.sharedLog.LogConnection.SelectContactsByCall(call, rows); !s) return s;
    // The power of an earlier contact with this station, on any band, is offered.
    if (!rows.empty() && txtSec->text().isEmpty()) {
        txtSec->setText(rows.front().powers);
        txtSec->selectAll();
    }
    const LogRow* dupe = findDuplicate(rows, call, app_.prefs.CurrentBand);
    if (!dupe) return Status::ok();

    entry.DupeFound = true;
    lblDialog->setText(duplicateMessage(*dupe));
    setBackColor(lblDialog, VbColors::Red);
    setBackColor(lblDupe, VbColors::ButtonFace);
    lblDupe->clear();
    app_.prompter().beep();
    speakPrompt(app_, QStringLiteral("Dupe"));
    entry.DupeTime = app_.clock().now();

    txtCall->setFocus();
    for (QLineEdit* field : {txtRSTS, txtCntry, txtCall, txtRSTR, txtSec}) field->clear();
    for (QLabel* label : {Label18, Label19, Label22}) label->clear();
    return Status::ok();
}

void Form1::dupcheck() {
    // A check that could not be made must not pass for "no duplicate".
    if (Status s = checkDuplicate(); !s)
        showAlarm(app_, lblDialog, QStringLiteral("Dupe check failed: ") + s.description());
}

void Form1::PartialDupeCheck(int& KeyAscii) {
    const EntryState& entry = app_.entry;
    const QString before = txtCall->text();
    const QString typed = before + QChar(char16_t(KeyAscii));
    // From "." to "Z": digits, "/" and capitals, the characters of a call.
    const bool callKey = KeyAscii > 45 && KeyAscii < 91;
    const QString list = (entry.PartialDupeOn && callKey)
                             ? possibleDupes_.list(app_.sharedLog.log, app_.prefs.CurrentBand, typed)
                             : QString();
    // Both lines are set once, to what they end with, as this runs on every key.
    setBackColor(lblDialog, VbColors::Teal);
    setBackColor(lblDupe, list.isEmpty() ? VbColors::ButtonFace : VbColors::Teal);
    lblDupe->setText(list);
    if (!list.isEmpty() && before.size() > 2)
        lblDialog->setText(QStringLiteral("Possible Duplicate!"));
    else if (entry.LoggedOn)
        lblDialog->setText(QStringLiteral(" "));

    if (typed.size() == 3 && callKey) {
        if (lacksEarlyDigit(typed)) {
            app_.prompter().beep();
            lblDialog->setText(QStringLiteral("The second or third character is not numeric!"));
        } else {
            lblDialog->setText(QStringLiteral(" "));
        }
    }
}

void Form1::DupeHold() {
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

void Form1::cmdDup_Click() {
    EntryState& entry = app_.entry;
    setBackColor(lblDupe, VbColors::ButtonFace);
    entry.PartialDupeOn = !entry.PartialDupeOn;
    cmdDup->setText(entry.PartialDupeOn ? QStringLiteral("On") : QStringLiteral("Off"));
    txtCall->setFocus();
}
