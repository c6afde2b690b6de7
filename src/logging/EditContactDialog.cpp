/*
 * Edits one logged contact in a window of text fields and writes it back to the shared log. edit
 * keeps a copy of the chosen contact and fills the fields; key filters then shape what is typed,
 * and leaving a bad date, time or band is refused. saveAndClose repeats those checks, looks for
 * duplicates and updates the record by its old call, band, time and date, so contact_ must keep
 * the values as chosen. The window closes after an update, even one that changed nothing, but
 * stays open after a refusal, a duplicate or a failed write.
 */
#include "logging/EditContactDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/CountryLookup.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/KeyFilters.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"

namespace {

bool isDigit(int KeyAscii) {
    return KeyAscii >= '0' && KeyAscii <= '9';
}

}  // namespace

EditContactDialog::EditContactDialog(App& app) : QDialog(nullptr), app_(app), layout_(*this, 3255, 4650) {
    setObjectName(QStringLiteral("frmEditCon"));
    setWindowTitle(QStringLiteral("Edit Contact Entry"));

    using enum ControlKind;
    // Captions at 840 and fields at 1800, a row every 360 twips; the marks of a duplicate and of an
    // invalid band at the left edge.
    placeControls(layout_, this,
                  {
                      {title, "lblEditTitle", Label, 840, 360, 2295, 255, "Edit Contact:"},
                      {callCaption, "lblEditCall", Label, 840, 870, 900, 255, "Callsign"},
                      {callSign, "txtEditCall", TextBox, 1800, 840, 1095, 315},
                      {reportReceivedCaption, "lblEditCk", Label, 840, 1230, 900, 255, "Rst(R)"},
                      {reportReceived, "txtEditCk", TextBox, 1800, 1200, 615, 315},
                      {powerCaption, "lblEditSec", Label, 840, 1590, 900, 255, "Power"},
                      {power, "txtEditSec", TextBox, 1800, 1560, 615, 315},
                      {reportSentCaption, "lblEditNum", Label, 840, 1950, 900, 255, "Rst(S)"},
                      {reportSent, "txtEditNum", TextBox, 1800, 1920, 735, 315},
                      {countryCaption, "lblEditPre", Label, 840, 2310, 900, 255, "Country"},
                      {country, "txtEditPre", TextBox, 1800, 2280, 1335, 315},
                      {dateCaption, "lblEditDate", Label, 840, 2670, 900, 255, "Date"},
                      {date, "txtEditDate", TextBox, 1800, 2640, 855, 315},
                      {timeCaption, "lblEditTime", Label, 840, 3030, 900, 255, "Time"},
                      {time, "txtEditTime", TextBox, 1800, 3000, 855, 315},
                      {bandCaption, "lblEditBnd", Label, 840, 3390, 900, 255, "Band"},
                      {band, "txtEditBnd", TextBox, 1800, 3360, 615, 315},
                      {transmitterCaption, "Label4", Label, 840, 3750, 1500, 255, "Transmitter #"},
                      {transmitter, "Text1", TextBox, 2400, 3720, 375, 315},
                      {doneButton, "cmdDone", Button, 1800, 4200, 1335, 375, "Done"},
                      {dupeMark, "Label1", Label, 60, 840, 720, 255, "Dupe!"},
                      {deleteDupeButton, "cmdDeleteDupe", Button, 60, 1200, 735, 375, "Delete Dupe"},
                      {invalidBandMark, "Label3", Label, 60, 3360, 720, 255, "   Invalid!"},
                  });
    transmitter->setMaxLength(2);
    // Enter acts only where the fields run Done.
    for (QPushButton* button : {doneButton, deleteDupeButton}) button->setAutoDefault(false);
    dupeMark->setAlignment(Qt::AlignCenter);
    for (QLabel* mark : {dupeMark, invalidBandMark}) {
        setForeColor(mark, VbColors::White);
        setBackColor(mark, VbColors::DarkRed);
        mark->hide();
    }
    deleteDupeButton->hide();
    layout_.apply();

    // Neighbours in this array are linked one after the other, so its order is the Tab order. The
    // Delete Dupe button is not part of the chain.
    QWidget* tabOrder[] = {callSign, reportReceived, power, reportSent,  country,
                           date,     time,           band,  transmitter, doneButton};
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The handlers get the key by reference: setting it to 0 drops the key, and another value
    // replaces it.
    KeyAdapter::of(callSign).onKeyPress([this](int& k) { callKeyPress(k); });
    for (QLineEdit* f : {reportReceived, power, reportSent, band})
        KeyAdapter::of(f).onKeyPress([this](int& k) { fieldKeyPress(k); });
    KeyAdapter::of(country).onKeyPress([this](int& k) { countryKeyPress(k); });
    KeyAdapter::of(date).onKeyPress([this](int& k) { dateOrTimeKeyPress('/', k); });
    KeyAdapter::of(time).onKeyPress([this](int& k) { dateOrTimeKeyPress(':', k); });
    KeyAdapter::of(transmitter).onKeyPress([this](int& k) { transmitterKeyPress(k); });
    // Date, time and band are checked here and again in saveAndClose, since Enter runs Done while
    // the focus is still in the field.
    FocusEvents::onLostFocus(date, [this] { dateLeft(); });
    FocusEvents::onLostFocus(time, [this] { timeLeft(); });
    FocusEvents::onLostFocus(band, [this] { bandLeft(); });
    FocusEvents::onLostFocus(transmitter, [this] { transmitterLeft(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(deleteDupeButton, &QPushButton::clicked, this, [this] { deleteDupe(); });
}

void EditContactDialog::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());
}

void EditContactDialog::edit(const ChosenContact& contact) {
    contact_ = contact;
    const LogRow& r = contact.values;
    // The log can change after the list was filled, so the row number is worked out anew from the
    // contact's values, with the row it had as a second clue.
    app_.entry.EditIndex = ContactEdit::currentRow(app_.sharedLog.contacts(), contact.row, r);
    callSign->setText(r.calls);
    reportReceived->setText(r.rstr);
    power->setText(r.powers);
    reportSent->setText(r.rsts);
    country->setText(r.countryworked);
    date->setText(r.flddate);
    time->setText(r.fldtime);
    band->setText(r.uband);
    transmitter->setText(r.trn);
}

void EditContactDialog::capitalsWithoutQuotes(int& KeyAscii) {
    if (KeyAscii == '"' || KeyAscii == '\'') KeyAscii = 0;
    capitalLetter(KeyAscii);
}

// The result tells the calling filter to stop: true means the key was Enter, is now dropped, and
// Done has already run, perhaps closing the window.
bool EditContactDialog::enterRunsDone(int& KeyAscii) {
    if (KeyAscii != Vk::Return) return false;
    KeyAscii = 0;
    saveAndClose();
    return true;
}

void EditContactDialog::callKeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    if (KeyAscii == Vk::Space) KeyAscii = 0;
    capitalsWithoutQuotes(KeyAscii);
}

void EditContactDialog::fieldKeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    capitalsWithoutQuotes(KeyAscii);
}

// Completes the country from the prefix table as it is typed: the last row whose name begins with the
// text before the caret and the key, letter case counting, with the rest of the name selected.
void EditContactDialog::countryKeyPress(int& KeyAscii) {
    if (KeyAscii == '"' || KeyAscii == '\'') KeyAscii = 0;
    if (enterRunsDone(KeyAscii)) return;
    // The caret is the start of any selection, which is where a typed key lands.
    const int caret = country->hasSelectedText() ? country->selectionStart() : country->cursorPosition();
    // Only a letter at the very start is forced to a capital; later ones stay as typed, because
    // the completion below compares letter case.
    if (caret == 0) capitalsWithoutQuotes(KeyAscii);
    if (KeyAscii == 0) return;

    // The text "Ge" before the caret and the key "r" look for "Ger". Backspace adds its control
    // character instead, so a name without one does not match and the key goes on to the field.
    const QString typed = country->text().left(caret) + QChar(char16_t(KeyAscii));
    const int row = completionRow(app_.countries, typed, Qt::CaseSensitive);
    if (row == 0) return;
    const QString& name = app_.countries.row(row).Country;
    country->setText(name);
    // The negative length selects backwards from the end: for "Germany" after "Ger" it is 3 - 7 =
    // -4, which leaves the caret after "Ger", so the next key replaces the selected rest.
    country->setSelection(int(name.size()), int(typed.size() - name.size()));
    // The key is already part of the name just set; let through as well, it would replace the
    // selected rest.
    KeyAscii = 0;
}

void EditContactDialog::dateOrTimeKeyPress(int separator, int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    // This judges single characters only. Whether the whole text is a date or time is decided on
    // leaving the field and by Done.
    if (KeyAscii != separator && KeyAscii != Vk::Back && !isDigit(KeyAscii)) KeyAscii = 0;
}

// Enter does nothing here: the filter drops it.
void EditContactDialog::transmitterKeyPress(int& KeyAscii) {
    digitOrBackspace(KeyAscii);
}

void EditContactDialog::dateLeft() {
    if (!refusing_ && !ContactEdit::storedDate(date->text())) refuseDate();
}

void EditContactDialog::timeLeft() {
    if (!refusing_ && !ContactEdit::storedTime(time->text())) refuseTime();
}

void EditContactDialog::bandLeft() {
    if (refusing_) return;
    if (bandIndex(band->text()) < 0)
        refuseBand();
    else
        invalidBandMark->hide();
}

void EditContactDialog::transmitterLeft() {
    // Text that is not a number is replaced with 0 rather than refused, so this field does not
    // hold the operator back.
    if (!isNumeric(transmitter->text())) transmitter->setText(QStringLiteral("0"));
}

void EditContactDialog::refuseDate() {
    refuse(date, [this] {
        app_.prompter().message(QStringLiteral("You have entered an invalid date format!"),
                                QStringLiteral("Invalid Date Format!"));
    });
}

void EditContactDialog::refuseTime() {
    refuse(time, [this] {
        app_.prompter().message(QStringLiteral("You have entered an invalid time format!"),
                                QStringLiteral("Invalid Time Format!"));
    });
}

void EditContactDialog::refuseBand() {
    refuse(band, [this] { invalidBandMark->show(); });
}

void EditContactDialog::refuse(QLineEdit* field, const std::function<void()>& say) {
    // Set before the beep and the message, because a message window can take the focus, and
    // cleared only after setFocus, which may make another invalid field lose the focus and would
    // otherwise start a second refusal.
    refusing_ = true;
    app_.prompter().beep();
    say();
    field->setFocus(Qt::OtherFocusReason);
    refusing_ = false;
}

void EditContactDialog::saveAndClose() {
    // Without a contact from edit there is nothing to write, so Done just closes the window.
    if (!contact_) {
        hide();
        return;
    }
    // The checks stop at the first failure, so one attempt gives one complaint. The values
    // returned here, not the texts of the fields, are what is stored for time and date.
    const std::optional<QString> storedTime = ContactEdit::storedTime(time->text());
    if (!storedTime) {
        refuseTime();
        return;
    }
    const std::optional<QString> storedDate = ContactEdit::storedDate(date->text());
    if (!storedDate) {
        refuseDate();
        return;
    }
    // A band outside the contest would drop the contact from the score and the exports.
    if (bandIndex(band->text()) < 0) {
        refuseBand();
        return;
    }
    invalidBandMark->hide();

    const LogRow& old = contact_->values;
    EntryState& entry = app_.entry;
    // The row number is refreshed before duplicateRows gets it; one gone stale while the window
    // was open could point the duplicate check at another contact.
    entry.EditIndex = ContactEdit::currentRow(app_.sharedLog.contacts(), entry.EditIndex, old);
    const std::vector<int> dupes = ContactEdit::duplicateRows(app_.sharedLog.contacts(), entry.EditIndex,
                                                              callSign->text(), band->text());
    if (!dupes.empty()) {
        dupeMark->show();
        deleteDupeButton->show();
        // One beep for each duplicate found, so two rows give two beeps. Nothing is written, and
        // the operator can correct the call or band or delete the contact.
        for (size_t i = 0; i < dupes.size(); ++i) app_.prompter().beep();
        return;
    }
    dupeMark->hide();

    LogRow values;
    values.calls = callSign->text();
    values.rstr = reportReceived->text();
    values.powers = power->text();
    values.rsts = reportSent->text();
    // Blanks around the country are cut off; the call, reports, power, band and transmitter are
    // stored as the fields hold them.
    values.countryworked = country->text().trimmed();
    values.flddate = *storedDate;
    values.fldtime = *storedTime;
    values.uband = band->text();
    values.trn = transmitter->text();
    int changed = 0;
    // The old call, band, time and date say which record to change, so they come from contact_ and
    // not from the fields. An update that succeeds but leaves changed at 0 is handled separately
    // below.
    if (Status s =
            app_.sharedLog.updateContact(values, old.calls, old.uband, old.fldtime, old.flddate, changed);
        !s) {
        // The window stays open with the operator's changes, so Done can be tried again.
        app_.prompter().message(s.description(), QStringLiteral("Unable to change the contact."));
        return;
    }
    if (changed == 0) {
        // Another station deleted or changed it meanwhile: there is nothing left to change. The log shown
        // afresh when the window has closed tells the rest.
        app_.prompter().message(QStringLiteral("The contact is no longer in the log: another station has "
                                               "deleted or changed it since the list was shown.  Nothing "
                                               "was changed."),
                                QStringLiteral("Unable to change the contact."));
    }
    hide();
}

void EditContactDialog::deleteDupe() {
    hide();
    // The delete acts on the contact this window was opened on, whatever the list has chosen since.
    if (contact_) Q_EMIT deleteRequested(*contact_);
}
