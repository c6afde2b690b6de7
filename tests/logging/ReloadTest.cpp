/*
 * Checks the full reload of the log: the rows are read from the file in date and time order, and
 * the contact list and the score panel are rebuilt from them. The file is filled first, then
 * opened, and nothing is shown until a test asks for the load, through Worklist or mnuopen2. A
 * load that fails or finds too many rows returns false and shows a message.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "platform/ClickLabel.h"
#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

using LogFixture::row;

namespace {

// A main window over an open log, without its start-up.
struct Reload {
    TestApp t;
    QString path = t.work("TarnelLog.MDB");
    MainWindow form{*t.app};

    explicit Reload(const std::vector<LogRow>& rows) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(t.app->sharedLog.open(path, t.clock));
    }
    App& app() { return *t.app; }
    QStringList list(int band) const {
        QStringList out;
        // The bands are numbered by position: the tests below find 40 at index 2 and 20 at index
        // 3.
        QListWidget* l = form.scorePanel().bandCountries[size_t(band)];
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
};

}  // namespace

TEST(Reload, LoadsTheLogInDateAndTimeOrderAndRebuildsTheScore) {
    // Written out of order by another tool, with rows of another band and letter-case variants.
    Reload r({row("DL1A", "Germany", "20", "2026/02/21", "12:00:00"),
              row("OH1A", "Finland", "20", "2026/02/20", "23:00:00"),
              row("DL2A", "GERMANY", "20", "2026/02/21", "11:00:00"),
              row("W1AW", "usa", "20", "2026/02/21", "13:00:00"),
              row("JA1A", "Japan", "6", "2026/02/21", "14:00:00"),
              row("DL3A", "Germany", "40", "2026/02/21", "15:00:00")});
    // The refresh found them while a call was typed.
    ASSERT_EQ(r.app().sharedLog.poll(false, false), SharedLog::Refresh::Pending);
    ASSERT_TRUE(r.form.Worklist());

    const LogArrays& log = r.app().sharedLog.contacts();
    ASSERT_EQ(log.LogCount(), 6);
    QStringList calls;
    for (const LogRow& row : log.rows) calls << row.calls;
    EXPECT_EQ(calls, (QStringList{"OH1A", "DL2A", "DL1A", "W1AW", "JA1A", "DL3A"}));
    EXPECT_EQ(r.app().sharedLog.KnownRowCount(), 6);
    EXPECT_FALSE(r.app().sharedLog.NetworkChangePending());

    // DL2A at 11:00 comes before DL1A at 12:00, so the country keeps the spelling GERMANY and the
    // later Germany is no second entry.
    EXPECT_EQ(r.list(3), (QStringList{"Finland", "GERMANY"})) << "sorted, in the spelling met first";
    EXPECT_EQ(r.list(2), QStringList{"Germany"});
    // Six rows are loaded but four count: the one from the usa and the one on band 6 are left out.
    // Two countries on 20 and one on 40 make 3 multipliers, as Germany counts once per band. The
    // score of 36 is 4 contacts times 3 points times 3.
    EXPECT_EQ(r.form.scorePanel().totalContacts->text(), "4");
    EXPECT_EQ(r.form.scorePanel().totalMultipliers->text(), "3");
    EXPECT_EQ(r.form.scorePanel().totalScore->text(), "36");
    EXPECT_EQ(r.form.scorePanel().bandCounts[3]->text(), "20 = 3 / 2");
    EXPECT_EQ(r.form.contactList().contacts->topLevelItemCount(), 6) << "rows of any band are listed";
    EXPECT_TRUE(r.t.prompter.shown.empty());
}

TEST(Reload, AFailedReloadSaysSoOnceAndReportsFailure) {
    Reload r({row("DL1A", "Germany", "20")});
    // A first load succeeds, so the empty list at the end shows that the failure cleared it.
    ASSERT_TRUE(r.form.mnuopen2());
    r.app().sharedLog.close();
    // While the message is open another refresh fails too: it must not open a second one.
    int nested = 0;
    r.t.prompter.onShow = [&](const ScriptedPrompter::Shown&) {
        // The nested reload must return false without a message of its own; the guard keeps it to
        // one attempt.
        if (nested++ == 0) {
            EXPECT_FALSE(r.form.Worklist());
        }
    };
    EXPECT_FALSE(r.form.Worklist());
    EXPECT_EQ(r.t.prompter.titles(), QStringList{"File Error"});
    EXPECT_EQ(r.t.prompter.texts(), QStringList{"Error opening file."});
    EXPECT_EQ(r.app().sharedLog.contacts().LogCount(), 0);
    EXPECT_EQ(r.form.contactList().contacts->topLevelItemCount(), 0);
}

TEST(Reload, HoldsTheFirstFourteenThousandContacts) {
    Reload r({});
    // Writes 14001 rows in one statement, one more than the log holds. The counter padded to five
    // digits stands in the time column, so sorting by text keeps the rows in numeric order.
    LogFixture::exec(r.path,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 14001) "
                     "INSERT INTO tblLog SELECT 'C' || i, '599', '100', '599', 'Germany', '2026/02/21', "
                     "printf('%05d', i), '20', '1' FROM n");
    // Too many rows count as a failure, but the first 14000 stay loaded. Rows are numbered from 1,
    // so row 14000 is the last, and C14001 is the one left out.
    EXPECT_FALSE(r.form.mnuopen2());
    EXPECT_EQ(r.app().sharedLog.contacts().LogCount(), 14000);
    EXPECT_EQ(r.app().sharedLog.contacts().row(14000).calls, "C14000");
    EXPECT_EQ(r.t.prompter.titles(), QStringList{"File Error"});
}
