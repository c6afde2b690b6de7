/*
 * Checks how a band gets chosen, by label, menu, score panel or rig frequency, and that each way
 * ends in the same state. The chosen band lives in the preferences; the menu's check mark, the
 * label text and the score colours have to follow it, and the choice is written to the preference
 * file. Most tests drive a real main window over an empty log and then compare what is shown with
 * what is stored. Band indexes run 160, 80, 40, 20, 15, 10 from 0 to 5, the same for the menu
 * items and the score labels.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "logging/BandOfFrequency.h"
#include "logging/Bands.h"
#include "platform/ClickLabel.h"
#include "platform/VbColor.h"
#include "shell/MainWindow.h"
#include "support/LogFixture.h"
#include "support/TestApp.h"

namespace {

// A main window over an empty log, without its start-up, on the band `band`.
struct Bands {
    TestApp t;
    MainWindow form{*t.app};
    QString prefsFile = t.work("TarnelPrf.txt");

    // The band is set after the window has been built, so ApplyBand is needed to bring the display
    // in line. Messages gathered up to then are cleared, so that a test sees just its own.
    explicit Bands(const char* band = "20") {
        t.app->prefs.CurrentBand = band;
        form.bandSelector().ApplyBand();
        t.prompter.clear();
    }
    QString band() const { return t.app->prefs.CurrentBand; }
    // Reads the file afresh, so it shows what was really written and not what the preferences hold
    // in memory.
    QString savedBand() const {
        StationPreferences saved;
        EXPECT_TRUE(readStationPreferences(prefsFile, saved));
        return saved.CurrentBand;
    }
    // The band the menu's check mark and the dark red score label agree on; "" when none, "?" when they
    // differ.
    QString shownBand() const {
        // Every marked band is appended, so a second mark cannot go unnoticed: with 20 and 15 both
        // checked the text is "2015", which matches no expected band.
        QString checked, red;
        for (size_t i = 0; i < kBands.size(); ++i) {
            if (form.bandSelector().bandActions[i]->isChecked()) checked += kBands[i];
            const quint32 colour = backColor(form.scorePanel().bandCounts[i]);
            if (colour == VbColors::DarkRed)
                red += kBands[i];
            else
                EXPECT_EQ(colour, VbColors::DarkBlue) << kBands[i].toStdString();
        }
        EXPECT_EQ(form.bandSelector().currentBand->text(), band());
        return checked == red ? checked : QStringLiteral("?");
    }
};

}  // namespace

TEST(BandOfFrequency, BoundsAreSinglesAndExcluded) {
    struct Case {
        float mhz;
        const char* band;
    };
    // Both edges belong to the band: 1.8 and 2.0 are on 160, 1.7999 and 2.0001 are not. The upper
    // limits must be compared in single precision. 14.35f is really about 14.3500004, so a limit
    // held as the double 14.35 would shut it out. Frequencies between the six bands, such as 10.1,
    // give a negative index.
    for (auto [mhz, band] :
         {Case{1.7999f, ""},  Case{1.8f, "160"},  Case{2.0f, "160"},  Case{2.0001f, ""}, Case{3.5f, "80"},
          Case{4.0001f, ""},  Case{7.0f, "40"},   Case{7.3001f, ""},  Case{14.0f, "20"}, Case{14.35f, "20"},
          Case{14.3501f, ""}, Case{21.45f, "15"}, Case{21.4501f, ""}, Case{28.0f, "10"}, Case{29.7f, "10"},
          Case{29.7001f, ""}, Case{10.1f, ""},    Case{18.1f, ""},    Case{24.9f, ""},   Case{50.1f, ""},
          Case{0.f, ""}}) {
        const int i = bandOfFrequency(mhz);
        EXPECT_EQ(i < 0 ? QString() : kBands[size_t(i)], QString::fromLatin1(band)) << mhz;
    }
}

TEST(BandSelection, TheBandLabelStepsThroughTheSixBandsAndBack) {
    Bands b("160");
    QStringList seen;
    // Six clicks from 160 visit every band once and wrap round from 10 to 160.
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(b.form.bandSelector().currentBand, Qt::LeftButton);
        seen << b.shownBand();
    }
    EXPECT_EQ(seen, (QStringList{"80", "40", "20", "15", "10", "160"}));
    EXPECT_EQ(b.savedBand(), "160");
}

TEST(BandSelection, MenuItemsAndScoreLabelsSelectTheirBandAndSaveIt) {
    Bands b("20");
    b.form.bandSelector().bandActions[2]->trigger();
    EXPECT_EQ(b.shownBand(), "40");
    EXPECT_EQ(b.savedBand(), "40");
    QTest::mouseClick(b.form.scorePanel().bandCounts[5], Qt::LeftButton);
    EXPECT_EQ(b.shownBand(), "10");
    EXPECT_EQ(b.savedBand(), "10");
}

TEST(BandSelection, AStoredBandOfNoneOfTheSixShowsNothingSelectedUntilABandIsChosen) {
    Bands b("6");
    EXPECT_EQ(b.shownBand(), "");
    EXPECT_EQ(b.form.bandSelector().currentBand->text(), "6");
    QTest::mouseClick(b.form.bandSelector().currentBand, Qt::LeftButton);
    EXPECT_EQ(b.band(), "6") << "the band label has no next band to step to";
    QTest::mouseClick(b.form.scorePanel().bandCounts[4], Qt::LeftButton);
    EXPECT_EQ(b.shownBand(), "15");
}

TEST(BandSelection, TheRigFrequencyChangesTheBandOnlyWhenItLiesOnAnotherOne) {
    Bands b("20");
    // A marker row that a refill of the list would remove, and no preference file to be rewritten.
    b.form.contactList().bandFilterButton->setText("Current Band");
    b.form.contactList().contacts->addTopLevelItem(new QTreeWidgetItem(QStringList{"marker"}));
    ASSERT_TRUE(QFile::remove(b.prefsFile));

    // 14.2 lies on the current band and the others on none of the six. Either way the frequency is
    // remembered, but the band stays, with no save and no refill.
    for (float mhz : {14.2f, 10.1f, 18.1f, 24.9f, 50.1f, 2.0001f}) {
        b.form.bandSelector().BandFreqConversion(mhz);
        EXPECT_EQ(b.form.bandSelector().RigFrequency(), mhz);
        EXPECT_EQ(b.band(), "20") << mhz;
    }
    EXPECT_FALSE(QFile::exists(b.prefsFile)) << "a rig staying on the band rewrites nothing";
    EXPECT_EQ(b.form.contactList().contacts->topLevelItemCount(), 1) << "nor redraws the list";

    // 7.05 lies on 40, so this one changes the band, writes the file again and refills the list.
    // The log is empty, so the marker row goes and nothing replaces it.
    b.form.bandSelector().BandFreqConversion(7.05f);
    EXPECT_EQ(b.shownBand(), "40");
    EXPECT_EQ(b.savedBand(), "40");
    EXPECT_EQ(b.form.bandSelector().RigFrequency(), 7.05f);
    EXPECT_EQ(b.form.contactList().contacts->topLevelItemCount(), 0) << "the current-band list was refilled";
}

TEST(BandSelection, ABandThatCannotBeSavedIsSaidAndStillSelected) {
    Bands b("20");
    // A folder where the preference file should be: every save fails.
    ASSERT_TRUE(QFile::remove(b.prefsFile));
    // With the file merely missing, a save would create it again; a folder of the same name makes
    // the write fail.
    ASSERT_TRUE(QDir().mkdir(b.prefsFile));
    b.form.bandSelector().bandActions[1]->trigger();
    EXPECT_EQ(b.t.prompter.titles(), QStringList{"Unable to save preferences."});
    EXPECT_TRUE(b.t.prompter.texts().value(0).startsWith("The band could not be saved.  "));
    // The failed save does not undo the choice; the display and the preferences in memory have
    // moved to 80.
    EXPECT_EQ(b.shownBand(), "80");
}

TEST(BandSelection, TheNewMultiplierMarkFollowsTheBandOnlyWhileACallIsTyped) {
    TestApp t;
    // The log holds one contact, Germany on 20, so that country is already counted there and new
    // on every other band.
    LogFixture::create(t.work("TarnelLog.MDB"), {LogFixture::row("DL1A", "Germany", "20")});
    ASSERT_TRUE(t.app->sharedLog.open(t.work("TarnelLog.MDB"), t.clock));
    MainWindow form{*t.app};
    t.app->prefs.CurrentBand = "20";
    ASSERT_TRUE(form.Worklist());
    form.entryLine().country->setText("Germany");
    // Hidden by hand before the band changes, so that only the selection itself can bring it back.
    // The checks use isHidden, which reads the widget's own flag and does not depend on the window
    // being on screen.
    form.entryLine().newMultiplierMark->hide();

    form.bandSelector().selectBand(2);
    EXPECT_TRUE(form.entryLine().newMultiplierMark->isHidden()) << "no call typed: the mark is left alone";
    form.entryLine().callSign->setText("DL2B");
    form.entryLine().country->setText("Germany");
    form.entryLine().newMultiplierMark->hide();
    form.bandSelector().selectBand(4);
    EXPECT_FALSE(form.entryLine().newMultiplierMark->isHidden()) << "Germany is new on 15";
    form.bandSelector().selectBand(3);
    EXPECT_TRUE(form.entryLine().newMultiplierMark->isHidden()) << "Germany already counts on 20";
}
