/*
 * Drives the window for editing a logged contact inside a fully started program, with a real
 * database file behind it. A test picks a row, the modal driver shows the window and runs the
 * test's own steps in it, and edit() returns once the window is closed. Results are then checked
 * in three places: the database read afresh, the log the program holds in memory, and the prompts
 * and beeps recorded by the scripted prompter. Several tests change the database as another
 * station would while the window is open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "logging/EditContactDialog.h"
#include "shell/MainWindow.h"
#include "support/StartedApp.h"

using LogFixture::row;

namespace {

// The order of the fields is that of the literal strings the tests compare with, so a change here
// has to be made there too.
QString text(const LogRow& r) {
    return QStringList{r.calls,   r.rstr,    r.powers, r.rsts, r.countryworked,
                       r.flddate, r.fldtime, r.uband,  r.trn}
        .join('|');
}

// A started program over a shared log; the operator's part in the edit window is `play`, run while the window
// is shown. A window still open afterwards is closed by its close box.
struct EditContact {
    // Must stay declared before app, which is a reference into it.
    StartedApp s;
    App& app = s.app;
    MainWindow* main = nullptr;
    std::function<void(EditContactDialog&)> play = [](EditContactDialog&) {};
    bool opened = false;

    explicit EditContact(const std::vector<LogRow>& rows) {
        // The rows are written before the start so that the program finds them when it first loads
        // the log.
        s.logOtherStation(rows);
        s.start();
        main = app.loaded<MainWindow>();
        // The driver that was in place is kept, because dialogs other than the edit window still
        // have to be answered by it.
        auto started = app.modalDriver;
        app.modalDriver = [this, started](QDialog& d) {
            auto* edit = qobject_cast<EditContactDialog*>(&d);
            if (!edit) return started(d);
            opened = true;
            edit->show();
            edit->activateWindow();
            // Focus changes and key presses behave as for a real operator only once the window is
            // active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(edit));
            play(*edit);
            edit->close();
        };
        // Drops whatever the start itself prompted, so that tests count only the prompts of their
        // own steps.
        s.t.prompter.clear();
    }
    // The operator chooses row `i` of the log in the list and edits it.
    void edit(int i, std::function<void(EditContactDialog&)> operatorPart) {
        // Rows count from 1, so row i is kLog[i - 1] until the log is refilled with other
        // contacts. The choice holds the row's contents beside its number.
        main->contactList().chosenContact = ChosenContact{i, app.sharedLog.contacts().row(i)};
        play = std::move(operatorPart);
        main->contactList().editChosenContact();
    }
    QStringList table() {
        // Opens the file separately, so the rows show what was really stored and not what the
        // program holds in memory.
        LogDatabase db;
        EXPECT_TRUE(db.open(s.work + "/TarnelLog.MDB"));
        QStringList rows;
        EXPECT_TRUE(db.SelectLogByDateTime([&](LogRow&& r) {
            rows << text(r);
            return true;
        }));
        return rows;
    }
};

// Sends real key presses, which pass through the field's key filter and completion. Tests that
// call setText instead bypass the key handling and can put in values the operator could not type.
void typeInto(QLineEdit* field, const QString& keys) {
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, keys);
}

// Kept in order of time, so that positions here agree with the rows of the log. OH2BB is there
// once on 20 and twice on 40: moving row 2 to 40 makes it a duplicate of two contacts, and rows 3
// and 4 duplicate each other from the start.
const std::vector<LogRow> kLog = {row("DL1ABC", "Germany", "20", "2026/02/21", "12:00:00", "2"),
                                  row("OH2BB", "Finland", "20", "2026/02/21", "12:05:00", "2"),
                                  row("OH2BB", "Finland", "40", "2026/02/21", "13:00:00", "2"),
                                  row("OH2BB", "Finland", "40", "2026/02/21", "13:30:00", "1")};

}  // namespace

TEST(EditContact, LoadsTheChosenContactAndWritesItBackUnchanged) {
    EditContact e(kLog);
    const QStringList before = e.table();
    e.edit(2, [&](EditContactDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Edit Contact Entry");
        EXPECT_EQ((QStringList{w.callSign->text(), w.reportReceived->text(), w.power->text(),
                               w.reportSent->text(), w.country->text(), w.date->text(), w.time->text(),
                               w.band->text(), w.transmitter->text()}
                       .join('|')),
                  text(kLog[1]));
        EXPECT_EQ(e.app.entry.EditIndex, 2);
        EXPECT_FALSE(w.dupeMark->isVisible());
        EXPECT_FALSE(w.invalidBandMark->isVisible());
        EXPECT_FALSE(w.deleteDupeButton->isVisible());
        w.doneButton->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(e.opened);
    EXPECT_EQ(e.table(), before);
    EXPECT_TRUE(e.s.t.prompter.shown.empty());
    // Closing the window has to bring the main window back to its normal state: the edit button is
    // hidden and the periodic refresh runs again.
    EXPECT_FALSE(e.main->contactList().editButton->isVisible());
    EXPECT_TRUE(e.main->refreshTimer.isActive());
}

TEST(EditContact, DoneWritesTheFieldsWithDatesAndTimesInTheLogsForms) {
    struct Case {
        const char* date;
        const char* time;
        const char* storedDate;
        const char* storedTime;
    };
    // Both date orders are stored as year/month/day with two-digit parts. A time gets its leading
    // zero but no seconds are added: "1:05" becomes "01:05".
    for (Case c : {Case{"2026/2/22", "1:05", "2026/02/22", "01:05"},
                   Case{"2/22/2026", "01:05:09", "2026/02/22", "01:05:09"}}) {
        EditContact e(kLog);
        e.edit(1, [&](EditContactDialog& w) {
            w.callSign->setText("DL1ABD");
            w.reportReceived->setText("579");
            w.power->setText("KW");
            w.reportSent->setText("589");
            w.country->setText("Fed. Rep. of Germany");
            w.date->setText(c.date);
            w.time->setText(c.time);
            w.band->setText("15");
            w.transmitter->setText("3");
            w.doneButton->click();
        });
        EXPECT_TRUE(e.table().contains(
            QString("DL1ABD|579|KW|589|Fed. Rep. of Germany|%1|%2|15|3").arg(c.storedDate, c.storedTime)))
            << c.date;
        // The old form of the contact must be gone, and the count of 4 below shows that the row
        // was changed and not added a second time.
        EXPECT_FALSE(e.table().contains(text(kLog[0])));
        EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), 4) << "the log is reloaded after the edit";
    }
}

TEST(EditContact, ADuplicateOnTheBandIsShownAndNothingIsWritten) {
    EditContact e(kLog);
    const QStringList before = e.table();
    e.edit(2, [&](EditContactDialog& w) {
        w.band->setText("40");
        w.doneButton->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.dupeMark->isVisible());
        EXPECT_TRUE(w.deleteDupeButton->isVisible());
        EXPECT_EQ(e.s.t.prompter.beeps(), 2) << "one beep for each contact it would duplicate";
        EXPECT_EQ(e.table(), before);

        // Back on its own band it is no duplicate: written, and the window closes.
        w.band->setText("20");
        w.reportReceived->setText("559");
        w.doneButton->click();
        EXPECT_FALSE(w.dupeMark->isVisible());
        // The window is closed by now, which makes isVisible false for everything in it. Only
        // isHidden still tells whether the button itself was hidden.
        EXPECT_FALSE(w.deleteDupeButton->isHidden()) << "the button stays";
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(e.table().contains("OH2BB|559|100|599|Finland|2026/02/21|12:05:00|20|2"));
}

TEST(EditContact, DeleteDupeDeletesTheContactBeingEdited) {
    EditContact e(kLog);
    e.edit(2, [&](EditContactDialog& w) {
        w.band->setText("40");
        // This change is never stored. The delete has to find the contact by what the window
        // loaded, since no row in the database has the report 111 or this contact on 40.
        w.reportReceived->setText("111");
        w.doneButton->click();
        w.deleteDupeButton->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(e.s.t.prompter.titles(), QStringList{"Are you sure?"});
    EXPECT_EQ(e.table(), (QStringList{text(kLog[0]), text(kLog[2]), text(kLog[3])}));
    EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), 3);
}

TEST(EditContact, ARefillUnderTheWindowDoesNotChangeWhichContactIsEdited) {
    EditContact e(kLog);
    e.edit(2, [&](EditContactDialog& w) {
        // Another station logs an earlier contact and the log is reloaded: every row moves down one, and
        // the list's choice has moved on.
        e.s.logOtherStation({row("G3ZZ", "England", "20", "2026/02/21", "11:00:00", "2")});
        e.main->Worklist();
        e.main->contactList().chosenContact = ChosenContact{2, e.app.sharedLog.contacts().row(2)};
        w.reportReceived->setText("339");
        w.doneButton->click();
        // A comparison that skipped row 2 as the contact's own would now meet it at row 3 and
        // report it as a duplicate of itself.
        EXPECT_FALSE(w.dupeMark->isVisible()) << "its own row is no duplicate of it";
    });
    EXPECT_TRUE(e.table().contains("OH2BB|339|100|599|Finland|2026/02/21|12:05:00|20|2"));
    EXPECT_TRUE(e.table().contains(text(kLog[0])));

    // Delete Dupe after such a refill deletes the contact the window loaded too.
    EditContact d(kLog);
    d.edit(3, [&](EditContactDialog& w) {
        d.s.logOtherStation({row("G3ZZ", "England", "20", "2026/02/21", "11:00:00", "2")});
        d.main->Worklist();
        d.main->contactList().chosenContact = ChosenContact{1, d.app.sharedLog.contacts().row(1)};
        // With this time and transmitter the fields read exactly like the last contact of kLog. A
        // delete that went by the typed values would remove that one in place of the 13:00 contact
        // the window loaded.
        w.time->setText("13:30:00");
        w.transmitter->setText("1");
        w.doneButton->click();
        // Leaves only this lambda when it fails; the checks after edit() still run.
        ASSERT_TRUE(w.deleteDupeButton->isVisible());
        w.deleteDupeButton->click();
    });
    const QStringList left = d.table();
    EXPECT_FALSE(left.contains(text(kLog[2])));
    EXPECT_TRUE(left.contains(text(kLog[3])));
    EXPECT_TRUE(left.contains("G3ZZ|599|100|599|England|2026/02/21|11:00:00|20|2"));
}

TEST(EditContact, KeysAreFilteredAsTyped) {
    struct Case {
        // A pointer to the member, because the table of cases is built before any window exists.
        QLineEdit* EditContactDialog::*field;
        const char* typed;
        const char* shown;
    };
    // Quotes are dropped in all of these fields and letters become capitals where they are
    // allowed. A blank is dropped in the call but kept in the power. The date takes digits and
    // slashes, the time digits and colons, the transmitter digits alone.
    const Case cases[] = {
        {&EditContactDialog::callSign, "w1'a b\"c", "W1ABC"},
        {&EditContactDialog::reportReceived, "5\"7'9a", "579A"},
        {&EditContactDialog::power, "1 kw", "1 KW"},
        {&EditContactDialog::reportSent, "5'99", "599"},
        {&EditContactDialog::date, "2026/0a2-/15", "2026/02/15"},
        {&EditContactDialog::time, "1x2:3/0", "12:30"},
        {&EditContactDialog::band, "2'0", "20"},
        {&EditContactDialog::transmitter, "1a-2b3", "12"},
    };
    EditContact e(kLog);
    e.edit(1, [&](EditContactDialog& w) {
        for (const Case& c : cases) {
            typeInto(w.*c.field, c.typed);
            EXPECT_EQ((w.*c.field)->text(), c.shown) << c.typed;
        }
    });
}

TEST(EditContact, EnterRunsDoneExceptInTheTransmitterField) {
    EditContact e(kLog);
    e.edit(1, [&](EditContactDialog& w) {
        // The transmitter comes first, since Enter in the call field closes the window and ends
        // the steps.
        w.transmitter->setFocus();
        QTest::keyClick(w.transmitter, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.reportReceived->setText("519");
        w.callSign->setFocus();
        QTest::keyClick(w.callSign, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(e.table().contains("DL1ABC|519|100|599|Germany|2026/02/21|12:00:00|20|2"));
}

TEST(EditContact, TheCountryIsCompletedFromTheTable) {
    EditContact e(kLog);
    // Three names begin with G, and their order matters: with only "g" typed, the last of them is
    // offered.
    e.app.countries =
        CountryTable::of({{"DL", "Germany", "EU"}, {"9G", "Ghana", "AF"}, {"SV", "Greece", "EU"}});
    e.edit(1, [&](EditContactDialog& w) {
        QLineEdit* f = w.country;
        typeInto(f, "g");
        EXPECT_EQ(f->text(), "Greece") << "the last row that fits";
        // The completed part is selected, so the next key replaces it: "G" with "reece" selected,
        // then "e", gives "Ge", which only Germany fits.
        EXPECT_EQ(f->selectedText(), "reece");
        QTest::keyClick(f, 'e');
        EXPECT_EQ(f->text(), "Germany");
        EXPECT_EQ(f->selectedText(), "rmany");
        QTest::keyClick(f, 'x');
        EXPECT_EQ(f->text(), "Gex") << "no name fits: typed as usual";
        // The first key is matched in either case and takes the name's capital. After it the "E"
        // is compared as typed, and no name begins with "GE".
        typeInto(f, "gE");
        EXPECT_EQ(f->text(), "GE") << "letter case counts after the first key";
        // The quotes are filtered out before completion, so the closing one does not disturb the
        // name already completed.
        typeInto(f, "'Gh\"");
        EXPECT_EQ(f->text(), "Ghana");
    });
}

TEST(EditContact, LeavingAFieldChecksIt) {
    EditContact e(kLog);
    e.edit(1, [&](EditContactDialog& w) {
        struct Case {
            QLineEdit* field;
            const char* value;
            const char* title;
        };
        for (Case c : {Case{w.date, "2026/13/01", "Invalid Date Format!"},
                       Case{w.time, "25:00", "Invalid Time Format!"}}) {
            e.s.t.prompter.clear();
            c.field->setText(c.value);
            c.field->setFocus();
            QTest::keyClick(c.field, Qt::Key_Tab);
            EXPECT_EQ(e.s.t.prompter.titles(), QStringList{c.title});
            EXPECT_EQ(e.s.t.prompter.beeps(), 1);
            EXPECT_EQ(QApplication::focusWidget(), c.field);
            // The field is mended before the next case moves the focus, otherwise leaving it would
            // be refused again and add a second prompt.
            c.field->setText(c.field == w.date ? "2026/02/21" : "12:00");
        }
        e.s.t.prompter.clear();
        // A bad band is reported by the mark and a beep, without a message box, and keeps the
        // focus like the other two fields.
        w.band->setText("6");
        w.band->setFocus();
        QTest::keyClick(w.band, Qt::Key_Tab);
        EXPECT_TRUE(w.invalidBandMark->isVisible());
        EXPECT_EQ(w.invalidBandMark->text(), "   Invalid!");
        EXPECT_EQ(e.s.t.prompter.beeps(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w.band);
        w.band->setText("10");
        QTest::keyClick(w.band, Qt::Key_Tab);
        EXPECT_FALSE(w.invalidBandMark->isVisible());

        // An empty transmitter is not refused but filled with 0.
        w.transmitter->setText("");
        w.transmitter->setFocus();
        QTest::keyClick(w.transmitter, Qt::Key_Tab);
        EXPECT_EQ(w.transmitter->text(), "0");
    });
}

TEST(EditContact, TwoInvalidFieldsDoNotHandTheFocusBackAndForth) {
    EditContact e(kLog);
    e.edit(1, [&](EditContactDialog& w) {
        // Both fields are invalid. Refusing to leave the date takes the focus back from where Tab
        // sent it; if that were the time field, its own check could refuse in turn and pull the
        // focus there again.
        w.date->setText("2026/13/01");
        w.time->setText("99:99");
        // Should the two refusals call each other, the texts are mended after a few rounds to end it.
        int shown = 0;
        e.s.t.prompter.onShow = [&](const ScriptedPrompter::Shown&) {
            if (++shown < 4) return;
            w.date->setText("2026/02/21");
            w.time->setText("12:00");
        };
        w.date->setFocus();
        QTest::keyClick(w.date, Qt::Key_Tab);
        // Exactly one prompt: the move back to the date must not set off a check of the field
        // being left.
        EXPECT_EQ(e.s.t.prompter.titles(), QStringList{"Invalid Date Format!"});
        EXPECT_EQ(QApplication::focusWidget(), w.date);
    });
}

TEST(EditContact, DoneRefusesABadTimeDateOrBand) {
    struct Case {
        const char* date;
        const char* time;
        const char* band;
        QStringList titles;
        bool invalidBand;
    };
    for (const Case& c :
         {Case{"x", "x", "20", {"Invalid Time Format!"}, false},
          Case{"2026/02/30", "12:00", "20", {"Invalid Date Format!"}, false},
          Case{"2026/02/21", "12:00", "6", {}, true}, Case{"2026/02/21", "12:00", "", {}, true}}) {
        EditContact e(kLog);
        const QStringList before = e.table();
        e.edit(1, [&](EditContactDialog& w) {
            w.date->setText(c.date);
            w.time->setText(c.time);
            w.band->setText(c.band);
            // Enter from the band field runs the same checks.
            w.band->setFocus();
            QTest::keyClick(w.band, Qt::Key_Return);
            EXPECT_TRUE(w.isVisible()) << c.band;
            EXPECT_EQ(w.invalidBandMark->isVisible(), c.invalidBand) << c.band;
            EXPECT_EQ(e.s.t.prompter.beeps(), 1) << c.band;
        });
        EXPECT_EQ(e.s.t.prompter.titles(), c.titles) << c.band;
        EXPECT_EQ(e.table(), before) << c.band;
    }
}

TEST(EditContact, AFailedWriteIsSaidAndTheWindowStaysOpen) {
    EditContact e(kLog);
    e.edit(1, [&](EditContactDialog& w) {
        // With the log closed under the window the write cannot succeed. The window stays, so the
        // operator's changes are not lost.
        e.app.sharedLog.close();
        w.doneButton->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(e.s.t.prompter.titles(), QStringList{"Unable to change the contact."});
    });
}

TEST(EditContact, AContactAnotherStationDeletedMeanwhileIsSaidToBeGone) {
    EditContact e(kLog);
    // Copied beforehand, because the other station's delete needs the contact's contents to find
    // it.
    const LogRow gone = e.app.sharedLog.contacts().row(1);
    bool closed = false;
    e.edit(1, [&](EditContactDialog& w) {
        LogFixture::deleteByOtherStation(e.s.work + "/TarnelLog.MDB", gone);
        typeInto(w.power, "KW");
        w.doneButton->click();
        // Has to be noted inside the operator's part, as the driver closes the window afterwards
        // in either case.
        closed = !w.isVisible();
    });
    ASSERT_EQ(e.s.t.prompter.titles(), QStringList{"Unable to change the contact."});
    EXPECT_TRUE(e.s.t.prompter.texts()[0].contains("no longer in the log"))
        << e.s.t.prompter.texts()[0].toStdString();
    EXPECT_TRUE(closed) << "there is nothing left to edit";
    EXPECT_EQ(e.table().size(), int(kLog.size()) - 1);
    EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), int(kLog.size()) - 1) << "the log shown afresh";
}

TEST(EditContact, WithoutAChosenContactNoWindowOpens) {
    EditContact e(kLog);
    e.main->contactList().chosenContact.reset();
    // Stopped by hand, so that finding it active at the end proves the call started it again even
    // though no window opened.
    e.main->refreshTimer.stop();
    e.main->contactList().editChosenContact();
    EXPECT_FALSE(e.opened);
    EXPECT_TRUE(e.main->refreshTimer.isActive());
}
