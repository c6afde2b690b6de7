/*
 * Runs two whole programs in one process against a single log file and checks that each picks up
 * the other's contacts. Network starts both, log() enters contacts as an operator would, and the
 * tests call refreshTick() directly instead of waiting for the timer. Between refreshes each
 * station's view may lag behind the file, and the tests check both that lag and the agreement that
 * follows it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>

#include "logging/StationDialog.h"
#include "platform/ClickLabel.h"
#include "shell/MainWindow.h"
#include "support/StartedApp.h"

using namespace std::chrono_literals;

namespace {

// Two computers of one station, each a program started the whole way, logging into the first one's file.
struct Network {
    // The calls logged below belong to the first three entries, one country each, and the
    // stations' own W1AW to the last.
    static constexpr char kCty[] =
        "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DC DL;\n"
        "F,France,227,EU,14,27,46.00,-2.00,-1.0,F;\n"
        "G,England,223,EU,14,27,52.00,1.00,0.0,G;\n"
        "K,United States,291,NA,5,8,37.53,91.67,5.0,AA K N W;\n";
    StartedApp first{kCty};
    StartedApp second{kCty};

    // Each station callback is set before start(), because it answers the station dialog that
    // comes up during the start. The first station keeps its default log path, and the second is
    // pointed at that same file.
    Network() {
        first.station = [](StationDialog& d) {
            d.callSign->setText("W1AW");
            d.stateOrProvince->setText("CT");
            d.transmitter->setText("1");
            d.doneButton->click();
        };
        second.station = [this](StationDialog& d) {
            d.callSign->setText("W1AW");
            d.stateOrProvince->setText("CT");
            d.transmitter->setText("2");
            d.logFilePath->setText(first.work + "/TarnelLog.MDB");
            d.doneButton->click();
        };
        first.start();
        second.start();
    }
    MainWindow& one() { return *first.app.loaded<MainWindow>(); }
    MainWindow& two() { return *second.app.loaded<MainWindow>(); }

    // The operator of `s` types a whole contact and presses Enter.
    static void log(StartedApp& s, const char* call) {
        MainWindow& f = *s.app.loaded<MainWindow>();
        f.entryLine().callSign->setText(call);
        f.entryLine().reportReceived->setText("599");
        f.entryLine().power->setText("100");
        f.entryLine().reportSent->setText("599");
        // Setting the call alone must already have looked up its country, before the contact is
        // entered.
        ASSERT_FALSE(f.entryLine().country->text().isEmpty()) << call;
        f.entryLine().Mains();
        // An emptied call field is the sign that the contact was accepted; otherwise the status
        // line is printed with the failure.
        ASSERT_TRUE(f.entryLine().callSign->text().isEmpty())
            << call << ": " << f.entryLine().statusLine->text().toStdString();
        // Moves only this station's clock, so its next contact gets a later time.
        s.t.clock.advance(30s);
    }
    // Keeps row order, so comparing two stations' lists also checks that they agree on the order.
    static QStringList calls(const StartedApp& s) {
        QStringList out;
        for (const LogRow& r : s.app.sharedLog.contacts().rows) out << r.calls;
        return out;
    }
    static QStringList score(MainWindow& f) {
        return {f.scorePanel().totalContacts->text(), f.scorePanel().totalMultipliers->text(),
                f.scorePanel().totalScore->text(), f.scorePanel().bandCounts[3]->text()};
    }
};

}  // namespace

TEST(TwoStations, EachSeesTheOthersContactsAtItsNextRefreshButNotWhileACallIsTyped) {
    Network n;
    ASSERT_TRUE(n.two().refreshTimer.isActive());
    ASSERT_EQ(n.first.app.prefs.CurrentBand, n.second.app.prefs.CurrentBand);

    Network::log(n.second, "DL1ABC");
    EXPECT_EQ(n.second.app.sharedLog.KnownRowCount(), 1);
    n.two().refreshTick();
    EXPECT_EQ(Network::calls(n.second), QStringList{"DL1ABC"}) << "its own contact is no change to reload";

    n.one().entryLine().callSign->setText("VE3");
    // A partly typed call holds the refresh back, and clearing the field lets the next tick load
    // the new row.
    n.one().refreshTick();
    EXPECT_EQ(Network::calls(n.first), QStringList{}) << "the operator is typing a call";
    n.one().entryLine().callSign->clear();
    n.one().refreshTick();
    EXPECT_EQ(Network::calls(n.first), QStringList{"DL1ABC"});
    EXPECT_EQ(n.one().contactList().contacts->topLevelItemCount(), 1);
    EXPECT_EQ(Network::score(n.one()), Network::score(n.two()));
    // One contact worth 3 points times one country.
    EXPECT_EQ(n.one().scorePanel().totalScore->text(), "3");
}

TEST(TwoStations, ContactsLoggedAtBothInOneIntervalReachBoth) {
    Network n;
    Network::log(n.first, "F5XYZ");
    Network::log(n.second, "G4ABC");
    Network::log(n.second, "DL2XX");
    // The file now holds three rows, but each station counts only those it logged itself, so
    // logging does not take in the other's rows.
    EXPECT_EQ(n.first.app.sharedLog.KnownRowCount(), 1);
    EXPECT_EQ(n.second.app.sharedLog.KnownRowCount(), 2);

    n.one().refreshTick();
    n.two().refreshTick();
    EXPECT_EQ(Network::calls(n.first).size(), 3);
    EXPECT_EQ(Network::calls(n.first), Network::calls(n.second));
    EXPECT_EQ(Network::score(n.one()), Network::score(n.two()));
    // Three contacts at 3 points make 9, times three countries gives 27.
    EXPECT_EQ(n.one().scorePanel().totalScore->text(), "27") << "three contacts, three countries";
    EXPECT_TRUE(n.first.t.prompter.texts().filter("Error").isEmpty());
}
