/*
 * Drives the contact entry line of a real main window through key presses, pastes, drops and
 * direct calls of Mains. Each test builds an Entry, which creates a log file, opens it as the
 * shared log and shows the form with the focus on the call. Keys pass through the filters of the
 * field that has the focus, while fill puts text straight into the fields. Results are read from
 * the fields, the status line, the log in memory, and the table through a second connection. Time
 * comes from a clock that moves only when a test advances it, so the three-second hold after a
 * duplicate needs no real waiting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "logging/LogDatabase.h"
#include "platform/ClickLabel.h"
#include "platform/VbColor.h"
#include "shell/MainWindow.h"
#include "spots/PackSpotSettings.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeCluster.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

using LogFixture::row;
using namespace std::chrono_literals;

namespace {

// Longitudes count west as positive: Germany lies at -10 and the USA at 91.67.
CountryRow country(const char* prefix, const char* name, const char* continent, float longitude,
                   float latitude) {
    return CountryRow{prefix, name, continent, longitude, latitude};
}

// The main window over an open log, without its start-up: the station W1AW in CW on 20 m, 5 h behind
// UTC, logged on, shown and active so that focus moves as it does for the operator.
struct Entry {
    TestApp t;
    // Members are initialised in the order declared and destroyed in reverse: form needs app, and
    // line refers into form. Moving one above what it uses would read an object that does not
    // exist yet.
    App& app = *t.app;
    QString path = t.work("TarnelLog.MDB");
    MainWindow form{app};
    EntryLine& line = form.entryLine();

    // The file must exist before the shared log opens it, and the preferences are set before
    // Worklist and show use the form. The checks are EXPECT because a constructor cannot contain
    // the return an ASSERT needs. Clearing the prompter comes last, so beeps counted in a test are
    // its own.
    explicit Entry(const std::vector<LogRow>& rows = {}) {
        LogFixture::create(path, rows);
        EXPECT_TRUE(app.sharedLog.open(path, t.clock));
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
        line.callSign->setFocus();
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

    // setText sends no key events, so the text arrives as given: " DL1ABC " keeps both spaces, and
    // no key filter upper-cases or moves anything.
    void fill(const char* call, const char* rstr, const char* power, const char* rsts, const char* cntry) {
        line.callSign->setText(call);
        line.reportReceived->setText(rstr);
        line.power->setText(power);
        line.reportSent->setText(rsts);
        line.country->setText(cntry);
    }
    // The table as another station would read it.
    // Another station logged `count` contacts on 20 m (LogFixture::insertNumbered), and the log is loaded.
    void loggedElsewhere(int count, const char* country) {
        // The country is an SQL expression, not a plain name: 'USA' needs its own quotes, and 'C'
        // || i gives each numbered row a different country.
        LogFixture::insertNumbered(path, count, country);
        ASSERT_TRUE(app.sharedLog.reload());
    }
    std::vector<LogRow> table() const {
        // A connection of its own sees only what has reached the file, so a contact that exists
        // merely in the shared log's memory does not show up here.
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
        return {line.callSign->text(), line.reportReceived->text(), line.power->text(),
                line.reportSent->text(), line.country->text()};
    }
    QString status() const { return line.statusLine->text(); }
};

}  // namespace

TEST(EntryLine, KeysAreFilteredAndCarriedToTheFieldTheyBelongIn) {
    struct Case {
        const char* keys;
        QStringList fields;  // call, received, power, sent, country
        const char* focus;
    };
    // In dl1abc579 the 5 follows a complete call, so it moves to the received report and the sent
    // report is filled with 599. In "dl1abc 5x7" the space leaves the call, 5 replaces the offered
    // 599, and x, no report character, carries on into the power, which ends as X7. After /P a
    // digit stays in the call, and W1ABC/P5 finds no country.
    for (const Case& c : {Case{"dl1abc", {"DL1ABC", "", "", "", "Germany"}, "txtCall"},
                          Case{"d\"l1abc", {"DL1ABC", "", "", "", "Germany"}, "txtCall"},
                          Case{"dl1abc579", {"DL1ABC", "579", "", "599", "Germany"}, "txtRSTR"},
                          Case{"dl15", {"DL15", "", "", "", "Germany"}, "txtCall"},
                          Case{"w1abc/p", {"W1ABC/P", "", "", "", "USA"}, "txtCall"},
                          Case{"w1abc/p5", {"W1ABC/P5", "", "", "", "Not Found"}, "txtCall"},
                          Case{"dl1abc kw ge", {"DL1ABC", "599", "KW", "599", "Germany"}, "txtCntry"},
                          Case{"dl1abc 57 100 ", {"DL1ABC", "57", "100", "599", "Germany"}, "txtRSTS"},
                          Case{"dl1abc 5x7", {"DL1ABC", "5", "X7", "599", "Germany"}, "txtSec"}}) {
        // A new form and log for each case, so no field, focus or hold is left from the one
        // before.
        Entry e;
        e.type(c.keys);
        EXPECT_EQ(e.fields(), c.fields) << c.keys;
        EXPECT_EQ(e.focus()->objectName(), c.focus) << c.keys;
    }
}

TEST(EntryLine, PastedOrDroppedTextGoesThroughTheKeyFilters) {
    Entry e;
    // The quote drops out, the space moves on to the received report, and 579 replaces the 599
    // filled in there, just as if the text had been typed.
    QGuiApplication::clipboard()->setText("dl1\"abc 579\r\n");
    e.press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "579", "", "599", "Germany"}));
    EXPECT_EQ(e.focus(), e.line.reportReceived);
    EXPECT_EQ(e.table().size(), 0u) << "a pasted line break is no Enter";

    QMimeData data;
    data.setText("kw'\"x");
    // Both events go straight to the power field, so the drop needs no pointer movement or window
    // system.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.line.power, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.line.power, &drop);
    EXPECT_EQ(e.line.power->text(), "KWX") << "upper-cased, quotes dropped";
}

TEST(EntryLine, ReturningToAnEmptyCallLoadsWhatOtherStationsLogged) {
    Entry e;
    // With the timer stopped, no tick can load the new contact first, and the last check proves
    // that returning to the call started it again.
    e.form.refreshTimer.stop();
    LogDatabase other;
    ASSERT_TRUE(other.open(e.path));
    ASSERT_TRUE(other.InsertContact(row("JA1AAA", "Japan", "20")));
    // The refresh found it while a call was typed.
    ASSERT_EQ(e.app.sharedLog.poll(false, false), SharedLog::Refresh::Pending);
    // The call already has the focus from the constructor, and setting it again would send no
    // focus event. It has to go elsewhere and come back.
    e.line.reportSent->setFocus();
    e.line.callSign->setFocus();
    EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), 1);
    EXPECT_FALSE(e.app.sharedLog.NetworkChangePending());
    EXPECT_TRUE(e.form.refreshTimer.isActive());
}

TEST(EntryLine, TheSecondStatusLineFollowsTheScreenAndTheFormSizeAtEachKeyOfTheCall) {
    Entry e;
    const double full = 9.0 * e.form.layout().screen().width / kGridWidth;
    e.type("d");
    EXPECT_DOUBLE_EQ(e.line.secondStatusLine->font().pointSizeF(), full);
    e.type("l");
    EXPECT_DOUBLE_EQ(e.line.secondStatusLine->font().pointSizeF(), full);
    // Nothing is laid out again here, so the next key of the call has to pick up the new
    // percentage by itself.
    e.app.prefs.FormSizePercent = 50;
    e.type("1");
    EXPECT_DOUBLE_EQ(e.line.secondStatusLine->font().pointSizeF(), full / 2);
    EXPECT_DOUBLE_EQ(e.form.layout().geometryOf(e.line.secondStatusLine).FontSize, full / 2)
        << "a later layout keeps it";
}

TEST(EntryLine, TheCallShowsItsCountryContinentHeadingDistanceAndNewMark) {
    Entry e;
    e.type("dl1abc");
    EXPECT_EQ(e.line.country->text(), "Germany");
    EXPECT_EQ(e.line.continent->text(), "EU");
    // From 41.71 N, 72.73 W to the table's Germany at 51 N, 10 E the great circle spans about 54.8
    // degrees. That is 3,783 statute miles, starting at a bearing near 50 degrees. Both labels end
    // in a space.
    EXPECT_EQ(e.line.bearing->text(), "50 ");
    EXPECT_EQ(e.line.distance->text(), "3,783 ");
    EXPECT_FALSE(e.line.newMultiplierMark->isHidden()) << "Germany is no multiplier on 20 m yet";
    EXPECT_EQ(e.app.keying.CWCallText, "DL1ABC");

    e.line.clear();
    // No prefix in the table fits QQ1, so the values left by the German call must go too, or they
    // would appear to belong to the new one.
    e.type("qq1");
    EXPECT_EQ(e.line.country->text(), "Not Found");
    EXPECT_EQ(e.line.continent->text(), "");
    EXPECT_EQ(e.line.bearing->text(), "");
    EXPECT_TRUE(e.line.newMultiplierMark->isHidden());
    for (int i = 0; i < 3; ++i) e.press(Qt::Key_Backspace);
    EXPECT_EQ(e.line.callSign->text(), "");
    EXPECT_EQ(e.line.country->text(), "")
        << "a key with less than two characters in the call empties the country";
}

TEST(EntryLine, TheCountryFieldCompletesNamesFromThePrefixTable) {
    Entry e;
    e.line.country->setFocus();
    // The completed part is left selected, so the next key replaces it: x turns E plus the
    // selected "ngland" into Ex, which no country matches.
    e.type("e");
    EXPECT_EQ(e.line.country->text(), "England");
    EXPECT_EQ(e.line.country->selectedText(), "ngland");
    EXPECT_EQ(e.line.continent->text(), "EU");
    e.type("x");
    EXPECT_EQ(e.line.country->text(), "Ex") << "no country begins so: the key is typed";
    e.line.country->setCursorPosition(0);
    e.type("f");
    EXPECT_EQ(e.line.country->text(), "France") << "a key at the start replaces the field";
}

TEST(EntryLine, LeavingTheCallFillsReportsAndOffersAnEarlierPower) {
    // The earlier contact on 40 m supplies the power. It does not count as a duplicate, since the
    // station is on 20 m.
    Entry e({row("K1ABC", "USA", "40")});
    // Phone reports have two digits, so leaving the call fills in 59 where CW gives 599. The
    // offered values are selected, ready to be typed over.
    e.app.prefs.StationMode = "PH";
    e.line.reportReceived->setMaxLength(2);
    e.line.reportSent->setMaxLength(2);
    e.type("k1abc ");
    EXPECT_EQ(e.fields(), (QStringList{"K1ABC", "59", "100", "59", "USA"}));
    EXPECT_EQ(e.line.power->selectedText(), "100");
    EXPECT_EQ(e.line.reportReceived->selectedText(), "59");
    EXPECT_EQ(e.status(), " ") << "another band: no duplicate";
}

TEST(EntryLine, ADuplicateOnLeavingTheCallEmptiesTheLineAndItsMessageStaysThreeSeconds) {
    Entry e({row("DL1ABC", "Germany", "20", "2012/02/18", "14:22:05")});
    // The space leaves the call and so runs the dupe check. The stored date 2012/02/18 is shown as
    // 02/18/2012.
    e.type("dl1abc ");
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    EXPECT_EQ(backColor(e.line.statusLine), VbColors::Red);
    EXPECT_EQ(e.line.callSign->text(), "");
    EXPECT_EQ(e.line.country->text(), "");
    EXPECT_EQ(e.focus(), e.line.callSign);
    EXPECT_GE(e.t.prompter.beeps(), 1);

    // One second into the hold, f and 5 are kept back and neither reaches the call field.
    e.t.clock.advance(1s);
    e.type("f5");
    EXPECT_EQ(e.line.callSign->text(), "") << "keys wait for the end of the hold";
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    // 1 s + 2 s reaches the three-second mark exactly, and there the hold counts as over. The kept
    // keys are then played in order and give F5.
    e.t.clock.advance(2s);
    e.line.endDupeHoldWhenOver();
    EXPECT_EQ(e.line.callSign->text(), "F5");
    EXPECT_FALSE(e.app.entry.DupeFound);
    EXPECT_EQ(backColor(e.line.statusLine), VbColors::Teal);
    e.type("a");
    EXPECT_EQ(e.line.callSign->text(), "F5A") << "after the hold keys pass at once";
}

TEST(EntryLine, EscDuringTheHoldForgetsTheKeysTypedBeforeIt) {
    Entry e({row("DL1ABC", "Germany", "20")});
    e.type("dl1abc ");
    e.type("zz");
    // Esc discards zz but does not end the hold: the g typed after it still waits and comes out
    // alone after three seconds.
    e.press(Qt::Key_Escape);
    e.type("g");
    e.t.clock.advance(3s);
    e.line.endDupeHoldWhenOver();
    EXPECT_EQ(e.line.callSign->text(), "G");
}

TEST(EntryLine, AKeyLongAfterTheDuplicatePassesAtOnce) {
    Entry e({row("DL1ABC", "Germany", "20")});
    e.type("dl1abc ");
    // endDupeHoldWhenOver is not called here. The key itself has to find that the three seconds
    // are past, end the hold and go through.
    e.t.clock.advance(5s);
    e.type("f");
    EXPECT_EQ(e.line.callSign->text(), "F");
    EXPECT_FALSE(e.app.entry.DupeFound);
}

TEST(EntryLine, TypingListsPossibleDuplicatesOfTheBand) {
    Entry e({row("DL1ABC", "Germany", "20"), row("DL1ABD", "Germany", "20"), row("DL1ABE", "Germany", "40")});
    // Matches are listed with the later contact first. DL1ABE is left out because it was worked on
    // 40 m, not on the current 20 m.
    e.type("dl1a");
    EXPECT_EQ(e.line.secondStatusLine->text(), "DL1ABD DL1ABC ");
    EXPECT_EQ(backColor(e.line.secondStatusLine), VbColors::Teal);
    EXPECT_EQ(e.status(), "Possible Duplicate!");
    // DL1AB still matches both contacts; only the x leaves none, and that must take back the list,
    // its colour and the message.
    e.type("bx");
    EXPECT_EQ(e.line.secondStatusLine->text(), "");
    EXPECT_EQ(backColor(e.line.secondStatusLine), VbColors::ButtonFace);
    EXPECT_EQ(e.status(), " ");

    e.line.possibleDupesButton->click();
    EXPECT_EQ(e.line.possibleDupesButton->text(), "Off");
    e.line.clear();
    e.type("dl1a");
    EXPECT_EQ(e.line.secondStatusLine->text(), "") << "the display is switched off";
}

TEST(EntryLine, AThirdCharacterWithoutDigitWarns) {
    struct Case {
        const char* keys;
        const char* status;
        int beeps;
    };
    // Only the third character triggers the check. A digit there satisfies it, and so does a slash
    // in second place, as in K/A. The single space is the status line's resting text.
    for (Case c : {Case{"dla", "The second or third character is not numeric!", 1}, Case{"dl1", " ", 0},
                   Case{"k/a", " ", 0}}) {
        Entry e;
        e.type(c.keys);
        EXPECT_EQ(e.status(), c.status) << c.keys;
        EXPECT_EQ(e.t.prompter.beeps(), c.beeps) << c.keys;
    }
}

TEST(EntryLine, ACheckThatCannotReachTheTableSaysSo) {
    Entry e;
    // Without a table nobody can tell whether the call is a duplicate, so it stays in the field,
    // unlike a found duplicate, which empties the line.
    e.app.sharedLog.close();
    e.type("dl1abc ");
    EXPECT_TRUE(e.status().startsWith("Dupe check failed: ")) << e.status().toStdString();
    EXPECT_EQ(backColor(e.line.statusLine), VbColors::Red);
    EXPECT_EQ(e.line.callSign->text(), "DL1ABC");
}

TEST(Mains, StoresACompleteContactInTheTableThenInTheLogAndTheScore) {
    // France is already worked on 20 m, so Germany comes in as a second multiplier and the totals
    // below must read 2 and 2.
    Entry e({row("F5AAA", "France", "20")});
    e.fill("DL1ABC", "579", "100", "599", "Germany");
    ASSERT_FALSE(e.line.newMultiplierMark->isHidden());
    e.line.Mains();

    const std::vector<LogRow> table = e.table();
    ASSERT_EQ(table.size(), 2u);
    const LogRow& stored = table[1];
    EXPECT_EQ(stored.calls, "DL1ABC");
    EXPECT_EQ(stored.rstr, "579");
    EXPECT_EQ(stored.powers, "100");
    EXPECT_EQ(stored.countryworked, "Germany");
    // 21:30:10 plus 5 h is 26:30:10, which is 02:30:10 on the next day, so the date has to move
    // along with the time.
    EXPECT_EQ(stored.flddate, "2012/02/19") << "21:30:10 local, 5 h behind UTC";
    EXPECT_EQ(stored.fldtime, "02:30:10");
    EXPECT_EQ(stored.uband, "20");
    EXPECT_EQ(stored.trn, "1");
    ASSERT_EQ(e.app.sharedLog.contacts().LogCount(), 2);
    // Log rows count from 1 and the table vector from 0: the new contact is row(2) here and
    // table[1] above.
    EXPECT_EQ(e.app.sharedLog.contacts().row(2).calls, "DL1ABC");
    EXPECT_EQ(e.app.sharedLog.KnownRowCount(), 2);
    EXPECT_EQ(e.form.scorePanel().totalContacts->text(), "2");
    EXPECT_EQ(e.form.scorePanel().totalMultipliers->text(), "2");
    // The figures are contacts and then countries of the band, and index 3 is the slot for 20 m in
    // both arrays.
    EXPECT_EQ(e.form.scorePanel().bandCounts[3]->text(), "20 = 2 / 2");
    EXPECT_EQ(e.form.scorePanel().bandCountries[3]->count(), 2);
    EXPECT_EQ(e.fields(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(e.status(), " ");
    EXPECT_EQ(backColor(e.line.statusLine), VbColors::Teal);
    EXPECT_EQ(e.focus(), e.line.callSign);
    EXPECT_TRUE(e.t.prompter.shown.empty());
}

TEST(Mains, KeepsTheCallAsTypedInTheTableAndTrimmedInTheLogAndTrimsTheCountryInBoth) {
    Entry e;
    e.fill(" DL1ABC ", "599", "100", "599", "Germany ");
    e.line.Mains();
    ASSERT_EQ(e.table().size(), 1u);
    // The file keeps the call with its spaces, while the log in memory trims it. Code that
    // compares calls from the two must allow for that difference.
    EXPECT_EQ(e.table()[0].calls, " DL1ABC ");
    EXPECT_EQ(e.table()[0].countryworked, "Germany");
    EXPECT_EQ(e.app.sharedLog.contacts().row(1).calls, "DL1ABC");
    EXPECT_EQ(e.app.sharedLog.contacts().row(1).countryworked, "Germany");
}

TEST(Mains, ASecondContactOfACountryOnTheBandAddsNoMultiplierAndUsaScoresNothing) {
    Entry e({row("DL1ABC", "Germany", "20")});
    e.fill("DL2ABC", "599", "100", "599", "Germany");
    EXPECT_TRUE(e.line.newMultiplierMark->isHidden());
    e.line.Mains();
    e.fill("K1ABC", "599", "100", "599", "USA");
    e.line.Mains();
    EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), 3);
    // All three contacts are in the log, but the one with the USA is not scored: two contacts and
    // one country remain. At 3 points a contact that makes 2 x 3 x 1 = 6.
    EXPECT_EQ(e.form.scorePanel().bandCounts[3]->text(), "20 = 2 / 1");
    EXPECT_EQ(e.form.scorePanel().totalScore->text(), "6");
}

TEST(Mains, AnIncompleteEntryIsKeptWithTheLastFailingCheck) {
    Entry e;
    // The focus moves while the call is still empty, so leaving the field finds no call to check
    // or to complete with reports.
    e.line.reportSent->setFocus();
    e.fill("DL1ABC", "599", "", "", "Germany");
    e.press(Qt::Key_Return);
    // The checks do not stop at the first failure. Missing power and missing sent report beep once
    // each, and the last one to fail sets the message and the focus.
    EXPECT_EQ(e.t.prompter.beeps(), 2);
    EXPECT_EQ(e.status(), "Need Report Sent!");
    EXPECT_EQ(e.focus(), e.line.reportSent);
    EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "599", "", "", "Germany"}));
    EXPECT_TRUE(e.table().empty());

    e.line.clear();
    e.press(Qt::Key_Return);
    EXPECT_EQ(e.t.prompter.beeps(), 2 + 5) << "an empty line fails all five checks";
    EXPECT_EQ(e.status(), "Need Report Sent!");
    EXPECT_TRUE(e.table().empty());
}

TEST(Mains, ADuplicateIsNotStoredAndEnterKeepsItsMessageForTheHold) {
    Entry e({row("DL1ABC", "Germany", "20", "2012/02/18", "14:22:05")});
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    // Enter is pressed rather than Mains called, because the message must also outlast whatever
    // the key handling does afterwards.
    e.press(Qt::Key_Return);
    EXPECT_EQ(e.table().size(), 1u);
    EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), 1);
    EXPECT_EQ(e.app.sharedLog.KnownRowCount(), 1);
    EXPECT_EQ(e.fields(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(e.status(), "Duplicate DL1ABC 02/18/2012 14:22:05 ON 20");
    e.t.clock.advance(3s);
    e.line.endDupeHoldWhenOver();
    EXPECT_EQ(e.status(), " ");
    EXPECT_EQ(backColor(e.line.statusLine), VbColors::Teal);

    // A duplicate is the same call on the same band, so changing only the band lets the identical
    // entry be stored.
    e.app.prefs.CurrentBand = "40";
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.line.Mains();
    EXPECT_EQ(e.table().size(), 2u) << "the same call on another band";
}

TEST(Mains, AContactThatCannotBeStoredStaysInTheLineAndNothingIsCounted) {
    struct Case {
        const char* name;
        std::function<void(Entry&)> prepare;
        const char* status;
    };
    // Each case blocks storing in another way: no connection, a refused insert, 14000 contacts in
    // the log, or 2000 countries on the band. 'C' || i names a new country in every row, so the
    // band fills up long before the log does.
    const Case cases[] = {
        {"table unreachable", [](Entry& e) { e.app.sharedLog.close(); },
         "Contact NOT logged, dupe check failed: "},
        {"insert refused",
         [](Entry& e) {
             // The trigger is stored in the database file, so it also applies to the connection
             // the program already has open. RAISE(ABORT) refuses the insert and passes its text
             // on as the error, which is why the status ends in "disk full".
             LogFixture::exec(
                 e.path,
                 "CREATE TRIGGER refuse BEFORE INSERT ON tblLog BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         "Contact NOT logged: disk full"},
        {"log full", [](Entry& e) { e.loggedElsewhere(LogArrays::kCapacity, "'USA'"); },
         "The log is full (14000 contacts).  Contact NOT logged!"},
        {"band full", [](Entry& e) { e.loggedElsewhere(BandScore::kCapacity, "'C' || i"); },
         "No room for another country on 20 m (2000).  Contact NOT logged!"},
    };
    for (const Case& c : cases) {
        Entry e;
        c.prepare(e);
        // The counts are taken after prepare, since two of the cases load thousands of contacts
        // first. Mains must leave each of them as it is now.
        const int logCount = e.app.sharedLog.contacts().LogCount();
        const int contacts = e.app.sharedLog.scores().totalContacts();
        const int known = e.app.sharedLog.KnownRowCount();
        const size_t tableRows = e.table().size();
        e.fill("DL1ABC", "599", "100", "599", "Germany");
        e.line.Mains();
        EXPECT_TRUE(e.status().startsWith(c.status)) << c.name << ": " << e.status().toStdString();
        EXPECT_EQ(backColor(e.line.statusLine), VbColors::Red) << c.name;
        EXPECT_EQ(e.fields(), (QStringList{"DL1ABC", "599", "100", "599", "Germany"})) << c.name;
        EXPECT_EQ(e.app.sharedLog.contacts().LogCount(), logCount) << c.name;
        EXPECT_EQ(e.app.sharedLog.scores().totalContacts(), contacts) << c.name;
        EXPECT_EQ(e.app.sharedLog.KnownRowCount(), known) << c.name;
        EXPECT_GE(e.t.prompter.beeps(), 1) << c.name;
        if (e.app.sharedLog.LogConnection().isOpen()) {
            EXPECT_EQ(e.table().size(), tableRows) << c.name;
        }
    }
}

TEST(Mains, ACountryAlreadyCountedStillFitsOnAFullBand) {
    Entry e;
    // Row 1 is Germany and the others are C2 to C2000, so the band holds its full 2000 countries.
    // A German contact needs no new place among them and is stored as contact 2001.
    e.loggedElsewhere(BandScore::kCapacity, "CASE i WHEN 1 THEN 'Germany' ELSE 'C' || i END");
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.line.Mains();
    EXPECT_EQ(e.table().size(), size_t(BandScore::kCapacity) + 1) << "stored";
}

TEST(Mains, SpotsAStoredContactWhenSpottingOnEntryIsOn) {
    Entry e;
    // The spotting window's saved link is a cluster that has greeted us, so a spot goes out at once.
    FakeCluster cluster;
    PackSpotSettings telnet;
    telnet.source = SpotSource::Telnet;
    telnet.telnetHost = "127.0.0.1";
    telnet.telnetPort = QString::number(cluster.port());
    // The settings have to be on disk before reach creates the window, which takes its link from
    // them and connects.
    ASSERT_TRUE(writePackSpotSettings(e.t.work(PackSpotSettings::kFileName), telnet));
    SpottingWindow& spotting = e.app.reach<SpottingWindow>();
    ASSERT_TRUE(cluster.waitForClient());
    cluster.send("login: ");
    ASSERT_TRUE(waitUntil([&] { return spotting.terminal->toPlainText().contains("login: "); }));

    e.form.spotArea().spotOnEntryAction->setChecked(true);
    e.form.spotArea().bandMap->show();
    // No rig frequency is known yet, so the program asks for one, and this is the answer it gets.
    e.t.prompter.inputs = {"14025.5"};
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.line.Mains();
    EXPECT_FALSE(spotting.isVisible());
    EXPECT_TRUE(cluster.waitForReceived("DX 14025.5 DL1ABC\r\n"));
    EXPECT_EQ(e.t.prompter.titles(), QStringList{"Please enter the spot frequency"});

    // The rig frequency is given in MHz and spotted in kHz: 14.0301 becomes 14030.1. It is used
    // without asking and is back at 0 after the spot, so it must be set again for the next
    // contact.
    e.form.bandSelector().BandFreqConversion(14.0301f);
    e.fill("F5AAA", "599", "100", "599", "France");
    e.line.Mains();
    EXPECT_TRUE(cluster.waitForReceived("DX 14025.5 DL1ABC\r\nDX 14030.1 F5AAA\r\n"));
    EXPECT_EQ(e.form.bandSelector().RigFrequency(), 0.f);

    // The same frequency as the spot before: this contact is stored but not spotted, and spotting
    // on entry switches itself off with a notice.
    e.form.bandSelector().BandFreqConversion(14.0301f);
    e.fill("G4AAA", "599", "100", "599", "England");
    e.line.Mains();
    // A line the operator sends next arrives after anything the contact sent.
    spotting.sendLine->setText("SH/DX");
    QTest::keyClick(spotting.sendLine, Qt::Key_Return);
    EXPECT_TRUE(cluster.waitForReceived("SH/DX\r\n"));
    EXPECT_EQ(cluster.received(), "DX 14025.5 DL1ABC\r\nDX 14030.1 F5AAA\r\nSH/DX\r\n")
        << "the same frequency twice: not spotted";
    EXPECT_FALSE(e.form.spotArea().spotOnEntryAction->isChecked());
    EXPECT_EQ(e.t.prompter.titles().last(), "Automatic DX Spotting on Entry Disabled.");
    EXPECT_EQ(e.table().size(), 3u);
}

TEST(Mains, NoSpotWithoutTheBandMapOrSpotListShown) {
    Entry e;
    e.form.spotArea().spotOnEntryAction->setChecked(true);
    e.fill("DL1ABC", "599", "100", "599", "Germany");
    e.line.Mains();
    // Without a band map or spot list in view the spotting window is not even created, so no link
    // is opened.
    EXPECT_EQ(e.app.loaded<SpottingWindow>(), nullptr);
    EXPECT_TRUE(e.t.prompter.shown.empty());
}

TEST(PostContest, TheMenuShowsAndHidesTheDateAndTimeFields) {
    Entry e;
    // isVisible is true only when the parents are shown as well, so this relies on the form the
    // constructor has put on the screen.
    e.line.postContestAction->trigger();
    EXPECT_TRUE(e.line.postContestAction->isChecked());
    EXPECT_TRUE(e.line.postContestTime->isVisible());
    EXPECT_TRUE(e.line.postContestDateCaption->isVisible());
    e.line.postContestAction->trigger();
    EXPECT_FALSE(e.line.postContestAction->isChecked());
    EXPECT_FALSE(e.line.postContestDate->isVisible());
}

TEST(PostContest, TheFieldsTakeOnlyTheirCharactersAndTheDateStartsAsToday) {
    Entry e;
    e.line.togglePostContestEntry();
    e.line.postContestTime->setFocus();
    // The time field takes digits and colons, so a and / are dropped. The date field takes digits
    // and slashes, so 2/1:x9/2012 loses the colon and the x.
    e.type("12a/:3");
    EXPECT_EQ(e.line.postContestTime->text(), "12:3");
    e.line.postContestDate->setFocus();
    // At 21:30:10 local time it is already 2012/02/19 in UTC. The date is selected, so the first
    // key typed replaces all of it.
    EXPECT_EQ(e.line.postContestDate->text(), "2012/02/18") << "the local date";
    EXPECT_EQ(e.line.postContestDate->selectedText(), "2012/02/18");
    e.type("2/1:x9/2012");
    EXPECT_EQ(e.line.postContestDate->text(), "2/19/2012");
}
