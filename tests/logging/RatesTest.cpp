#include <gtest/gtest.h>

#include <QLabel>
#include <limits>

#include "logging/NewContact.h"
#include "shell/MainWindow.h"
#include "support/TestApp.h"

namespace {

constexpr int kUnreadable = std::numeric_limits<int>::min();

// The rates as the score panel shows them for a log whose rows are `ages` seconds old at the panel's
// clock (UTC offset 0, so the clock's local time is the log's time), oldest first; kUnreadable stands for
// a row whose date and time do not read as a moment.
QStringList shownRates(const std::vector<int>& ages) {
    TestApp t;
    MainWindow form(*t.app);
    t.loadLog({});
    const QDateTime now = t.clock.now();
    // This station's own contacts, in the order logged: one entered after the contest may be the older.
    for (int age : ages) {
        const QDateTime when = now.addSecs(age == kUnreadable ? 0 : -age);
        const QString time = age == kUnreadable ? "25:61:00" : when.toString("HH:mm:ss");
        EXPECT_TRUE(t.app->sharedLog.store(NewContact{"DL1ABC", "599", "100", "599", "Germany",
                                                      when.toString("yyyy/MM/dd"), time, "20", "1"},
                                           false));
    }
    ScorePanel& panel = form.scorePanel();
    panel.lastHourRate->setText("stale");
    panel.last20MinutesRate->setText("stale");
    panel.TimeStats();
    return {panel.lastHourRate->text(), panel.last20MinutesRate->text()};
}

}  // namespace

TEST(Rates, CountTheLastHourAndTheLastTwentyMinutesScaledToAnHour) {
    struct Case {
        const char* what;
        std::vector<int> ages;
        QStringList shown;  // last 60 minutes, last 20 minutes scaled
    };
    for (const Case& c : {
             Case{"an empty log", {}, {"0", "0"}},
             Case{"ages at the edges", {3600, 3599, 1200, 1199, 0}, {"4", "6"}},
             Case{"a row ahead of the clock", {10, -600}, {"2", "6"}},
             Case{"an old row stands after newer ones", {100, 4000, 50}, {"1", "3"}},
             Case{"an unreadable row among readable ones", {3000, 100, kUnreadable, 60}, {"3", "6"}},
             Case{"an unreadable row only", {kUnreadable}, {"0", "0"}},
         }) {
        EXPECT_EQ(shownRates(c.ages), c.shown) << c.what;
    }
}
