#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "logging/Form1.h"
#include "logging/LogDatabase.h"
#include "platform/ClickLabel.h"
#include "platform/VbColor.h"
#include "spots/PacketSpotfrm.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

using LogFixture::row;
using namespace std::chrono_literals;

namespace {

CountryRow country(const char* prefix, const char* name, const char* continent, float longitude,
                   float latitude) {
    return CountryRow{prefix, name, continent, longitude, latitude};
}

// The main window over an open log, without its start-up: the station W1AW in CW on 20 m, 5 h behind
// UTC, logged on, shown and active so that focus moves as it does for the operator.
struct EntryLine {
    TestApp t;
    App& app = *t.app;
    QString path = t.work("TarnelLog.MDB");
    Form1 form{app};

    explicit EntryLine(const std::vector<LogRow>& rows = {}) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(app.sharedLog.LogConnection.open(path));
        app.countries = CountryTable::of(
            {country("DL", "Germany", "EU", -10, 51), country("F", "France", "EU", -2, 46),
             country("G", "England", "EU", 2, 52), country("K", "USA", "NA", 91.67f, 37.53f),
             country("VE", "Canada", "NA", 78.75f, 44.35f), country("W", "USA", "NA", 91.67f, 37.53f)});
        StationPreferences& p = app.prefs;
        p.CurrentBand = "20";
        p.StationMode = "CW";
        p.UtcOffsetHours = 5;
        p.TransmitterNumber = "1";
        p.OwnLatitude = 41.71f;
        p.OwnLongitude = 72.73f;
        p.FormSizePercent = 100;
        app.entry.LoggedOn = true;
        app.entry.PartialDupeOn = true;
        form.Worklist();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.txtCall->setFocus();
        t.prompter.clear();
    }

    // Keys as the keyboard sends them: each to the control that has the focus at that moment.
    void type(const QString& keys) {
        for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    void fill(const char* call, const char* rstr, const char* power, const char* rsts, const char* cntry) {
        form.txtCall->setText(call);
        form.txtRSTR->setText(rstr);
        form.txtSec->setText(power);
        form.txtRSTS->setText(rsts);
        form.txtCntry->setText(cntry);
    }
    // The table as another station would read it.
    std::vector<LogRow> table() const {
        LogDatabase db;
        EXPECT_TRUE(db.open(path));
        std::vector<LogRow> rows;
        db.SelectWholeLog([&rows](LogRow&& r) {
            rows.push_back(std::move(r));
            return true;
        });
        return rows;
    }
    QStringList fields() const {
        return {form.txtCall->text(), form.txtRSTR->text(), form.txtSec->text(), form.txtRSTS->text(),
                form.txtCntry->text()};
    }
    QString status() const { return form.lblDialog->text(); }
};

}  // namespace

TEST(EntryLine, KeysAreFilteredAndCarriedToTheFieldTheyBelongIn) {
    struct Case {
        const char* keys;
        QStringList fields;  // call, received, power, sent, country
        const char* focus;
    };
    for (const Case& c : {Case{"dl1abc", {"DL1ABC", "", "", "", "Germany"}, "txtCall"},
                          Case{"d\"l1abc", {"DL1ABC", "", "", "", "Germany"}, "txtCall"},
                          Case{"dl1abc579", {"DL1ABC", "579", "", "599", "Germany"}, "txtRSTR"},
                          Case{"dl15", {"DL15", "", "", "", "Germany"}, "txtCall"},
                          Case{"w1abc/p", {"W1ABC/P", "", "", "", "USA"}, "txtCall"},
                          Case{"w1abc/p5", {"W1ABC/P5", "", "", "", "Not Found"}, "txtCall"},
                          Case{"dl1abc kw ge", {"DL1ABC", "599", "KW", "599", "Germany"}, "txtCntry"},
                          Case{"dl1abc 57 100 ", {"DL1ABC", "57", "100", "599", "Germany"}, "txtRSTS"},
                          Case{"dl1abc 5x7", {"DL1ABC", "5", "X7", "599", "Germany"}, "txtSec"}}) {
        EntryLine e;
        e.type(c.keys);
        EXPECT_EQ(e.fields(), c.fields) << c.keys;
        EXPECT_EQ(e.focus()->objectName(), c.focus) << c.keys;
    }
}

TEST(EntryLine, PastedOrDroppedTextGoesThroughTheKeyFilters) {
    EntryLine e;
    QGuiApplication::clipboard()->setText("dl1\"abc 579\r\n");
    e.press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "579", "", "599", "Germany"}));
    EXPECT_EQ(e.focus(), e.form.txtRSTR);
    EXPECT_EQ(e.table().size(), 0u) << "a pasted line break is no Enter";

    QMimeData data;
    data.setText("kw'\"x");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.form.txtSec, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.form.txtSec, &drop);
    EXPECT_EQ(e.form.txtSec->text(), "KWX") << "upper-cased, quotes dropped";
}

TEST(EntryLine, ReturningToAnEmptyCallLoadsWhatOtherStationsLogged) {
    EntryLine e;
    e.form.Timer3.stop();
    LogDatabase other;
    ASSERT_TRUE(other.open(e.path));
    ASSERT_TRUE(other.InsertContact(row("JA1AAA", "Japan", "20")));
    e.app.sharedLog.NetworkChangePending = true;
    e.form.txtRSTS->setFocus();
    e.form.txtCall->setFocus();
    EXPECT_EQ(e.app.sharedLog.log.LogCount(), 1);
    EXPECT_FALSE(e.app.sharedLog.NetworkChangePending);
    EXPECT_TRUE(e.form.Timer3.isActive());
}

TEST(EntryLine, TheCallShowsItsCountryContinentHeadingDistanceAndNewMark) {
    EntryLine e;
    e.type("dl1abc");
    EXPECT_EQ(e.form.txtCntry->text(), "Germany");
    EXPECT_EQ(e.form.Label22->text(), "EU");
    EXPECT_EQ(e.form.Label18->text(), "50 ");
    EXPECT_EQ(e.form.Label19->text(), "3,783 ");
    EXPECT_FALSE(e.form.Label3->isHidden()) << "Germany is no multiplier on 20 m yet";
    EXPECT_EQ(e.app.keying.CWCallText, "DL1ABC");

    e.form.cmdClear_Click();
    e.type("qq1");
    EXPECT_EQ(e.form.txtCntry->text(), "Not Found");
    EXPECT_EQ(e.form.Label22->text(), "");
    EXPECT_EQ(e.form.Label18->text(), "");
    EXPECT_TRUE(e.form.Label3->isHidden());
    for (int i = 0; i < 3; ++i) e.press(Qt::Key_Backspace);
    EXPECT_EQ(e.form.txtCall->text(), "");
    EXPECT_EQ(e.form.txtCntry->text(), "")
        << "a key with less than two characters in the call empties the country";
}

TEST(EntryLine, TheCountryFieldCompletesNamesFromThePrefixTable) {
    EntryLine e;
    e.form.txtCntry->setFocus();
    e.type("e");
    EXPECT_EQ(e.form.txtCntry->text(), "England");
    EXPECT_EQ(e.form.txtCntry->selectedText(), "ngland");
    EXPECT_EQ(e.form.Label22->text(), "EU");
    e.type("x");
    EXPECT_EQ(e.form.txtCntry->text(), "Ex") << "no country begins so: the key is typed";
    e.form.txtCntry->setCursorPosition(0);
    e.type("f");
    EXPECT_EQ(e.form.txtCntry->text(), "France") << "a key at the start replaces the field";
}

TEST(EntryLine, LeavingTheCallFillsReportsAndOffersAnEarlierPower) {
    EntryLine e({row("K1ABC", "USA", "40")});
    e.app.prefs.StationMode = "PH";
    e.form.txtRSTR->setMaxLength(2);
    e.form.txtRSTS->setMaxLength(2);
    e.type("k1abc ");
    EXPECT_EQ(e.fields(), (QStringList{"K1ABC", "59", "100", "59", "USA"}));
    EXPECT_EQ(e.form.txtSec->selectedText(), "100");
    EXPECT_EQ(e.form.txtRSTR->selectedText(), "59");
    EXPECT_EQ(e.status(), " ") << "another band: no duplicate";
}

TEST(EntryLine, ADuplicateOnLeavingTheCallEmptiesTheLineAndItsMessageStaysThreeSeconds) {
    EntryLine e({row("DL1ABC", "Germany", "20", "2012/02/18", "14:22:05")});
    e.type("dl1abc ");
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Red);
    EXPECT_EQ(e.form.txtCall->text(), "");
    EXPECT_EQ(e.form.txtCntry->text(), "");
    EXPECT_EQ(e.focus(), e.form.txtCall);
    EXPECT_GE(e.t.prompter.beeps(), 1);

    e.t.clock.advance(1s);
    e.type("f5");
    EXPECT_EQ(e.form.txtCall->text(), "") << "keys wait for the end of the hold";
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    e.t.clock.advance(2s);
    e.form.DupeHold();
    EXPECT_EQ(e.form.txtCall->text(), "F5");
    EXPECT_FALSE(e.app.entry.DupeFound);
    EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Teal);
    e.type("a");
    EXPECT_EQ(e.form.txtCall->text(), "F5A") << "after the hold keys pass at once";
}

TEST(EntryLine, EscDuringTheHoldForgetsTheKeysTypedBeforeIt) {
    EntryLine e({row("DL1ABC", "Germany", "20")});
    e.type("dl1abc ");
    e.type("zz");
    e.press(Qt::Key_Escape);
    e.type("g");
    e.t.clock.advance(3s);
    e.form.DupeHold();
    EXPECT_EQ(e.form.txtCall->text(), "G");
}

TEST(EntryLine, AKeyLongAfterTheDuplicatePassesAtOnce) {
    EntryLine e({row("DL1ABC", "Germany", "20")});
    e.type("dl1abc ");
    e.t.clock.advance(5s);
    e.type("f");
    EXPECT_EQ(e.form.txtCall->text(), "F");
    EXPECT_FALSE(e.app.entry.DupeFound);
}

TEST(EntryLine, TypingListsPossibleDuplicatesOfTheBand) {
    EntryLine e(
        {row("DL1ABC", "Germany", "20"), row("DL1ABD", "Germany", "20"), row("DL1ABE", "Germany", "40")});
    e.type("dl1a");
    EXPECT_EQ(e.form.lblDupe->text(), "DL1ABD DL1ABC ");
    EXPECT_EQ(backColor(e.form.lblDupe), VbColors::Teal);
    EXPECT_EQ(e.status(), "Possible Duplicate!");
    e.type("bx");
    EXPECT_EQ(e.form.lblDupe->text(), "");
    EXPECT_EQ(backColor(e.form.lblDupe), VbColors::ButtonFace);
    EXPECT_EQ(e.status(), " ");

    e.form.cmdDup->click();
    EXPECT_EQ(e.form.cmdDup->text(), "Off");
    e.form.cmdClear_Click();
    e.type("dl1a");
    EXPECT_EQ(e.form.lblDupe->text(), "") << "the display is switched off";
}

TEST(EntryLine, AThirdCharacterWithoutDigitWarns) {
    struct Case {
        const char* keys;
        const char* status;
        int beeps;
    };
    for (Case c : {Case{"dla", "The second or third character is not numeric!", 1}, Case{"dl1", " ", 0},
                   Case{"k/a", " ", 0}}) {
        EntryLine e;
        e.type(c.keys);
        EXPECT_EQ(e.status(), c.status) << c.keys;
        EXPECT_EQ(e.t.prompter.beeps(), c.beeps) << c.keys;
    }
}

TEST(EntryLine, ACheckThatCannotReachTheTableSaysSo) {
    EntryLine e;
    e.app.sharedLog.LogConnection.close();
    e.type("dl1abc ");
    EXPECT_TRUE(e.status().startsWith("Dupe check failed: ")) << e.status().toStdString();
    EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Red);
    EXPECT_EQ(e.form.txtCall->text(), "DL1ABC");
}

TEST(Mains, StoresACompleteContactInTheTableThenInTheLogAndTheScore) {
    EntryLine e({row("F5AAA", "France", "20")});
    e.fill("DL1ABC", "579", "100", "599", "Germany");
    ASSERT_FALSE(e.form.Label3->isHidden());
    e.form.Mains();

    const std::vector<LogRow> table = e.table();
    ASSERT_EQ(table.size(), 2u);
    const LogRow& stored = table[1];
    EXPECT_EQ(stored.calls, "DL1ABC");
    EXPECT_EQ(stored.rstr, "579");
    EXPECT_EQ(stored.powers, "100");
    EXPECT_EQ(stored.countryworked, "Germany");
    EXPECT_EQ(stored.flddate, "2012/02/19") << "21:30:10 local, 5 h behind UTC";
    EXPECT_EQ(stored.fldtime, "02:30:10");
    EXPECT_EQ(stored.uband, "20");
    EXPECT_EQ(stored.trn, "1");
    ASSERT_EQ(e.app.sharedLog.log.LogCount(), 2);
    EXPECT_EQ(e.app.sharedLog.log.row(2).calls, "DL1ABC");
    EXPECT_EQ(e.app.sharedLog.KnownRowCount, 2);
    EXPECT_EQ(e.form.lblTotCon->text(), "2");
    EXPECT_EQ(e.form.lblsectogo->text(), "2");
    EXPECT_EQ(e.form.lbl20->text(), "20 = 2 / 2");
    EXPECT_EQ(e.form.List4->count(), 2);
    EXPECT_EQ(e.fields(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(e.status(), " ");
    EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Teal);
    EXPECT_EQ(e.focus(), e.form.txtCall);
    EXPECT_TRUE(e.t.prompter.shown.empty());
}

TEST(Mains, KeepsCallAndCountryAsTypedInTheTableAndTrimmedInTheLog) {
    EntryLine e;
    e.fill(" DL1ABC ", "599", "100", "599", "Germany ");
    e.form.Mains();
    ASSERT_EQ(e.table().size(), 1u);
    EXPECT_EQ(e.table()[0].calls, " DL1ABC ");
    EXPECT_EQ(e.table()[0].countryworked, "Germany ");
    EXPECT_EQ(e.app.sharedLog.log.row(1).calls, "DL1ABC");
    EXPECT_EQ(e.app.sharedLog.log.row(1).countryworked, "Germany");
}

TEST(Mains, ASecondContactOfACountryOnTheBandAddsNoMultiplierAndUsaScoresNothing) {
    EntryLine e({row("DL1ABC", "Germany", "20")});
    e.fill("DL2ABC", "599", "100", "599", "Germany");
    EXPECT_TRUE(e.form.Label3->isHidden());
    e.form.Mains();
    e.fill("K1ABC", "599", "100", "599", "USA");
    e.form.Mains();
    EXPECT_EQ(e.app.sharedLog.log.LogCount(), 3);
    EXPECT_EQ(e.form.lbl20->text(), "20 = 2 / 1");
    EXPECT_EQ(e.form.lblTotScore->text(), "6");
}

TEST(Mains, AnIncompleteEntryIsKeptWithTheLastFailingCheck) {
    EntryLine e;
    e.form.txtRSTS->setFocus();
    e.fill("DL1ABC", "599", "", "", "Germany");
    e.press(Qt::Key_Return);
    EXPECT_EQ(e.t.prompter.beeps(), 2);
    EXPECT_EQ(e.status(), "Need Report Sent!");
    EXPECT_EQ(e.focus(), e.form.txtRSTS);
    EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "599", "", "", "Germany"}));
    EXPECT_TRUE(e.table().empty());

    e.form.cmdClear_Click();
    e.press(Qt::Key_Return);
    EXPECT_EQ(e.t.prompter.beeps(), 2 + 5) << "an empty line fails all five checks";
    EXPECT_EQ(e.status(), "Need Report Sent!");
    EXPECT_TRUE(e.table().empty());
}

TEST(Mains, ADuplicateIsNotStoredAndEnterKeepsItsMessageForTheHold) {
    EntryLine e({row("DL1ABC", "Germany", "20", "2012/02/18", "14:22:05")});
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.press(Qt::Key_Return);
    EXPECT_EQ(e.table().size(), 1u);
    EXPECT_EQ(e.app.sharedLog.log.LogCount(), 1);
    EXPECT_EQ(e.app.sharedLog.KnownRowCount, 1);
    EXPECT_EQ(e.fields(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    e.t.clock.advance(3s);
    e.form.DupeHold();
    EXPECT_EQ(e.status(), " ");
    EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Teal);

    e.app.prefs.CurrentBand = "40";
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.form.Mains();
    EXPECT_EQ(e.table().size(), 2u) << "the same call on another band";
}

TEST(Mains, AContactThatCannotBeStoredStaysInTheLineAndNothingIsCounted) {
    struct Case {
        const char* name;
        std::function<void(EntryLine&)> prepare;
        const char* status;
    };
    const Case cases[] = {
        {"table unreachable", [](EntryLine& e) { e.app.sharedLog.LogConnection.close(); },
         "Contact NOT logged, dupe check failed: "},
        {"insert refused",
         [](EntryLine& e) {
             LogFixture::exec(
                 e.path,
                 "CREATE TRIGGER refuse BEFORE INSERT ON tblLog BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         "Contact NOT logged: disk full"},
        {"log full", [](EntryLine& e) { e.app.sharedLog.log.rows.resize(LogArrays::kCapacity); },
         "The log is full (14000 contacts).  Contact NOT logged!"},
        {"band full",
         [](EntryLine& e) {
             for (int i = 0; i < BandScore::kCapacity; ++i)
                 e.app.sharedLog.scores.addContact("20", QString("C%1").arg(i), true);
         },
         "No room for another country on 20 m (2000).  Contact NOT logged!"},
    };
    for (const Case& c : cases) {
        EntryLine e;
        c.prepare(e);
        const int logCount = e.app.sharedLog.log.LogCount();
        const int contacts = e.app.sharedLog.scores.totalContacts();
        e.fill("DL1ABC", "599", "100", "599", "Germany");
        e.form.Mains();
        EXPECT_TRUE(e.status().startsWith(c.status)) << c.name << ": " << e.status().toStdString();
        EXPECT_EQ(backColor(e.form.lblDialog), VbColors::Red) << c.name;
        EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "599", "100", "599", "Germany"})) << c.name;
        EXPECT_EQ(e.app.sharedLog.log.LogCount(), logCount) << c.name;
        EXPECT_EQ(e.app.sharedLog.scores.totalContacts(), contacts) << c.name;
        EXPECT_EQ(e.app.sharedLog.KnownRowCount, 0) << c.name;
        EXPECT_GE(e.t.prompter.beeps(), 1) << c.name;
        if (e.app.sharedLog.LogConnection.isOpen()) {
            EXPECT_TRUE(e.table().empty()) << c.name;
        }
    }
}

TEST(Mains, ACountryAlreadyCountedStillFitsOnAFullBand) {
    EntryLine e;
    for (int i = 0; i < BandScore::kCapacity - 1; ++i)
        e.app.sharedLog.scores.addContact("20", QString("C%1").arg(i), true);
    e.app.sharedLog.scores.addContact("20", "Germany", true);
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.form.Mains();
    EXPECT_EQ(e.table().size(), 1u);
}

TEST(Mains, SpotsAStoredContactWhenSpottingOnEntryIsOn) {
    EntryLine e;
    e.form.mnuSpotDXOnEntry->setChecked(true);
    e.form.lblDX->show();
    e.t.prompter.inputs = {"14025.5"};
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.form.Mains();
    PacketSpotfrm* spotting = e.app.loaded<PacketSpotfrm>();
    ASSERT_NE(spotting, nullptr);
    EXPECT_FALSE(spotting->isVisible());
    EXPECT_EQ(spotting->txtSent->text(), "DX 14025.5 DL1ABC");
    EXPECT_EQ(e.t.prompter.titles(), QStringList{"Please enter the spot frequency"});

    e.form.RigFrequency = 14.0301f;
    e.fill("F5AAA", "599", "100", "599", "France");
    e.form.Mains();
    EXPECT_EQ(spotting->txtSent->text(), "DX 14030.1 F5AAA");
    EXPECT_EQ(e.form.RigFrequency, 0.f);

    e.form.RigFrequency = 14.0301f;
    e.fill("G4AAA", "599", "100", "599", "England");
    e.form.Mains();
    EXPECT_EQ(spotting->txtSent->text(), "DX 14030.1 F5AAA") << "the same frequency twice: not spotted";
    EXPECT_FALSE(e.form.mnuSpotDXOnEntry->isChecked());
    EXPECT_EQ(e.t.prompter.titles().last(), "Automatic DX Spotting on Entry Disabled.");
    EXPECT_EQ(e.table().size(), 3u);
}

TEST(Mains, NoSpotWithoutTheBandMapOrSpotListShown) {
    EntryLine e;
    e.form.mnuSpotDXOnEntry->setChecked(true);
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.form.Mains();
    EXPECT_EQ(e.app.loaded<PacketSpotfrm>(), nullptr);
    EXPECT_TRUE(e.t.prompter.shown.empty());
}

TEST(PostContest, TheMenuShowsAndHidesTheDateAndTimeFields) {
    EntryLine e;
    e.form.mnuPostContest->trigger();
    EXPECT_TRUE(e.form.mnuPostContest->isChecked());
    EXPECT_TRUE(e.form.txtPostConTime->isVisible());
    EXPECT_TRUE(e.form.lblPostConDate->isVisible());
    e.form.mnuPostContest->trigger();
    EXPECT_FALSE(e.form.mnuPostContest->isChecked());
    EXPECT_FALSE(e.form.txtPostConDate->isVisible());
}

TEST(PostContest, TheFieldsTakeOnlyTheirCharactersAndTheDateStartsAsToday) {
    EntryLine e;
    e.form.mnuPostContest_Click();
    e.form.txtPostConTime->setFocus();
    e.type("12a/:3");
    EXPECT_EQ(e.form.txtPostConTime->text(), "12:3");
    e.form.txtPostConDate->setFocus();
    EXPECT_EQ(e.form.txtPostConDate->text(), "2012/02/18") << "the local date";
    EXPECT_EQ(e.form.txtPostConDate->selectedText(), "2012/02/18");
    e.type("2/1:x9/2012");
    EXPECT_EQ(e.form.txtPostConDate->text(), "2/19/2012");
}
