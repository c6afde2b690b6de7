/*
 * Checks the main window's contact list: what it lists and in which order, how a click chooses a
 * contact, and what Edit, Delete and Copy then act on. ListWindow writes rows to a log file, loads
 * it and shows the window; the tests then work the widgets and read back the list or the stored
 * contacts. List index 0 is the newest contact, whereas log rows count from 1 at the oldest, so in
 * an unfiltered, unsorted list of n the item at index i is row n - i. Dialogs are handled by
 * modalDriver, message prompts by the test prompter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "logging/ContactListText.h"
#include "logging/EditContactDialog.h"
#include "logging/LogDatabase.h"
#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using LogFixture::row;

namespace {

// `count` contacts a minute apart on 2026/02/21 from 00:00 on; bands[i] is the band of contact i + 1
// ("20" past its end).
std::vector<LogRow> contacts(int count, const std::vector<const char*>& bands = {}) {
    std::vector<LogRow> rows;
    for (int i = 0; i < count; ++i) {
        // The index counts minutes from midnight, so contact 61 (i = 60) is at 01:00:00. Rising
        // times keep row numbers and call numbers in step: row 5 is DL5A.
        const QString time =
            QStringLiteral("%1:%2:00").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
        const QString band = size_t(i) < bands.size() ? bands[size_t(i)] : "20";
        rows.push_back(LogRow{QStringLiteral("DL%1A").arg(i + 1), "599", "100", "599", "Germany",
                              "2026/02/21", time, band, "1"});
    }
    return rows;
}

// A main window over a loaded log, shown and active, without its start-up.
struct ListWindow {
    TestApp t;
    QString path = t.work("TarnelLog.MDB");
    MainWindow form{*t.app};

    explicit ListWindow(const std::vector<LogRow>& rows, const char* band = "20") {
        // The order matters: the file must exist before it is opened, and the band and the columns
        // must be set before Worklist loads the log and fills the list.
        LogFixture::create(path, rows);
        EXPECT_TRUE(t.app->sharedLog.open(path, t.clock));
        t.app->prefs.CurrentBand = band;
        form.contactList().contacts->setColumnCount(9);  // as the start-up adds them
        EXPECT_TRUE(form.Worklist());
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    App& app() { return *t.app; }
    QStringList column(int c) const {
        QStringList out;
        for (int i = 0; i < form.contactList().contacts->topLevelItemCount(); ++i)
            out << form.contactList().contacts->topLevelItem(i)->text(c);
        return out;
    }
    QStringList recs() const { return column(0); }
    // Takes a list index, not a log row number. The item is scrolled into view first, because the
    // rectangle of an item outside the viewport would put the click where no row is.
    void clickRow(int index, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidgetItem* item = form.contactList().contacts->topLevelItem(index);
        form.contactList().contacts->scrollToItem(item);
        const QRect rect = form.contactList().contacts->visualItemRect(item);
        QTest::mouseClick(form.contactList().contacts->viewport(), button, {},
                          QPoint(rect.left() + 10, rect.center().y()));
    }
    // A real click, which takes the focus from the list as the operator's does.
    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList storedCalls() {
        EXPECT_TRUE(form.mnuopen2());
        QStringList calls;
        // The date is joined to the call so that the same call worked on two days can be told
        // apart.
        for (const LogRow& r : app().sharedLog.contacts().rows) calls << r.calls + " " + r.flddate;
        return calls;
    }
};

// Counts down with both ends included, and is empty when from is below downTo; numbers(0, 1) is
// thus the expected list of an empty log.
QStringList numbers(int from, int downTo) {
    QStringList out;
    for (int i = from; i >= downTo; --i) out << QString::number(i);
    return out;
}

}  // namespace

TEST(ContactListText, HeadersThenTheRowsInReverseWithTabsAndCrLf) {
    const QStringList headers{"Rec#", "Call"};
    EXPECT_EQ(contactListText(headers, {}), "Rec#\tCall\r\n");
    // The rows are passed in list order, newest first, and come out oldest first under the
    // headers. Each line ends with CR LF, the last one too.
    EXPECT_EQ(contactListText(headers, {{"2", "F5B"}, {"1", "DL1A"}}), "Rec#\tCall\r\n1\tDL1A\r\n2\tF5B\r\n");
}

TEST(ContactList, ListsTheTwentyNewestContactsNewestFirst) {
    struct Case {
        int count, lowest;
    };
    // The limit bites at 21 contacts: rows 21 down to 2 are twenty, and row 1 drops out.
    for (auto [count, lowest] : {Case{0, 1}, Case{19, 1}, Case{20, 1}, Case{21, 2}}) {
        ListWindow w(contacts(count));
        EXPECT_EQ(w.recs(), numbers(count, lowest)) << count;
    }
}

TEST(ContactList, ShowsEachColumnOfTheRow) {
    ListWindow w({LogRow{"DL1A", "579", "KW", "599", "Germany", "2026/02/21", "09:05:59", "40", "2"}});
    // The year and the seconds are cut off, not rounded: 09:05:59 shows as 09:05.
    EXPECT_EQ(w.form.contactList().contacts->topLevelItem(0)->text(5), "02/21  09:05");
    QStringList texts;
    for (int c = 0; c < 9; ++c) texts << w.form.contactList().contacts->topLevelItem(0)->text(c);
    EXPECT_EQ(texts, (QStringList{"1", "DL1A", "579", "KW", "599", "02/21  09:05", "40", "Germany", "2"}));
}

TEST(ContactList, TheCurrentBandListsItsNewestContactsWhereverTheyLie) {
    // Rows 1-5 on 40, 6-35 on 20, 36-60 on 15.
    std::vector<const char*> bands(60, "15");
    std::fill(bands.begin(), bands.begin() + 35, "20");
    // This second fill overwrites part of the first, which leaves rows 6 to 35 on 20.
    std::fill(bands.begin(), bands.begin() + 5, "40");
    ListWindow w(contacts(60, bands), "40");

    w.form.contactList().bandFilterButton->click();
    EXPECT_EQ(w.form.contactList().bandFilterButton->text(), "Current Band");
    // The band filter comes before the limit of twenty. Otherwise nothing would be listed here,
    // since the newest twenty rows, 41 to 60, are on 15.
    EXPECT_EQ(w.recs(), numbers(5, 1));
    // Index 3 is the 20 band here. Thirty contacts are on it, rows 6 to 35, so the limit leaves 35
    // down to 16.
    w.form.bandSelector().selectBand(3);
    EXPECT_EQ(w.recs(), numbers(35, 16)) << "its twenty newest";
    w.form.contactList().lengthButton->click();
    EXPECT_EQ(w.form.contactList().lengthButton->text(), "All");
    EXPECT_TRUE(w.app().entry.ListAllContacts);
    EXPECT_EQ(w.recs(), numbers(35, 6));
    w.form.contactList().bandFilterButton->click();
    // The two buttons are independent: dropping the band filter keeps the "All" length, so the
    // list shows all sixty.
    EXPECT_EQ(w.recs(), numbers(60, 1));
    w.form.contactList().lengthButton->click();
    EXPECT_EQ(w.form.contactList().lengthButton->text(), "Last 20");
    EXPECT_FALSE(w.app().entry.ListAllContacts);
    EXPECT_EQ(w.recs(), numbers(60, 41));
    EXPECT_TRUE(w.form.entryLine().callSign->hasFocus());
}

TEST(ContactList, ABandChangeRefillsTheListOnlyWhileItShowsTheCurrentBand) {
    ListWindow w(contacts(3, {"20", "40", "20"}));
    w.form.bandSelector().selectBand(2);
    EXPECT_EQ(w.recs(), numbers(3, 1)) << "all bands";
    w.form.contactList().bandFilterButton->click();
    // The band was changed to 40 while the list showed all bands; the filter picks up that current
    // band when it is switched on.
    EXPECT_EQ(w.recs(), QStringList{"2"});
    w.form.bandSelector().selectBand(3);
    EXPECT_EQ(w.recs(), (QStringList{"3", "1"}));
}

TEST(ContactList, AColumnClickSortsOnceByItsText) {
    ListWindow w(contacts(100));
    // Without this only twenty contacts would be listed, and contact 1 would not be among them.
    w.form.contactList().lengthButton->click();
    Q_EMIT w.form.contactList().contacts->header()->sectionClicked(0);
    // The numbers are compared as text, so 10 and 100 come before 11, and 99 comes last.
    EXPECT_EQ(w.recs().mid(0, 4), (QStringList{"1", "10", "100", "11"}));
    EXPECT_EQ(w.recs().last(), "99");

    w.form.contactList().copyToClipboard();
    // Element 0 is the header line, so the copied rows are at 1 to 100. Copying reverses whatever
    // order the list has at the moment, so the last listed row, 99, comes first.
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    EXPECT_TRUE(lines.value(1).startsWith("99\t")) << "the sorted order reversed";
    EXPECT_TRUE(lines.value(100).startsWith("1\t"));

    w.form.contactList().fill();
    EXPECT_EQ(w.recs(), numbers(100, 1)) << "the next fill lists newest first again";
}

TEST(ContactList, CopyPutsTheHeadersAndTheListedRowsOldestFirstOnTheClipboard) {
    StartedApp s;
    s.logOtherStation({LogRow{"DL1A", "599", "100", "599", "Germany", "2026/02/21", "01:00:30", "20", "2"},
                       LogRow{"JA1XYZ", "579", "KW", "589", "Japan", "2026/02/21", "13:45:00", "15", "3"}});
    s.start();
    MainWindow* main = s.app.loaded<MainWindow>();
    ASSERT_NE(main, nullptr);
    // Old text is put on the clipboard first, so that an action that copies nothing cannot pass on
    // what an earlier test left there.
    QApplication::clipboard()->setText("left over");
    main->contactList().copyToClipboardAction->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Rec#\tCall\tRec\tPwr\tSnt\tDate / Time\tBnd\tCountry\tTr\r\n"
              "1\tDL1A\t599\t100\t599\t02/21  01:00\t20\tGermany\t2\r\n"
              "2\tJA1XYZ\t579\tKW\t589\t02/21  13:45\t15\tJapan\t3\r\n");
}

TEST(ContactList, AClickOnARowShowsTheButtonsAndPausesTheRefresh) {
    ListWindow w(contacts(3));
    // ListWindow skips the start-up, so the timer is started here; otherwise the check that it has
    // stopped would prove nothing.
    w.form.refreshTimer.start();
    w.clickRow(1);
    EXPECT_FALSE(w.form.contactList().editButton->isHidden());
    EXPECT_FALSE(w.form.contactList().deleteButton->isHidden());
    EXPECT_FALSE(w.form.refreshTimer.isActive());
    ASSERT_TRUE(w.form.contactList().chosenContact);
    // Index 1 of three, newest first, is row 2. The chosen contact keeps its values along with the
    // row number, which the delete after a renumbering relies on.
    EXPECT_EQ(w.form.contactList().chosenContact->row, 2);
    EXPECT_EQ(w.form.contactList().chosenContact->values.calls, "DL2A");
}

TEST(ContactList, ARightClickOnARowEditsThatContact) {
    ListWindow w(contacts(3));
    QStringList opened;
    // The driver is called with the dialog while it is open, so it can record which contact is
    // chosen at that moment. It then hides the dialog, which ends it without an edit.
    w.app().modalDriver = [&](QDialog& d) {
        opened << d.objectName() + " " +
                      (w.form.contactList().chosenContact ? w.form.contactList().chosenContact->values.calls
                                                          : "");
        d.hide();
    };
    // The last of the three items is the oldest contact, DL1A.
    w.clickRow(2, Qt::RightButton);
    EXPECT_EQ(opened, QStringList{"frmEditCon DL1A"});
    EXPECT_TRUE(w.form.contactList().editButton->isHidden());
}

TEST(ContactList, AfterAnEditFromTheListNoUntouchedContactIsChosen) {
    // The operator right-clicks the fourth row, moves the contact to the newest time and presses Done;
    // then the focus leaves the list, the buttons show, and Delete is answered Yes.
    struct Case {
        const char* way;
        bool clickedFirst;  // a row pressed while selected is selected on the button's release
    };
    for (Case c : {Case{"right-click", false}, Case{"click, then right-click", true}}) {
        ListWindow w(contacts(8));
        w.app().modalDriver = [&](QDialog& d) {
            // The cast to a reference throws if another dialog turns up, so the test cannot carry
            // on with the wrong one.
            auto& edit = dynamic_cast<EditContactDialog&>(d);
            // Index 3 of eight is DL5A, logged at 00:04. The newest contact is at 00:07, so a time
            // of 01:00 moves the edited one to row 8 and to the top of the list.
            edit.time->setText("01:00:00");
            edit.doneButton->click();
        };
        if (c.clickedFirst) w.clickRow(3);
        w.clickRow(3, Qt::RightButton);
        ASSERT_EQ(w.recs().first(), "8");
        ASSERT_EQ(w.column(1).first(), "DL5A") << c.way << ": the edited contact heads the list";

        // After the refill index 3 holds a different contact, so a selection kept by position
        // would point to one the operator never touched. Either no selection or the edited contact
        // itself is accepted.
        const QList<QTreeWidgetItem*> selected = w.form.contactList().contacts->selectedItems();
        EXPECT_TRUE(selected.isEmpty() || (selected.size() == 1 && selected.first()->text(1) == "DL5A"))
            << c.way << ": " << (selected.isEmpty() ? "" : selected.first()->text(1).toStdString());
        w.form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
        // Moving the focus into the list and out again sets off the handling that shows the
        // buttons, which needs the window to be active.
        w.form.contactList().contacts->setFocus();
        w.form.contactList().bandFilterButton->setFocus();
        ASSERT_TRUE(w.form.contactList().deleteButton->isVisible()) << c.way;
        w.press(w.form.contactList().deleteButton);
        const QStringList stored = w.storedCalls();
        // DL5A is left out because it was the edited contact and deleting it would be allowed; the
        // other seven must still be stored.
        for (int i : {1, 2, 3, 4, 6, 7, 8})
            EXPECT_TRUE(stored.contains(QStringLiteral("DL%1A 2026/02/21").arg(i))) << c.way << " " << i;
    }
}

TEST(ContactList, AfterAnEditTheNextCallTypedLandsInTheCallField) {
    // The list's type-ahead would pick a contact beginning with the typed letter ("D") and make it the
    // one Edit and Delete act on.
    for (const char* way : {"right-click", "Edit Contact"}) {
        ListWindow w(contacts(8));
        w.app().modalDriver = [&](QDialog& d) {
            auto& edit = dynamic_cast<EditContactDialog&>(d);
            edit.power->setText("1500");
            edit.doneButton->click();
        };
        if (std::string(way) == "right-click") {
            w.clickRow(3, Qt::RightButton);
        } else {
            w.clickRow(3);
            // A real press takes the focus away from the list, which a plain click() call would
            // not do.
            w.press(w.form.contactList().editButton);
        }
        QLineEdit* call = w.form.entryLine().callSign;
        EXPECT_EQ(QApplication::focusWidget(), call) << way;
        // The keys go to whichever widget has the focus, not straight to the call field, so a list
        // that kept the focus would swallow them and the check below would fail.
        QTest::keyClicks(QApplication::focusWidget(), "DL9XYZ");
        EXPECT_EQ(call->text(), "DL9XYZ") << way;
        EXPECT_FALSE(w.form.contactList().chosenContact) << way;
        EXPECT_TRUE(w.form.contactList().contacts->selectedItems().isEmpty()) << way;
    }
}

TEST(ContactList, AClickInAnEmptyListOffersNothing) {
    ListWindow w({});
    w.form.refreshTimer.start();
    // Both mouse buttons are tried, since a left click chooses a contact and a right click opens
    // the edit dialog. With no row under the pointer neither may stop the refresh timer.
    QTest::mouseClick(w.form.contactList().contacts->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(w.form.contactList().contacts->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(w.form.contactList().editButton->isHidden());
    EXPECT_TRUE(w.form.contactList().deleteButton->isHidden());
    EXPECT_TRUE(w.form.refreshTimer.isActive());
}

TEST(ContactListDelete, NoDeletesNothingAndHidesTheButtons) {
    ListWindow w(contacts(3));
    w.clickRow(0);
    // The answer has to be queued before the press, because the prompt is answered while the click
    // is being handled.
    w.t.prompter.answers = {MsgAnswer::No};
    w.press(w.form.contactList().deleteButton);
    EXPECT_EQ(w.t.prompter.titles(), QStringList{"Are you sure?"});
    EXPECT_EQ(w.t.prompter.shown.at(0).text, "Are you sure?");
    EXPECT_EQ(w.t.prompter.shown.at(0).buttons, MsgButtons::YesNo);
    EXPECT_TRUE(w.form.contactList().editButton->isHidden());
    EXPECT_TRUE(w.form.contactList().deleteButton->isHidden());
    EXPECT_EQ(w.storedCalls().size(), 3);
}

TEST(ContactListDelete, YesDeletesTheChosenContactOnItsDateAndReloads) {
    // The same contact stored twice within one second, and the same call, band and time on the next day.
    ListWindow w({row("DL1A", "Germany", "20", "2026/02/21", "12:00:00"),
                  row("DL1A", "Germany", "20", "2026/02/21", "12:00:00"),
                  row("F5B", "France", "20", "2026/02/21", "12:30:00"),
                  row("DL1A", "Germany", "20", "2026/02/22", "12:00:00")});
    // Index 3 of four is row 1, the first of the two identical DL1A contacts.
    w.clickRow(3);
    ASSERT_TRUE(w.form.contactList().chosenContact);
    ASSERT_EQ(w.form.contactList().chosenContact->row, 1);
    w.press(w.form.contactList().deleteButton);
    // Deletion goes by the contact's values, so both identical rows go and four become two. The
    // date is part of the match, which is why DL1A on 2026/02/22 stays.
    EXPECT_EQ(w.app().sharedLog.contacts().LogCount(), 2) << "the in-memory log was reloaded";
    EXPECT_EQ(w.recs(), (QStringList{"2", "1"}));
    EXPECT_EQ(w.storedCalls(), (QStringList{"F5B 2026/02/21", "DL1A 2026/02/22"}));
    EXPECT_TRUE(w.form.contactList().deleteButton->isHidden());
    EXPECT_TRUE(w.form.entryLine().callSign->hasFocus());
    EXPECT_FALSE(w.form.contactList().chosenContact);
}

TEST(ContactListDelete, TheChosenContactIsDeletedAfterAReloadRenumberedTheList) {
    ListWindow w({row("DL1A", "Germany", "20", "2026/02/21", "12:00:00"),
                  row("F5B", "France", "20", "2026/02/21", "12:10:00"),
                  row("G4C", "England", "20", "2026/02/21", "12:20:00")});
    w.clickRow(1);
    ASSERT_TRUE(w.form.contactList().chosenContact);
    ASSERT_EQ(w.form.contactList().chosenContact->values.calls, "F5B");
    // Another station's earlier contact arrives and a reload puts it in F5B's place as row 2.
    {
        // A second connection plays the other station. The block closes it before the log is
        // loaded again.
        LogDatabase other;
        ASSERT_TRUE(other.open(w.path));
        ASSERT_TRUE(other.InsertContact(row("OH1D", "Finland", "20", "2026/02/21", "12:05:00")));
    }
    ASSERT_TRUE(w.form.Worklist());
    // The chosen contact was row 2 when it was clicked, and that number now belongs to OH1D.
    // Deleting by row number alone would remove the wrong contact.
    ASSERT_EQ(w.app().sharedLog.contacts().row(2).calls, "OH1D");

    w.press(w.form.contactList().deleteButton);
    EXPECT_EQ(w.storedCalls(), (QStringList{"DL1A 2026/02/21", "OH1D 2026/02/21", "G4C 2026/02/21"}));
}

TEST(ContactListDelete, AFailedDeleteIsReported) {
    ListWindow w(contacts(2));
    w.clickRow(0);
    // The log is closed after a contact has been chosen, so the delete gets past the question and
    // then fails at the database.
    w.app().sharedLog.close();
    w.press(w.form.contactList().deleteButton);
    EXPECT_EQ(w.t.prompter.titles(), (QStringList{"Are you sure?", "Unable to delete contact."}));
    EXPECT_TRUE(w.t.prompter.texts().value(1).startsWith("The contact could not be deleted.  "));
    EXPECT_EQ(w.recs(), numbers(2, 1)) << "the list is left as it was";
    EXPECT_TRUE(w.form.contactList().deleteButton->isHidden());
}

TEST(ContactListDelete, WithNoContactChosenNothingIsDeleted) {
    ListWindow w(contacts(2));
    // The question is asked even though no contact is chosen, and the prompter is given no "No"
    // here; it is the lack of a chosen contact that keeps both rows.
    w.press(w.form.contactList().deleteButton);
    EXPECT_EQ(w.t.prompter.titles(), QStringList{"Are you sure?"});
    EXPECT_EQ(w.storedCalls().size(), 2);
}
