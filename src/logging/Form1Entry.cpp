// The entry line: key filters, travel from field to field, keys carried to the field they belong in, the
// country completion and the status lines.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "logging/BandScore.h"
#include "logging/CountryLookup.h"
#include "logging/EntryFeedback.h"
#include "logging/EntryKeys.h"
#include "logging/Form1.h"
#include "platform/FocusEvents.h"
#include "platform/KeyAdapter.h"
#include "platform/PasteAsTyping.h"
#include "platform/VbColor.h"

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

void Form1::wireEntryLine() {
    using KeyHandler = void (Form1::*)(int&);
    const std::pair<QLineEdit*, KeyHandler> fields[] = {{txtCall, &Form1::txtCall_KeyPress},
                                                        {txtRSTR, &Form1::txtRSTR_KeyPress},
                                                        {txtSec, &Form1::txtSec_KeyPress},
                                                        {txtRSTS, &Form1::txtRSTS_KeyPress},
                                                        {txtCntry, &Form1::txtCntry_KeyPress},
                                                        {txtPostConTime, &Form1::txtPostConTime_KeyPress},
                                                        {txtPostConDate, &Form1::txtPostConDate_KeyPress}};
    for (const auto& [control, keyHandler] : fields) {
        QLineEdit* field = control;
        KeyHandler handler = keyHandler;
        PasteAsTyping::install(field);
        KeyAdapter::of(field).onKeyPress([this, field, handler](int& KeyAscii) {
            // A hold whose time is up ends before the key, should its timer not have fired yet.
            if (heldInput_.holding() && dupeHoldLeft(app_.entry.DupeTime, app_.clock().now()) == 0)
                DupeHold();
            if (!heldInput_.holding()) {
                (this->*handler)(KeyAscii);
                return;
            }
            const int key = KeyAscii;
            KeyAscii = 0;
            heldInput_.hold([this, field, handler, key] {
                int k = key;
                (this->*handler)(k);
                typeInto(field, k);
            });
        });
    }

    connect(txtCall, &QLineEdit::textChanged, this, [this] { txtCall_Change(); });
    connect(txtRSTS, &QLineEdit::textChanged, this, [this] { txtRSTS_Change(); });
    connect(txtCntry, &QLineEdit::textChanged, this, [this] { txtCntry_Change(); });
    FocusEvents::onGotFocus(txtCall, [this] { txtCall_GotFocus(); });
    FocusEvents::onLostFocus(txtCall, [this] { txtCall_LostFocus(); });
    FocusEvents::onGotFocus(txtRSTR, [this] { txtRSTR_GotFocus(); });
    FocusEvents::onGotFocus(txtSec, [this] { txtSec_GotFocus(); });
    FocusEvents::onGotFocus(txtRSTS, [this] { txtRSTS_GotFocus(); });
    FocusEvents::onGotFocus(txtCntry, [this] { txtCntry_GotFocus(); });
    FocusEvents::onGotFocus(txtPostConTime, [this] { txtPostConTime_GotFocus(); });
    FocusEvents::onGotFocus(txtPostConDate, [this] { txtPostConDate_GotFocus(); });

    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdDup, &QPushButton::clicked, this, [this] { cmdDup_Click(); });
    connect(mnuPostContest, &QAction::triggered, this, [this] { mnuPostContest_Click(); });
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    dupeHoldTimer_.setSingleShot(true);
    connect(&dupeHoldTimer_, &QTimer::timeout, this, [this] { DupeHold(); });
}

void Form1::Capital(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
}

void Form1::number(int& KeyAscii) {
    if (KeyAscii != Vk::Back && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}

void Form1::cmdClear_Click() {
    heldInput_.drop();
    for (QLineEdit* field : {txtCall, txtRSTR, txtSec, txtRSTS, txtCntry}) field->clear();
    for (QLabel* label : {Label18, Label19, Label22}) label->clear();
    setBackColor(lblDupe, VbColors::ButtonFace);
    lblDupe->clear();
    lblDialog->setText(QStringLiteral(" "));
    setBackColor(lblDialog, VbColors::Teal);
    txtCall->setFocus();
}

void Form1::txtCall_Change() {
    CountryLookup();
    app_.keying.CWCallText = txtCall->text();
}

void Form1::txtRSTS_Change() {
    app_.keying.CWRSTText = txtRSTS->text();
}

void Form1::txtCntry_Change() {
    const QString country = txtCntry->text();
    const bool newMultiplier = !country.isEmpty() && isScoringCountry(country) &&
                               !app_.sharedLog.scores.hasCountry(app_.prefs.CurrentBand, country);
    Label3->setVisible(newMultiplier);
}

void Form1::txtCall_GotFocus() {
    cmdEdit->hide();
    cmdDelete->hide();
    if (txtCall->text().isEmpty()) {
        txtRSTS->clear();
        txtRSTR->clear();
        // Contacts other stations logged while a call was being typed come in now, between contacts.
        if (app_.sharedLog.NetworkChangePending) Worklist();
    }
    if (!Timer3.isActive() && Timer3.interval() > 0) Timer3.start();
    if (app_.prefs.NavMode == VoiceNavigation::CallOnly ||
        app_.prefs.NavMode == VoiceNavigation::AllDataFields)
        speakPrompt(app_, QStringLiteral("Call"));
}

void Form1::txtCall_LostFocus() {
    if (txtCall->text().isEmpty()) return;
    dupcheck();
    const bool cw = app_.prefs.StationMode.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
    for (QLineEdit* report : {txtRSTR, txtRSTS}) {
        if (!report->text().isEmpty()) continue;
        report->setText(cw ? QStringLiteral("599") : QStringLiteral("59"));
        report->selectAll();
    }
}

void Form1::txtCall_KeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    // A key that comes while a duplicate's message must stay in view is handled once the hold is over.
    if (entry.DupeFound && dupeHoldLeft(entry.DupeTime, app_.clock().now()) > 0) {
        const int key = KeyAscii;
        KeyAscii = 0;
        heldInput_.hold([this, key] {
            int k = key;
            txtCall_KeyPress(k);
            typeInto(txtCall, k);
        });
        DupeHold();
        return;
    }

    const QString call = txtCall->text();
    const double dupeFontSize =
        9.0 * layout_.screen().width / kGridWidth * app_.prefs.FormSizePercent / 100.0;
    if (dupeFontSize > 0 && lblDupe->font().pointSizeF() != dupeFontSize) {
        layout_.geometryOf(lblDupe).FontSize = dupeFontSize;
        QFont font = lblDupe->font();
        font.setPointSizeF(dupeFontSize);
        lblDupe->setFont(font);
    }
    if (call.size() < 2) {
        txtCntry->clear();
        for (QLabel* label : {Label18, Label19, Label22}) label->clear();
    }
    if (KeyAscii == '"') KeyAscii = 0;
    if (digitStartsReport(call, caretOf(txtCall), KeyAscii)) {
        entry.ForwardedKey = KeyAscii;
        entry.ForwardTarget = EntryField::ReportReceived;
        txtRSTR->setFocus();
        int carried = KeyAscii;
        txtRSTR_KeyPress(carried);
        KeyAscii = 0;
    }
    if (call.size() < 3 && entry.LoggedOn) lblDialog->setText(QStringLiteral(" "));
    if (!entry.LoggedOn) {
        lblDialog->setText(QStringLiteral("Click Log \"Time On\"!"));
        app_.prompter().beep();
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii == Vk::Space) {
        KeyAscii = 0;
        txtRSTR->setFocus();
    }
    Capital(KeyAscii);
    // Enter found a duplicate: its message stays in view, and the neutral status line follows the hold.
    if (entry.DupeFound && dupeHoldLeft(entry.DupeTime, app_.clock().now()) > 0) {
        const int key = KeyAscii;
        KeyAscii = 0;
        heldInput_.hold([this, key] {
            int k = key;
            PartialDupeCheck(k);
            typeInto(txtCall, k);
        });
        DupeHold();
        return;
    }
    // A key taken above (Enter, Space, a carried digit) adds nothing to check, and checking would clear
    // what Mains or the dupe check has just put in the status line.
    if (KeyAscii != 0) PartialDupeCheck(KeyAscii);
    if (entry.DupeFound) DupeHold();
}

void Form1::txtRSTR_GotFocus() {
    if (app_.prefs.NavMode == VoiceNavigation::AllDataFields) speakPrompt(app_, QStringLiteral("RstRcvd"));
}

void Form1::txtRSTR_KeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    // A letter belongs to the power: it starts that field, and the focus follows it.
    if (KeyAscii > '9') {
        entry.ForwardedKey = KeyAscii;
        entry.ForwardTarget = EntryField::Power;
        txtSec_KeyPress(KeyAscii);
        KeyAscii = Vk::Space;
    }
    if (entry.ForwardTarget == EntryField::ReportReceived) KeyAscii = entry.ForwardedKey;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == Vk::Space) txtSec->setFocus();
        number(KeyAscii);
    }
    if (entry.ForwardTarget == EntryField::ReportReceived) {
        takeCarriedKey(txtRSTR, KeyAscii);
        entry.ForwardTarget = EntryField::None;
    }
}

void Form1::txtSec_GotFocus() {
    if (app_.prefs.NavMode == VoiceNavigation::AllDataFields) speakPrompt(app_, QStringLiteral("Power"));
}

void Form1::txtSec_KeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    if (KeyAscii == '"') KeyAscii = 0;
    if (entry.ForwardTarget == EntryField::Power) KeyAscii = entry.ForwardedKey;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == Vk::Space) {
            KeyAscii = 0;
            txtRSTS->setFocus();
        }
        Capital(KeyAscii);
    }
    if (entry.ForwardTarget == EntryField::Power) {
        takeCarriedKey(txtSec, KeyAscii);
        entry.ForwardTarget = EntryField::None;
    }
}

void Form1::txtRSTS_GotFocus() {
    if (app_.prefs.NavMode == VoiceNavigation::AllDataFields) speakPrompt(app_, QStringLiteral("RstSnt"));
}

void Form1::txtRSTS_KeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    // A letter belongs to the country: it starts that field, and the focus follows it.
    if (KeyAscii > '9') {
        Capital(KeyAscii);
        entry.ForwardedKey = KeyAscii;
        entry.ForwardTarget = EntryField::Country;
        txtCntry_KeyPress(KeyAscii);
        KeyAscii = Vk::Space;
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == Vk::Space) txtCntry->setFocus();
        number(KeyAscii);
    }
}

void Form1::txtCntry_GotFocus() {
    if (app_.prefs.NavMode == VoiceNavigation::AllDataFields) speakPrompt(app_, QStringLiteral("Country"));
}

void Form1::txtCntry_KeyPress(int& KeyAscii) {
    EntryState& entry = app_.entry;
    if (KeyAscii == '"') KeyAscii = 0;
    if (entry.ForwardTarget == EntryField::Country) KeyAscii = entry.ForwardedKey;
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    } else if (KeyAscii == Vk::Space && entry.ForwardTarget == EntryField::None && caretOf(txtCntry) == 0) {
        // Country names hold spaces; only a Space at the start moves on.
        KeyAscii = 0;
        KeyAdapter::sendTab(txtCntry);
    }
    if (entry.ForwardTarget == EntryField::Country) {
        takeCarriedKey(txtCntry, KeyAscii);
        entry.ForwardTarget = EntryField::None;
    }
    if (KeyAscii <= 0) return;
    // A key at the start replaces the whole field, such as the country the lookup put there.
    if (txtCntry->text().isEmpty() || caretOf(txtCntry) == 0) {
        txtCntry->clear();
        Capital(KeyAscii);
    }
    const QString typed = txtCntry->text().left(caretOf(txtCntry)) + QChar(char16_t(KeyAscii));
    const int row = completionRow(app_.countries, typed);
    if (row == 0) return;
    const CountryRow& country = app_.countries.row(row);
    txtCntry->setText(typed + country.Country.mid(typed.size()));
    KeyAscii = 0;
    // The completed rest is selected, so the next key replaces it and the completion goes on.
    txtCntry->setSelection(int(typed.size()), int(country.Country.size() - typed.size()));
    Label22->setText(country.Continent);
    float latitude = country.Latitude, longitude = country.Longitude;
    HDCalc(latitude, longitude);
}
