// The entry line's key rules: filters, travel from field to field, keys carried to the field they belong
// in, and the country completion.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/CountryLookup.h"
#include "logging/EntryKeys.h"
#include "logging/EntryLine.h"
#include "platform/KeyAdapter.h"
#include "platform/PasteAsTyping.h"
#include "platform/TwipForm.h"

namespace {

// The caret as the key handlers count it: the start of the selection, if any.
qsizetype caretOf(const QLineEdit* field) {
    return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}

// What a key left by the handlers does to the field, for keys handled after a hold.
void typeInto(QLineEdit* field, int code) {
    if (code == Vk::Back)
        field->backspace();
    else if (code >= Vk::Space)
        field->insert(QString(QChar(char16_t(code))));
}

// A key carried over from another field becomes the whole text, with the caret after it.
void takeCarriedKey(QLineEdit* field, int code) {
    field->setText(QString(QChar(char16_t(code))));
    field->setCursorPosition(1);
}

}  // namespace

// The rules of the two report fields and the power between them.
struct EntryLine::KeyRule {
    QLineEdit* EntryLine::*field;
    EntryField carriedHere;  // the target of a key carried into this field; None when none comes
    void (EntryLine::*filter)(int& KeyAscii);
    QLineEdit* EntryLine::*next;  // where Space goes
    EntryField nextTarget;        // a letter typed here starts the next field, None when it cannot
};

const EntryLine::KeyRule EntryLine::kReportRules[3] = {
    {&EntryLine::reportReceived, EntryField::ReportReceived, &EntryLine::number, &EntryLine::power,
     EntryField::Power},
    {&EntryLine::power, EntryField::Power, &EntryLine::Capital, &EntryLine::reportSent, EntryField::None},
    {&EntryLine::reportSent, EntryField::None, &EntryLine::number, &EntryLine::country, EntryField::Country},
};

void EntryLine::connectKeys() {
    for (QLineEdit* field :
         {callSign, reportReceived, power, reportSent, country, postContestTime, postContestDate}) {
        PasteAsTyping::install(field);
        KeyAdapter::of(field).onKeyPress([this, field](int& KeyAscii) {
            // A hold whose time is up ends before the key, should its timer not have fired yet.
            if (heldInput_.holding() && dupeHoldLeft(app_.entry.DupeTime, app_.clock().now()) == 0)
                endDupeHoldWhenOver();
            if (!heldInput_.holding()) {
                keyPressOf(field, KeyAscii);
                return;
            }
            holdKey(field, KeyAscii, [this, field](int& k) { keyPressOf(field, k); });
        });
    }
}

void EntryLine::holdKey(QLineEdit* field, int& KeyAscii, std::function<void(int&)> handle) {
    const int key = KeyAscii;
    KeyAscii = 0;
    heldInput_.hold([field, key, handle = std::move(handle)] {
        int k = key;
        handle(k);
        typeInto(field, k);
    });
}

void EntryLine::keyPressOf(QLineEdit* field, int& KeyAscii) {
    if (field == callSign) return callKeyPress(KeyAscii);
    if (field == country) return countryKeyPress(KeyAscii);
    if (field == postContestTime) return postContestKeyPress(field, '0', ':', KeyAscii);
    if (field == postContestDate) return postContestKeyPress(field, '/', '9', KeyAscii);
    for (const KeyRule& rule : kReportRules)
        if (this->*rule.field == field) return reportKeyPress(rule, KeyAscii);
}

void EntryLine::carryKey(QLineEdit* field, EntryField target, int& KeyAscii) {
    EntryState& entry = app_.entry;
    entry.ForwardedKey = KeyAscii;
    entry.ForwardTarget = target;
    keyPressOf(field, KeyAscii);
}

// The second status line's size follows the screen's width and the form size; its font is built afresh
// only when that size has changed.
void EntryLine::fitSecondStatusFont() {
    const double size = 9.0 * layout_.screen().width / kGridWidth * app_.prefs.FormSizePercent / 100.0;
    double& shown = layout_.geometryOf(secondStatusLine).FontSize;
    if (size <= 0 || shown == size) return;
    shown = size;
    QFont font = secondStatusLine->font();
    font.setPointSizeF(size);
    secondStatusLine->setFont(font);
}

void EntryLine::callKeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    // A key that comes while a duplicate's message must stay in view is handled once the hold is over.
    if (entry.DupeFound && dupeHoldLeft(entry.DupeTime, app_.clock().now()) > 0) {
        holdKey(callSign, KeyAscii, [this](int& k) { callKeyPress(k); });
        endDupeHoldWhenOver();
        return;
    }

    const QString call = callSign->text();
    fitSecondStatusFont();
    if (call.size() < 2) {
        country->clear();
        clearBearing();
    }
    if (KeyAscii == '"') KeyAscii = 0;
    if (digitStartsReport(call, caretOf(callSign), KeyAscii)) {
        entry.ForwardedKey = KeyAscii;
        entry.ForwardTarget = EntryField::ReportReceived;
        reportReceived->setFocus();
        int carried = KeyAscii;
        keyPressOf(reportReceived, carried);
        KeyAscii = 0;
    }
    if (call.size() < 3 && entry.LoggedOn) statusLine->setText(QStringLiteral(" "));
    if (!entry.LoggedOn) {
        statusLine->setText(QStringLiteral("Click Log \"Time On\"!"));
        app_.prompter().beep();
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii == Vk::Space) {
        KeyAscii = 0;
        reportReceived->setFocus();
    }
    Capital(KeyAscii);
    // Enter found a duplicate: its message stays in view, and the neutral status line follows the hold.
    if (entry.DupeFound && dupeHoldLeft(entry.DupeTime, app_.clock().now()) > 0) {
        holdKey(callSign, KeyAscii, [this](int& k) { listPossibleDupes(k); });
        endDupeHoldWhenOver();
        return;
    }
    // A key taken above (Enter, Space, a carried digit) adds nothing to check, and checking would clear
    // what Mains or the dupe check has just put in the status line.
    if (KeyAscii != 0) listPossibleDupes(KeyAscii);
    if (entry.DupeFound) endDupeHoldWhenOver();
}

void EntryLine::reportKeyPress(const KeyRule& rule, int& KeyAscii) {
    EntryState& entry = app_.entry;
    QLineEdit* const field = this->*rule.field;
    if (KeyAscii == '"') KeyAscii = 0;
    // A letter belongs to the next field: it starts that field, and the focus follows it.
    if (rule.nextTarget != EntryField::None && KeyAscii > '9') {
        Capital(KeyAscii);
        carryKey(this->*rule.next, rule.nextTarget, KeyAscii);
        KeyAscii = Vk::Space;
    }
    const bool carried = rule.carriedHere != EntryField::None && entry.ForwardTarget == rule.carriedHere;
    if (carried) KeyAscii = entry.ForwardedKey;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == Vk::Space) {
            KeyAscii = 0;
            (this->*rule.next)->setFocus();
        }
        (this->*rule.filter)(KeyAscii);
    }
    if (carried) {
        takeCarriedKey(field, KeyAscii);
        entry.ForwardTarget = EntryField::None;
    }
}

void EntryLine::countryKeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    if (KeyAscii == '"') KeyAscii = 0;
    const bool carried = entry.ForwardTarget == EntryField::Country;
    if (carried) KeyAscii = entry.ForwardedKey;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else if (KeyAscii == Vk::Space && entry.ForwardTarget == EntryField::None && caretOf(country) == 0) {
        // Country names hold spaces; only a Space at the start moves on.
        KeyAscii = 0;
        KeyAdapter::sendTab(country);
    }
    if (carried) {
        takeCarriedKey(country, KeyAscii);
        entry.ForwardTarget = EntryField::None;
    }
    if (KeyAscii <= 0) return;
    // A key at the start replaces the whole field, such as the country the lookup put there.
    if (country->text().isEmpty() || caretOf(country) == 0) {
        country->clear();
        Capital(KeyAscii);
    }
    const QString typed = country->text().left(caretOf(country)) + QChar(char16_t(KeyAscii));
    const int row = completionRow(app_.countries, typed);
    if (row == 0) return;
    const CountryRow& completed = app_.countries.row(row);
    country->setText(typed + completed.Country.mid(typed.size()));
    KeyAscii = 0;
    // The completed rest is selected, so the next key replaces it and the completion goes on.
    country->setSelection(int(typed.size()), int(completed.Country.size() - typed.size()));
    showCountry(completed);
}

// The date and time of a contact kept on paper: Space moves on, Enter logs, and only the characters of a
// date or a time are typed.
void EntryLine::postContestKeyPress(QLineEdit* field, int lowest, int highest, int& KeyAscii) {
    if (KeyAscii == Vk::Space) {
        KeyAscii = 0;
        KeyAdapter::sendTab(field);
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii != Vk::Back && (KeyAscii < lowest || KeyAscii > highest)) KeyAscii = 0;
}

void EntryLine::postContestDateEntered() {
    if (postContestDate->text().isEmpty())
        postContestDate->setText(app_.clock().now().date().toString(QStringLiteral("yyyy/MM/dd")));
    postContestDate->selectAll();
}

void EntryLine::togglePostContestEntry() {
    // The fields' own state decides, since a checkable menu item has already flipped its mark when its
    // handler runs.
    const bool on = postContestTime->isHidden();
    QWidget* const controls[] = {postContestTimeCaption, postContestTime, postContestDateCaption,
                                 postContestDate};
    for (QWidget* control : controls) control->setVisible(on);
    postContestAction->setChecked(on);
}
