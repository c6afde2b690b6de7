/*
 * Edits one logged contact and writes the change to the shared log. Form_Load copies the chosen
 * contact into contact_ and its values into the fields; key filters then limit what can be typed,
 * and lost-focus handlers check the date, time and band. cmdDone_Click repeats those checks, looks
 * for duplicates and sends the update. The old values in contact_ tell the update which contact to
 * change, so they must stay untouched while the window is open.
 */
#include "logging/frmEditCon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "app/App.h"
#include "logging/Bands.h"
#include "logging/ContactEdit.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenScaling.h"
#include "platform/VbColor.h"

namespace {

// Row n, counted from 0, has its top at 840 + n * 360. The band is row 7, at 3360, and the
// "Invalid!" mark is placed by the same sum.
constexpr double kLabelLeft = 840, kFieldLeft = 1800, kFirstRow = 840, kRowStep = 360;

bool isDigit(int KeyAscii) {
    return KeyAscii >= '0' && KeyAscii <= '9';
}

}  // namespace

frmEditCon::frmEditCon(App& app) : QDialog(nullptr), app_(app), layout_(*this, 3255, 4650) {
    setObjectName(QStringLiteral("frmEditCon"));
    setWindowTitle(QStringLiteral("Edit Contact Entry"));

    auto label = [this](const char* name, const QString& text, double left, double top, double width) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        layout_.place(l, ControlKind::Label, left, top, width, 255);
        return l;
    };
    auto field = [this](const char* name, double left, double top, double width) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        layout_.place(f, ControlKind::TextBox, left, top, width, 315);
        return f;
    };
    auto button = [this](const char* name, const QString& text, double left, double top, double width) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Enter acts only where the fields run Done.
        b->setAutoDefault(false);
        layout_.place(b, ControlKind::Button, left, top, width, 375);
        return b;
    };

    lblEditTitle = label("lblEditTitle", QStringLiteral("Edit Contact:"), kLabelLeft, 360, 2295);
    // The first two members point at the window's own pointers, so the loop below can create each
    // control and store it in its member.
    struct Row {
        QLabel** caption;
        QLineEdit** edit;
        const char* captionName;
        const char* editName;
        const char* text;
        double width;
    };
    const Row rows[] = {
        {&lblEditCall, &txtEditCall, "lblEditCall", "txtEditCall", "Callsign", 1095},
        {&lblEditCk, &txtEditCk, "lblEditCk", "txtEditCk", "Rst(R)", 615},
        {&lblEditSec, &txtEditSec, "lblEditSec", "txtEditSec", "Power", 615},
        {&lblEditNum, &txtEditNum, "lblEditNum", "txtEditNum", "Rst(S)", 735},
        {&lblEditPre, &txtEditPre, "lblEditPre", "txtEditPre", "Country", 1335},
        {&lblEditDate, &txtEditDate, "lblEditDate", "txtEditDate", "Date", 855},
        {&lblEditTime, &txtEditTime, "lblEditTime", "txtEditTime", "Time", 855},
        {&lblEditBnd, &txtEditBnd, "lblEditBnd", "txtEditBnd", "Band", 615},
    };
    double top = kFirstRow;
    for (const Row& r : rows) {
        *r.caption = label(r.captionName, QLatin1String(r.text), kLabelLeft, top + 30, 900);
        *r.edit = field(r.editName, kFieldLeft, top, r.width);
        top += kRowStep;
    }
    // After eight rows top has reached 840 + 8 * 360 = 3720, so the transmitter number follows
    // directly below the band.
    Label4 = label("Label4", QStringLiteral("Transmitter #"), kLabelLeft, top + 30, 1500);
    Text1 = field("Text1", 2400, top, 375);
    Text1->setMaxLength(2);
    cmdDone = button("cmdDone", QStringLiteral("Done"), kFieldLeft, 4200, 1335);

    Label1 = label("Label1", QStringLiteral("Dupe!"), 60, kFirstRow, 720);
    Label1->setAlignment(Qt::AlignCenter);
    cmdDeleteDupe = button("cmdDeleteDupe", QStringLiteral("Delete Dupe"), 60, kFirstRow + kRowStep, 735);
    Label3 = label("Label3", QStringLiteral("   Invalid!"), 60, kFirstRow + 7 * kRowStep, 720);
    for (QLabel* mark : {Label1, Label3}) {
        setForeColor(mark, VbColors::White);
        setBackColor(mark, VbColors::DarkRed);
        mark->hide();
    }
    cmdDeleteDupe->hide();
    layout_.apply();

    // setTabOrder links two widgets at a time, so the pairs must be taken in list order to form
    // one chain.
    QWidget* tabOrder[] = {txtEditCall, txtEditCk,   txtEditSec, txtEditNum, txtEditPre,
                           txtEditDate, txtEditTime, txtEditBnd, Text1,      cmdDone};
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Each filter gets the key by reference: it can change the key, or set it to 0 to drop it
    // before the field acts on it.
    KeyAdapter::of(txtEditCall).onKeyPress([this](int& k) { txtEditCall_KeyPress(k); });
    for (QLineEdit* f : {txtEditCk, txtEditSec, txtEditNum, txtEditBnd})
        KeyAdapter::of(f).onKeyPress([this](int& k) { fieldKeyPress(k); });
    KeyAdapter::of(txtEditPre).onKeyPress([this](int& k) { txtEditPre_KeyPress(k); });
    KeyAdapter::of(txtEditDate).onKeyPress([this](int& k) { txtEditDate_KeyPress(k); });
    KeyAdapter::of(txtEditTime).onKeyPress([this](int& k) { txtEditTime_KeyPress(k); });
    KeyAdapter::of(Text1).onKeyPress([this](int& k) { Text1_KeyPress(k); });
    FocusEvents::onLostFocus(txtEditDate, [this] { txtEditDate_LostFocus(); });
    FocusEvents::onLostFocus(txtEditTime, [this] { txtEditTime_LostFocus(); });
    FocusEvents::onLostFocus(txtEditBnd, [this] { txtEditBnd_LostFocus(); });
    FocusEvents::onLostFocus(Text1, [this] { Text1_LostFocus(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdDeleteDupe, &QPushButton::clicked, this, [this] { cmdDeleteDupe_Click(); });
}

void frmEditCon::Form_Load() {
    ScreenScaling::ScaleFormToScreen(layout_, app_.prompter());
    // This is a copy, so a later choice in the main window does not reach it. Without a choice the
    // fields are left as they are and Done merely closes the window.
    contact_ = app_.reach<Form1>().chosenContact;
    if (!contact_) return;
    const LogRow& r = contact_->values;
    // cmdDone_Click looks the row up again, starting from this index.
    app_.entry.EditIndex = ContactEdit::currentRow(app_.sharedLog.log, contact_->row, r);
    txtEditCall->setText(r.calls);
    txtEditCk->setText(r.rstr);
    txtEditSec->setText(r.powers);
    txtEditNum->setText(r.rsts);
    txtEditPre->setText(r.countryworked);
    txtEditDate->setText(r.flddate);
    txtEditTime->setText(r.fldtime);
    txtEditBnd->setText(r.uband);
    Text1->setText(r.trn);
}

void frmEditCon::Cap2(int& KeyAscii) {
    if (KeyAscii == '"' || KeyAscii == '\'') KeyAscii = 0;
    // The difference is 32, so 'a' (97) becomes 'A' (65). Letters outside a..z pass unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

void frmEditCon::number(int& KeyAscii) {
    if (KeyAscii != Vk::Back && !isDigit(KeyAscii)) KeyAscii = 0;
}

// A true result means the key is used up and Done has already run, perhaps hiding the window, so
// the caller must return at once.
bool frmEditCon::enterRunsDone(int& KeyAscii) {
    if (KeyAscii != Vk::Return) return false;
    KeyAscii = 0;
    cmdDone_Click();
    return true;
}

void frmEditCon::txtEditCall_KeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    if (KeyAscii == Vk::Space) KeyAscii = 0;
    Cap2(KeyAscii);
}

void frmEditCon::fieldKeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    Cap2(KeyAscii);
}

// Completes the country from the prefix table as it is typed: the last row whose name begins with the
// text before the caret and the key, letter case counting, with the rest of the name selected.
void frmEditCon::txtEditPre_KeyPress(int& KeyAscii) {
    // Quotes are dropped here at every position, because Cap2 runs only for the first character.
    if (KeyAscii == '"' || KeyAscii == '\'') KeyAscii = 0;
    if (enterRunsDone(KeyAscii)) return;
    // The caret is the start of any selection, which is where a typed key lands.
    const int caret =
        txtEditPre->hasSelectedText() ? txtEditPre->selectionStart() : txtEditPre->cursorPosition();
    // Only the first letter is upper-cased. The rest must keep the case typed, or mixed-case
    // country names would no longer match.
    if (caret == 0) Cap2(KeyAscii);
    if (KeyAscii == 0) return;

    // Text after the caret, such as an earlier completion, is ignored. Backspace adds a control
    // character that no name is expected to begin with, so it finds no match and reaches the field
    // as usual.
    const QString typed = txtEditPre->text().left(caret) + QChar(char16_t(KeyAscii));
    const CountryTable& table = app_.countries;
    for (int i = table.CountryCount(); i >= 1; --i) {
        const QString& country = table.row(i).Country;
        if (!country.startsWith(typed, Qt::CaseSensitive)) continue;
        txtEditPre->setText(country);
        // The negative length selects backwards from the end and leaves the caret after the typed
        // part. For "Ge" and "Germany" the call is (7, -5): "rmany" is selected and the caret
        // stands at 2, where the next key carries on.
        txtEditPre->setSelection(int(country.size()), int(typed.size() - country.size()));
        // The typed letter is already in the new text; letting the key through would replace the
        // selected rest with a second copy of it.
        KeyAscii = 0;
        return;
    }
}

// The filter limits characters only, so something like "//1" can still be typed; the format is
// checked when the focus leaves and again by Done.
void frmEditCon::txtEditDate_KeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    if (KeyAscii != '/' && KeyAscii != Vk::Back && !isDigit(KeyAscii)) KeyAscii = 0;
}

void frmEditCon::txtEditTime_KeyPress(int& KeyAscii) {
    if (enterRunsDone(KeyAscii)) return;
    if (KeyAscii != ':' && KeyAscii != Vk::Back && !isDigit(KeyAscii)) KeyAscii = 0;
}

// Enter does nothing here: the filter drops it.
void frmEditCon::Text1_KeyPress(int& KeyAscii) {
    number(KeyAscii);
}

// Only the validity matters here. The converted form is not put back into the field; cmdDone_Click
// converts again and writes the result.
void frmEditCon::txtEditDate_LostFocus() {
    if (!refusing_ && !ContactEdit::storedDate(txtEditDate->text())) refuseDate();
}

void frmEditCon::txtEditTime_LostFocus() {
    if (!refusing_ && !ContactEdit::storedTime(txtEditTime->text())) refuseTime();
}

// The band has no message box: its mark stays visible until a valid band is found here or by Done.
void frmEditCon::txtEditBnd_LostFocus() {
    if (refusing_) return;
    if (bandIndex(txtEditBnd->text()) < 0)
        refuseBand();
    else
        Label3->hide();
}

void frmEditCon::Text1_LostFocus() {
    // Text that is not a number is replaced rather than refused, so this field never holds the
    // focus back.
    if (!isNumeric(Text1->text())) Text1->setText(QStringLiteral("0"));
}

void frmEditCon::refuseDate() {
    refuse(txtEditDate, [this] {
        app_.prompter().message(QStringLiteral("You have entered an invalid date format!"),
                                QStringLiteral("Invalid Date Format!"));
    });
}

void frmEditCon::refuseTime() {
    refuse(txtEditTime, [this] {
        app_.prompter().message(QStringLiteral("You have entered an invalid time format!"),
                                QStringLiteral("Invalid Time Format!"));
    });
}

void frmEditCon::refuseBand() {
    refuse(txtEditBnd, [this] { Label3->show(); });
}

void frmEditCon::refuse(QLineEdit* field, const std::function<void()>& say) {
    // The flag goes up before say, because a message box can move the focus too, and comes down
    // only after setFocus.
    refusing_ = true;
    app_.prompter().beep();
    say();
    field->setFocus(Qt::OtherFocusReason);
    refusing_ = false;
}

// Checks time, date and band in that order and stops at the first failure, so one refusal is shown
// at a time. The checks are needed although the fields have their own, since Enter gets here
// without the focus leaving the field.
void frmEditCon::cmdDone_Click() {
    if (!contact_) {
        hide();
        return;
    }
    const std::optional<QString> time = ContactEdit::storedTime(txtEditTime->text());
    if (!time) {
        refuseTime();
        return;
    }
    const std::optional<QString> date = ContactEdit::storedDate(txtEditDate->text());
    if (!date) {
        refuseDate();
        return;
    }
    // A band outside the contest would drop the contact from the score and the exports.
    if (bandIndex(txtEditBnd->text()) < 0) {
        refuseBand();
        return;
    }
    Label3->hide();

    const LogRow& old = contact_->values;
    EntryState& entry = app_.entry;
    // The duplicate search below is given this index, so the row is looked up again in the log as
    // it stands now.
    entry.EditIndex = ContactEdit::currentRow(app_.sharedLog.log, entry.EditIndex, old);
    const std::vector<int> dupes = ContactEdit::duplicateRows(app_.sharedLog.log, entry.EditIndex,
                                                              txtEditCall->text(), txtEditBnd->text());
    if (!dupes.empty()) {
        Label1->show();
        cmdDeleteDupe->show();
        // One beep sounds per duplicate, so three matching rows give three beeps. Nothing is
        // written: the operator can change the call or band and press Done again, or use Delete
        // Dupe.
        for (size_t i = 0; i < dupes.size(); ++i) app_.prompter().beep();
        return;
    }
    Label1->hide();

    // An editable column needs a line here as well as in Form_Load, or its edit would not reach
    // the update.
    LogRow values;
    values.calls = txtEditCall->text();
    values.rstr = txtEditCk->text();
    values.powers = txtEditSec->text();
    values.rsts = txtEditNum->text();
    values.countryworked = txtEditPre->text();
    // Date and time are written in their converted form, not as typed.
    values.flddate = *date;
    values.fldtime = *time;
    values.uband = txtEditBnd->text();
    values.trn = Text1->text();
    // The old call, band, time and date go along to identify the contact, because any of the four
    // may just have been edited.
    if (Status s = app_.sharedLog.LogConnection.UpdateContact(values, old.calls, old.uband, old.fldtime,
                                                              old.flddate);
        !s) {
        // The window stays open with the operator's changes, so Done can be tried again.
        app_.prompter().message(s.description(), QStringLiteral("Unable to change the contact."));
        return;
    }
    hide();
}

// Gives up the edits in the fields: the contact being edited is deleted, not the rows it
// duplicates.
void frmEditCon::cmdDeleteDupe_Click() {
    hide();
    // The delete acts on the contact this window loaded, whatever the list has chosen since.
    Form1& main = app_.reach<Form1>();
    main.chosenContact = contact_;
    main.cmdDelete_Click();
}
