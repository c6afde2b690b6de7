/*
 * Checks the contact rate curve at two levels: the bare calculation, then the window that shows
 * it. The calculation tests turn second offsets into a log, run compute on it and read the result
 * arrays slot by slot. The window tests load such a log into a test application, open the window
 * and read its labels, colours and recorded prompts. Both levels lean on kRun, whose 15000 s
 * divide into 1500 slots of 10 s, so that expected slot numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/LineWidget.h"
#include "platform/VbColor.h"
#include "shell/MainWindow.h"
#include "shell/RateGraph.h"
#include "shell/RateGraphWindow.h"
#include "support/TestApp.h"

namespace {

const QDateTime kStart(QDate(2026, 2, 21), QTime(0, 0, 0), Qt::UTC);
constexpr quint32 kBlack = 0;
const std::vector<BandColour> kBands = {{"160", 0xFFFFFF}, {"80", 0xFF0000}, {"40", 0xFF}, {"20", 0xFF00},
                                        {"15", 0xFFFF80},  {"10", 0xFF00FF}, {"6", 0xFFFF}};

struct At {
    qint64 seconds;  // after the start
    const char* band = "20";
};

// The rows keep the order of the list, not of the times, so a test can put a contact out of time
// order. A negative offset lands on an earlier date. The running number gives the calls K0X, K1X
// and so on, so no two contacts of one log share a call.
LogArrays logAt(const std::vector<At>& contacts) {
    LogArrays log;
    int n = 0;
    for (const At& c : contacts) {
        const QDateTime t = kStart.addSecs(c.seconds);
        log.rows.push_back({QStringLiteral("K%1X").arg(n++), "599", "100", "599", "Germany",
                            t.toString("yyyy/MM/dd"), t.toString("hh:mm:ss"), c.band, "1"});
    }
    return log;
}

// Over 15000 s each slot is 10 s wide: a contact at 3000 s falls into slot 300. Five contacts a minute
// apart from 3000 s, the last of them with four others in its ten minutes.
const std::vector<At> kRun = {{0, "20"},    {3000, "40"}, {3060, "2"},  {3120, "80"},
                              {3180, "15"}, {3240, "10"}, {15000, "20"}};

RateGraph drawn(const std::vector<At>& contacts, RateGraph::Outcome expected = RateGraph::Outcome::Drawn) {
    RateGraph g;
    EXPECT_EQ(g.compute(logAt(contacts), kBlack, kBands, GraphFrame()), expected);
    return g;
}

}  // namespace

TEST(RateGraph, NeedsSevenContacts) {
    std::vector<At> six(kRun.begin(), kRun.begin() + 6);
    RateGraph g;
    EXPECT_EQ(g.compute(logAt(six), kBlack, kBands, GraphFrame()), RateGraph::Outcome::TooFewContacts);
    EXPECT_TRUE(g.timeLabels.isEmpty());
    EXPECT_TRUE(g.curve.empty());
    EXPECT_EQ(g.compute(logAt(kRun), kBlack, kBands, GraphFrame()), RateGraph::Outcome::Drawn);
    EXPECT_EQ(g.curve.size(), size_t(RateGraph::kSlots));
}

TEST(RateGraph, RecordsSixTimesTheContactsOfTheLastTenMinutes) {
    const RateGraph g = drawn(kRun);
    struct Case {
        int slot;
        float raw;
    };
    // Ten minutes are 60 slots here. Slot 312 has the contacts of slots 300, 306 and 312 behind
    // it, so 3 x 6 = 18. Slot 1500 holds the last contact alone, which gives 6 again.
    for (const Case& c :
         {Case{300, 6}, Case{306, 12}, Case{312, 18}, Case{318, 24}, Case{324, 30}, Case{1500, 6}})
        EXPECT_FLOAT_EQ(g.RawRate[size_t(c.slot)], c.raw) << c.slot;
    EXPECT_FLOAT_EQ(g.PlotRate[1], 6);
}

TEST(RateGraph, TheFirstPlottedValueIsAlwaysSix) {
    // The log spans 15004 s, so a slot is a little wider than 10 s and the contact at 10 s still
    // shares the first slot with the one at 0 s. The raw rate is then 2 x 6 = 12, yet the plotted
    // curve has to begin at 6.
    std::vector<At> busyStart = {{0}, {10}, {15000}, {15001}, {15002}, {15003}, {15004}};
    const RateGraph g = drawn(busyStart);
    EXPECT_FLOAT_EQ(g.RawRate[1], 12) << "the second contact falls into the first slot";
    EXPECT_FLOAT_EQ(g.PlotRate[1], 6);
}

TEST(RateGraph, BridgesShortGapsAndRampsIntoLongOnes) {
    const RateGraph g = drawn(kRun);
    struct Case {
        int slot;
        float raw;
    };
    // Between slots 300 and 306 the rate goes from 6 to 12. Slot 301 repeats 6, which leaves five
    // steps of 6 / 5 = 1.2, so slot 302 has 7.2 and slot 305 has 10.8. In the long silence the
    // climb to 6 starts from 0 at slot 285 in steps of 6 / 15 = 0.4, which gives 14 x 0.4 = 5.6 at
    // slot 299.
    for (const Case& c :
         {// five empty slots: the first repeats the last value, then a straight line to slot 306
          Case{301, 6}, Case{302, 7.2f}, Case{305, 10.8f},
          // a silence of more than 15 slots stays 0, then climbs over its last 15
          Case{2, 0}, Case{284, 0}, Case{285, 0}, Case{286, 0.4f}, Case{299, 5.6f}, Case{325, 0},
          Case{1484, 0}, Case{1499, 5.6f}})
        EXPECT_NEAR(g.RawRate[size_t(c.slot)], c.raw, 1e-4) << c.slot;
}

TEST(RateGraph, PlotsTheMeanOfThePositiveRatesOfTheLastSevenSlots) {
    const RateGraph g = drawn(kRun);
    struct Case {
        int slot;
        float plot;
    };
    // Zero rates are left out of the mean, not averaged in. Slot 330 looks back over slots 324 to
    // 330, where 324 alone is positive, so it still shows 30; slot 331 has lost it and drops to 0.
    // Slot 287 averages 0.4 and 0.8 to 0.6.
    for (const Case& c : {Case{2, 0}, Case{6, 0}, Case{306, (6 + 6 + 7.2f + 8.4f + 9.6f + 10.8f + 12) / 7},
                          Case{330, 30}, Case{331, 0}, Case{286, 0.4f}, Case{287, 0.6f}})
        EXPECT_NEAR(g.PlotRate[size_t(c.slot)], c.plot, 1e-4) << c.slot;
    EXPECT_FLOAT_EQ(g.RateMin, 0);
    EXPECT_GT(g.RateMax, 24);
}

TEST(RateGraph, TheStripKeepsABandsColourUntilTheCurveDropsToZero) {
    const RateGraph g = drawn(kRun);
    struct Case {
        int slot;
        quint32 colour;
    };
    // A slot without a contact takes over the colour before it while the plotted rate is above 0.
    // Slot 290 is black although the ramp has begun: the colour was dropped in the silence and
    // comes back with the contact in slot 300.
    for (const Case& c :
         {Case{1, 0xFF00}, Case{2, kBlack}, Case{290, kBlack}, Case{300, 0xFF}, Case{303, 0xFF},
          Case{306, 0xFF} /* band "2" has no colour of its own */, Case{312, 0xFF0000}, Case{317, 0xFF0000},
          Case{318, 0xFFFF80}, Case{330, 0xFF00FF}, Case{331, kBlack}})
        EXPECT_EQ(g.SlotColor[size_t(c.slot)], c.colour) << c.slot;
}

TEST(RateGraph, LabelsAndGeometry) {
    const RateGraph g = drawn(kRun);
    ASSERT_EQ(g.timeLabels.size(), 15);
    EXPECT_EQ(g.timeLabels.front(), "00:00");
    EXPECT_EQ(g.timeLabels[7], "02:05");  // 7500 s
    EXPECT_EQ(g.timeLabels.back(), "04:10");
    EXPECT_EQ(g.dateLabels.front(), "02/21");
    ASSERT_EQ(g.rateLabels.size(), 17);
    EXPECT_EQ(g.rateLabels.front(), "0.0");
    EXPECT_EQ(g.rateLabels.back(), QString::number(g.RateMax, 'f', 1));
    EXPECT_EQ(g.rateLabels[8], QString::number(g.RateMax / 2, 'f', 1));

    // The highest value just under the top line, 0 just over the bottom one.
    double top = 1e9, bottom = -1e9;
    for (const QLineF& l : g.curve) {
        top = std::min({top, l.y1(), l.y2()});
        bottom = std::max({bottom, l.y1(), l.y2()});
    }
    // The plot is 5760 high above a base at 5880. The highest rate uses 0.995 of that and the
    // whole curve is raised by 14.4, so it runs from 134.4 down to 5865.6.
    EXPECT_NEAR(top, 5880 - 5760 * 0.995 - 14.4, 1e-6);
    EXPECT_NEAR(bottom, 5880 - 14.4, 1e-6);
    EXPECT_NEAR(g.curve.front().x1(), 480 - 5.84 + 10, 1e-9);
    EXPECT_NEAR(g.curve.back().x1(), 480 + 1498 * 5.84 + 10, 1e-6);
    for (const RateGraph::Box& b : g.strip) {
        EXPECT_DOUBLE_EQ(b.rect.top(), 5900);
        EXPECT_DOUBLE_EQ(b.rect.bottom(), 6000);
    }
}

TEST(RateGraph, AOneMomentLogGivesTheTimesAlone) {
    // Seven contacts pass the minimum count, but with no time between the first and the last there
    // is no span to divide into slots.
    RateGraph g = drawn(std::vector<At>(7, At{3600}), RateGraph::Outcome::NoSpan);
    EXPECT_EQ(g.timeLabels, QStringList(15, "01:00"));
    EXPECT_TRUE(g.rateLabels.isEmpty());
    EXPECT_TRUE(g.curve.empty());
}

TEST(RateGraph, AnEvenRateGivesItsLabelsButNoCurve) {
    // A contact every 700 s over 100 gaps: one every 15 slots, all at 6, bridged at 6.
    std::vector<At> even;
    for (int i = 0; i <= 100; ++i) even.push_back({700 * i});
    const RateGraph g = drawn(even, RateGraph::Outcome::FlatRate);
    EXPECT_EQ(g.rateLabels, QStringList(17, "6.0"));
    EXPECT_TRUE(g.curve.empty());
}

TEST(RateGraph, ContactsOffTheTimeAxisAreLeftOut) {
    const std::vector<At> run = {{0},
                                 {15100} /* just after the last: slot 1510, kept */,
                                 {-90000} /* far before the first: a negative slot */,
                                 {3000},
                                 {3060},
                                 {3120},
                                 {3180},
                                 {3240},
                                 {900000} /* far after the last: beyond every slot */,
                                 {15000}};
    // The axis runs from the first row to the last, 0 s to 15000 s, not from the earliest time to
    // the latest. The unreadable row therefore goes in between, where it can be skipped.
    LogArrays log = logAt(run);
    log.rows.insert(log.rows.begin() + 2,
                    {"BAD", "599", "100", "599", "Germany", "not a date", "12:00", "20", "1"});
    RateGraph g;
    EXPECT_EQ(g.compute(log, kBlack, kBands, GraphFrame()), RateGraph::Outcome::Drawn);
    // The contact at 15000 s is within ten minutes of this one but stands in a later row, so it
    // does not count here.
    EXPECT_FLOAT_EQ(g.RawRate[1510], 6);
    EXPECT_FLOAT_EQ(g.RawRate[324], 30);
}

namespace {

struct GraphApp {
    TestApp t;
    explicit GraphApp(const std::vector<At>& contacts) { t.loadLog(logAt(contacts).rows); }
    RateGraphWindow& open() { return t.app->reach<RateGraphWindow>(); }
};

}  // namespace

TEST(GraphWindow, SixContactsGiveTheMessageAndTheDesignTexts) {
    GraphApp a(std::vector<At>(kRun.begin(), kRun.begin() + 6));
    RateGraphWindow& w = a.open();
    EXPECT_EQ(a.t.prompter.titles(), QStringList{"Not Enough Contacts to Graph."});
    EXPECT_EQ(a.t.prompter.texts(),
              QStringList{"The graph will not display with less than 7 contacts.  The graph "
                          "becomes more meaningful as several hours of contest logging are "
                          "accumulated."});
    EXPECT_EQ(w.rateLabels[16]->text(), "0");
    EXPECT_EQ(w.timeLabels[0]->text(), "00:00");
    EXPECT_EQ(w.dateLabels[14]->text(), "MM/DD");
    EXPECT_TRUE(w.graph().curve.empty());
}

TEST(GraphWindow, SevenContactsAreDrawnOnBlackAndTheButtonSwitchesTheBackground) {
    GraphApp a(kRun);
    RateGraphWindow& w = a.open();
    EXPECT_TRUE(a.t.prompter.shown.empty());
    EXPECT_EQ(w.windowTitle(), " Activity Graph - QSOs per Hour Rate   (# QSOs over 10 minutes X 6)");
    EXPECT_EQ(w.dateLabels[0]->text(), "02/21");
    EXPECT_EQ(w.timeLabels[14]->text(), "04:10");
    EXPECT_EQ(w.rateLabels[0]->text(), "0.0");
    EXPECT_EQ(w.graph().curve.size(), 1500u);
    // The button names the background in use, not the one a click would bring.
    EXPECT_EQ(w.backgroundButton->text(), "Black Background");
    EXPECT_EQ(backColor(&w), 0u);
    EXPECT_EQ(foreColor(w.rateLabels[3]), 0xFFFFFFu);
    EXPECT_EQ(w.gridLines[0]->color(), QColor(0x80, 0x80, 0x80));

    w.backgroundButton->click();
    EXPECT_EQ(w.backgroundButton->text(), "White Background");
    EXPECT_EQ(backColor(&w), 0xFFFFFFu);
    EXPECT_EQ(foreColor(w.timeLabels[2]), 0u);
    EXPECT_EQ(foreColor(w.bandLegendCaption), 0u);
    EXPECT_EQ(w.frameTop->color(), QColor(Qt::black));
    EXPECT_EQ(w.gridLines[5]->color(), QColor(Qt::black));
    EXPECT_EQ(foreColor(w.bandLegend[0]), 0xFFFFFFu) << "the legend keeps its band colours";
    // Strip slots without a band colour now take the white background.
    EXPECT_EQ(w.graph().SlotColor[2], 0xFFFFFFu);
    EXPECT_EQ(w.graph().curve.size(), 1500u);

    w.backgroundButton->click();
    EXPECT_EQ(w.backgroundButton->text(), "Black Background");
    EXPECT_EQ(backColor(&w), 0u);
    EXPECT_EQ(w.frameRight->color(), QColor(Qt::white));
}

TEST(GraphWindow, TheMenuDrawsTheLogInMemoryWithoutReloading) {
    GraphApp a(kRun);
    MainWindow form{*a.t.app};
    size_t drawnSlots = 0;
    // The driver gets the dialog while the menu action is still running. It copies the curve size
    // out because the window is unloaded by the time trigger returns.
    a.t.app->modalDriver = [&](QDialog& d) {
        auto* g = qobject_cast<RateGraphWindow*>(&d);
        ASSERT_NE(g, nullptr);
        drawnSlots = g->graph().curve.size();
        d.hide();
    };
    form.menus().rateGraphAction->trigger();
    EXPECT_EQ(drawnSlots, 1500u);
    EXPECT_TRUE(a.t.prompter.shown.empty()) << "no reload of a log that is not even open";
    EXPECT_EQ(a.t.app->loaded<RateGraphWindow>(), nullptr);
}
