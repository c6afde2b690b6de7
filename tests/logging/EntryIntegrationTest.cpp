#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <chrono>

#include "logging/LogDatabase.h"
#include "platform/ClickLabel.h"
#include "shell/MainWindow.h"
#include "support/StartedApp.h"

using namespace std::chrono_literals;

namespace {

// The program started the whole way (W1AW, 5 h behind UTC, 20 m, an empty log), its operator at the
// keyboard of the main window.
struct Operator {
    StartedApp s;
    MainWindow* form = nullptr;

    Operator() {
        s.start();
        form = s.app.loaded<MainWindow>();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->entryLine().callSign->setFocus();
        s.t.prompter.clear();
    }

    // Each key goes to the control that has the focus when it is pressed; "\r" is Enter, "\e" Esc.
    void type(const QString& keys) {
        for (QChar c : keys) {
            QWidget* target = QApplication::focusWidget();
            if (c == u'\r')
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == u'\x1b')
                QTest::keyClick(target, Qt::Key_Escape);
            else
                QTest::keyClick(target, c.toLatin1());
        }
    }
    std::vector<LogRow> table() const {
        LogDatabase db;
        EXPECT_TRUE(db.open(s.work + "/TarnelLog.MDB"));
        std::vector<LogRow> rows;
        db.SelectLogByDateTime([&rows](LogRow&& r) {
            rows.push_back(std::move(r));
            return true;
        });
        return rows;
    }
    QString status() const { return form->entryLine().statusLine->text(); }
    static QStringList items(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};

QString describe(const LogRow& r) {
    return QStringList{r.calls,   r.rstr,    r.powers, r.rsts, r.countryworked,
                       r.flddate, r.fldtime, r.uband,  r.trn}
        .join(u'|');
}

}  // namespace

TEST(EntryIntegration, ContactsTypedOnTwoBandsReachTheTableTheLogAndTheScore) {
    Operator o;
    MainWindow& f = *o.form;
    ASSERT_FALSE(o.s.app.entry.LoggedOn);

    // Logged off: every key asks for Time On, and Enter logs on by itself before it logs.
    o.type("dl1abc");
    EXPECT_EQ(o.status(), "Click Log \"Time On\"!");
    o.type(" 579 100 \r");
    EXPECT_TRUE(o.s.app.entry.LoggedOn);
    EXPECT_EQ(o.status(), " ");
    EXPECT_EQ(f.entryLine().callSign->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), f.entryLine().callSign);

    o.s.t.clock.advance(1min);
    o.type("da2xyz  100 \r");  // Space, then Space again over the offered report
    o.s.t.clock.advance(1min);
    o.type("w1xyz  5 \r");

    // A duplicate on this band is refused; leaving the call already says so and empties the line.
    o.s.t.clock.advance(1min);
    o.type("dl1abc ");
    EXPECT_TRUE(o.status().startsWith("Duplicate DL1ABC 02/19/2012 02:30:10 ON 20"))
        << o.status().toStdString();
    EXPECT_EQ(f.entryLine().callSign->text(), "");
    o.s.t.clock.advance(3s);

    // An incomplete entry is kept with the last failing check's message (the reports are the defaults
    // that leaving the duplicate's call put in).
    o.type("dl5zz\r");
    EXPECT_EQ(o.status(), "Need Power!");
    EXPECT_EQ(QApplication::focusWidget(), f.entryLine().power);
    EXPECT_EQ(f.entryLine().callSign->text(), "DL5ZZ");
    o.type("\x1b");
    EXPECT_EQ(f.entryLine().callSign->text(), "");

    // The same call on another band is a new contact and a new multiplier there.
    f.bandSelector().selectBand(2);
    f.entryLine().callSign->setFocus();
    o.type("dl1abc");
    EXPECT_FALSE(f.entryLine().newMultiplierMark->isHidden()) << "Germany is new on 40 m";
    o.type("  100 \r");

    const std::vector<LogRow> rows = o.table();
    QStringList stored;
    for (const LogRow& r : rows) stored << describe(r);
    EXPECT_EQ(stored, (QStringList{"DL1ABC|579|100|599|Germany|2012/02/19|02:30:10|20|1",
                                   "DA2XYZ|599|100|599|Germany|2012/02/19|02:31:10|20|1",
                                   "W1XYZ|599|5|599|USA|2012/02/19|02:32:10|20|1",
                                   "DL1ABC|599|100|599|Germany|2012/02/19|02:33:13|40|1"}));
    ASSERT_EQ(o.s.app.sharedLog.contacts().LogCount(), 4);
    EXPECT_EQ(describe(o.s.app.sharedLog.contacts().row(4)), stored.last());
    EXPECT_EQ(o.s.app.sharedLog.KnownRowCount(), 4);

    EXPECT_EQ(f.scorePanel().totalContacts->text(), "3");
    EXPECT_EQ(f.scorePanel().totalMultipliers->text(), "2");
    EXPECT_EQ(f.scorePanel().totalPoints->text(), "9");
    EXPECT_EQ(f.scorePanel().totalScore->text(), "18");
    EXPECT_EQ(f.scorePanel().bandCounts[3]->text(), "20 = 2 / 1");
    EXPECT_EQ(f.scorePanel().bandCounts[2]->text(), "40 = 1 / 1");
    EXPECT_EQ(f.scorePanel().bandCounts[1]->text(), "80 = 0 / 0");
    EXPECT_EQ(Operator::items(f.scorePanel().bandCountries[3]), QStringList{"Germany"});
    EXPECT_EQ(Operator::items(f.scorePanel().bandCountries[2]), QStringList{"Germany"});
    EXPECT_TRUE(Operator::items(f.scorePanel().bandCountries[4]).isEmpty());
    ASSERT_EQ(f.contactList().contacts->topLevelItemCount(), 4);
    EXPECT_EQ(f.contactList().contacts->topLevelItem(0)->text(1), "DL1ABC");
    EXPECT_EQ(f.contactList().contacts->topLevelItem(0)->text(6), "40");
    EXPECT_EQ(f.contactList().contacts->topLevelItem(3)->text(0), "1");
    EXPECT_TRUE(o.s.t.prompter.titles().isEmpty()) << "the entry line reports in its status line";
}

TEST(EntryIntegration, ACountryWithABlankAfterItIsOneMultiplierLiveAndAfterAReload) {
    Operator o;
    MainWindow& f = *o.form;
    o.type("dl1abc  100 \r");
    o.s.t.clock.advance(1min);
    o.type("da2xyz  100 ");
    f.entryLine().country->setText("Germany ");
    EXPECT_TRUE(f.entryLine().newMultiplierMark->isHidden()) << "Germany counts on 20 m already";
    o.type("\r");
    EXPECT_EQ(o.table().back().countryworked, "Germany");
    EXPECT_EQ(f.scorePanel().bandCounts[3]->text(), "20 = 2 / 1");
    EXPECT_EQ(Operator::items(f.scorePanel().bandCountries[3]), QStringList{"Germany"});

    // Another program wrote one with the blank; the reload counts it with the others.
    o.s.logOtherStation({LogFixture::row("DK9ZZ", "Germany ", "20", "2012/02/19", "02:40:00")});
    ASSERT_TRUE(f.Worklist());
    EXPECT_EQ(f.scorePanel().bandCounts[3]->text(), "20 = 3 / 1");
    EXPECT_EQ(Operator::items(f.scorePanel().bandCountries[3]), QStringList{"Germany"});
    EXPECT_EQ(f.scorePanel().totalScore->text(), "9");
}

TEST(EntryIntegration, PostContestContactsTakeTheTypedDateAndTime) {
    Operator o;
    MainWindow& f = *o.form;
    o.s.app.entry.LoggedOn = true;
    f.entryLine().postContestAction->trigger();
    ASSERT_TRUE(f.entryLine().postContestTime->isVisible());

    // Space at the start of the country moves on to the time, then to the date, which offers today.
    o.type("dl1abc  100   1234 ");
    EXPECT_EQ(QApplication::focusWidget(), f.entryLine().postContestDate);
    EXPECT_EQ(f.entryLine().postContestDate->text(), "2012/02/18");
    o.type("2012/2/17\r");
    EXPECT_EQ(f.entryLine().postContestDate->text(), "2012/02/17");
    EXPECT_EQ(f.entryLine().postContestTime->text(), "12:34");
    EXPECT_EQ(f.entryLine().callSign->text(), "");

    o.type("f5aaa  100   930\r");
    ASSERT_EQ(o.table().size(), 2u);
    EXPECT_EQ(o.table()[0].fldtime, "09:30");
    EXPECT_EQ(o.table()[0].flddate, "2012/02/17");
    EXPECT_EQ(o.table()[1].fldtime, "12:34");

    o.type("g4aaa  100   1300 2012/13/01\r");
    EXPECT_EQ(o.status(), "Invalid date format!");
    EXPECT_EQ(f.entryLine().callSign->text(), "G4AAA");
    f.entryLine().postContestTime->setFocus();
    o.type("12 2/18/2012\r");
    EXPECT_EQ(o.status(), "Invalid time format!");
    EXPECT_EQ(f.entryLine().postContestDate->text(), "2012/02/18") << "a valid date stays normalised";
    EXPECT_EQ(f.entryLine().callSign->text(), "G4AAA");
    EXPECT_EQ(o.table().size(), 2u);

    // A paper contact is a duplicate by the live rule: same call, same band, whatever its time.
    f.entryLine().postContestTime->setFocus();
    o.type("1400\r");
    ASSERT_EQ(o.table().size(), 3u);
    o.s.t.clock.advance(5s);
    f.entryLine().callSign->setFocus();
    o.type("dl1abc  100   1500\r");
    EXPECT_TRUE(o.status().startsWith("Duplicate DL1ABC 02/17/2012 12:34 ON 20")) << o.status().toStdString();
    EXPECT_EQ(o.table().size(), 3u);
}
