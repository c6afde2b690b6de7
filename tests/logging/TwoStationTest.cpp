#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>

#include "logging/Form1.h"
#include "logging/frmStationID.h"
#include "platform/ClickLabel.h"
#include "support/StartedApp.h"

using namespace std::chrono_literals;

namespace {

// Two computers of one station, each a program started the whole way, logging into the first one's file.
struct Network {
    static constexpr char kCty[] =
        "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DC DL;\n"
        "F,France,227,EU,14,27,46.00,-2.00,-1.0,F;\n"
        "G,England,223,EU,14,27,52.00,1.00,0.0,G;\n"
        "K,United States,291,NA,5,8,37.53,91.67,5.0,AA K N W;\n";
    StartedApp first{kCty};
    StartedApp second{kCty};

    Network() {
        first.station = [](frmStationID& d) {
            d.Text1->setText("W1AW");
            d.Text5->setText("CT");
            d.Text8->setText("1");
            d.Command1->click();
        };
        second.station = [this](frmStationID& d) {
            d.Text1->setText("W1AW");
            d.Text5->setText("CT");
            d.Text8->setText("2");
            d.Text9->setText(first.work + "/TarnelLog.MDB");
            d.Command1->click();
        };
        first.start();
        second.start();
    }
    Form1& one() { return *first.app.loaded<Form1>(); }
    Form1& two() { return *second.app.loaded<Form1>(); }

    // The operator of `s` types a whole contact and presses Enter.
    static void log(StartedApp& s, const char* call) {
        Form1& f = *s.app.loaded<Form1>();
        f.txtCall->setText(call);
        f.txtRSTR->setText("599");
        f.txtSec->setText("100");
        f.txtRSTS->setText("599");
        ASSERT_FALSE(f.txtCntry->text().isEmpty()) << call;
        f.Mains();
        ASSERT_TRUE(f.txtCall->text().isEmpty()) << call << ": " << f.lblDialog->text().toStdString();
        s.t.clock.advance(30s);
    }
    static QStringList calls(const StartedApp& s) {
        QStringList out;
        for (const LogRow& r : s.app.sharedLog.log.rows) out << r.calls;
        return out;
    }
    static QStringList score(Form1& f) {
        return {f.lblTotCon->text(), f.lblsectogo->text(), f.lblTotScore->text(), f.lbl20->text()};
    }
};

}  // namespace

TEST(TwoStations, EachSeesTheOthersContactsAtItsNextRefreshButNotWhileACallIsTyped) {
    Network n;
    ASSERT_TRUE(n.two().Timer3.isActive());
    ASSERT_EQ(n.first.app.prefs.CurrentBand, n.second.app.prefs.CurrentBand);

    Network::log(n.second, "DL1ABC");
    EXPECT_EQ(n.second.app.sharedLog.KnownRowCount, 1);
    n.two().Timer3_Timer();
    EXPECT_EQ(Network::calls(n.second), QStringList{"DL1ABC"}) << "its own contact is no change to reload";

    n.one().txtCall->setText("VE3");
    n.one().Timer3_Timer();
    EXPECT_EQ(Network::calls(n.first), QStringList{}) << "the operator is typing a call";
    n.one().txtCall->clear();
    n.one().Timer3_Timer();
    EXPECT_EQ(Network::calls(n.first), QStringList{"DL1ABC"});
    EXPECT_EQ(n.one().ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(Network::score(n.one()), Network::score(n.two()));
    EXPECT_EQ(n.one().lblTotScore->text(), "3");
}

TEST(TwoStations, ContactsLoggedAtBothInOneIntervalReachBoth) {
    Network n;
    Network::log(n.first, "F5XYZ");
    Network::log(n.second, "G4ABC");
    Network::log(n.second, "DL2XX");
    EXPECT_EQ(n.first.app.sharedLog.KnownRowCount, 1);
    EXPECT_EQ(n.second.app.sharedLog.KnownRowCount, 2);

    n.one().Timer3_Timer();
    n.two().Timer3_Timer();
    EXPECT_EQ(Network::calls(n.first).size(), 3);
    EXPECT_EQ(Network::calls(n.first), Network::calls(n.second));
    EXPECT_EQ(Network::score(n.one()), Network::score(n.two()));
    EXPECT_EQ(n.one().lblTotScore->text(), "27") << "three contacts, three countries";
    EXPECT_TRUE(n.first.t.prompter.texts().filter("Error").isEmpty());
}
