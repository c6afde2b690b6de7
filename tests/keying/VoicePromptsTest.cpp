/*
 * These tests follow spoken prompts from the word player up to the operator's keyboard. The first
 * group drives PromptPlayer alone over a fake wave player and clock, the next loads the window
 * that chooses the navigation mode, and the last moves focus and types in a real main window. The
 * fake logs the calls made to it and ends a word when finish() is called, so a test decides when a
 * waiting word may start. Words are compared by file name in the order they were opened, which
 * makes the lists show both what was said and what was cut off or held back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/StationDevices.h"
#include "keying/PromptPlayer.h"
#include "keying/VoicePrompts.h"
#include "keying/VoicePromptsWindow.h"
#include "logging/EntryLine.h"
#include "logging/StationPreferences.h"
#include "shell/MainWindow.h"
#include "support/EventWait.h"
#include "support/FakeClock.h"
#include "support/FakeWavePlayer.h"
#include "support/StartedApp.h"
#include "support/TestApp.h"

using namespace std::chrono_literals;

namespace {

// The words a player was asked to play: "open <work>/Call.wav" reads "Call".
QStringList wordsOpened(const FakeWavePlayer& player) {
    QStringList words;
    for (const QString& call : player.calls) {
        if (!call.startsWith("open ")) continue;
        // The last path section drops the folder and chopped(4) the extension, so "open
        // /w/NavEn.wav" becomes "NavEn.wav" and then "NavEn".
        words << call.section(u'/', -1).chopped(4);
    }
    return words;
}

// A prompt player over a fake player and clock.
struct Prompts {
    // The fakes are declared before the player that works on them, so they are built first and
    // destroyed last.
    FakeWavePlayer player;
    FakeClock clock;
    PromptPlayer prompts{player, clock};
};

}  // namespace

// Covers the two ways a new word meets a playing one: by default it interrupts, but after
// hearOut() it has to wait.
TEST(PromptPlayer, ANewWordCutsOffTheOnePlayingUnlessThatOneIsHeardOut) {
    Prompts p;
    p.prompts.speak("/w/Call.wav");
    p.prompts.speak("/w/Country.wav");
    EXPECT_EQ(p.player.played, (QStringList{"/w/Call.wav", "/w/Country.wav"}));

    // The mark falls on Country, the word now playing, so Power and RstSnt cannot interrupt it.
    // There is one waiting place for unmarked words, and RstSnt overwrites Power in it.
    p.prompts.hearOut();
    p.prompts.speak("/w/Power.wav");
    p.prompts.speak("/w/RstSnt.wav");
    EXPECT_EQ(p.player.played.size(), 2) << "both wait for the word heard out";
    EXPECT_EQ(p.prompts.waitingWord(), "/w/RstSnt.wav") << "only the latest waits";
    // Ending Country starts the waiting word within this same call, so no event loop turn is
    // needed before the check.
    p.player.finish();
    EXPECT_EQ(p.player.played.last(), "/w/RstSnt.wav");
    // The mark belonged to Country and does not pass on to RstSnt, which a later word may
    // interrupt again.
    EXPECT_FALSE(p.prompts.isHearingOut());
}

TEST(PromptPlayer, AWordThatCannotBePlayedIsNotWaitedFor) {
    Prompts p;
    p.player.openFailure = "missing";
    p.prompts.speak("/w/NavEn.wav");
    // Nothing is playing after the failed open, so there is no word to mark. If the mark stuck,
    // Call below would wait for an end that never comes.
    p.prompts.hearOut();
    EXPECT_FALSE(p.prompts.isHearingOut());
    p.player.openFailure.clear();
    p.prompts.speak("/w/Call.wav");
    EXPECT_EQ(p.player.played, QStringList{"/w/Call.wav"});
}

// finish() is never called here, so only the time limit can release the waiting word.
TEST(PromptPlayer, APlayerThatNeverReportsTheEndHoldsTheNextWordOnlySoLong) {
    Prompts p;
    p.prompts.speak("/w/Dupe.wav");
    p.prompts.hearOut();
    p.prompts.speak("/w/Call.wav");
    // Counting the mode queries from here shows that the watch is running. Three more looks must
    // pass without Call starting, because the fake clock has not moved yet.
    const int looked = p.player.modeQueries;
    ASSERT_TRUE(waitUntil([&] { return p.player.modeQueries >= looked + 3; })) << "the watch looks on";
    EXPECT_EQ(p.player.played, QStringList{"/w/Dupe.wav"});
    // The limit is measured on the fake clock, and moving it by exactly kHearOutLimit must be
    // enough. The release comes at a later look, hence the wait that follows.
    p.clock.advance(PromptPlayer::kHearOutLimit);
    EXPECT_TRUE(waitUntil([&] { return p.player.played.size() == 2; }));
    EXPECT_EQ(p.player.played.last(), "/w/Call.wav");
}

TEST(PromptPlayer, AWordAskedToBeHeardOutWhileWaitingIsHeardOutWhenItPlays) {
    Prompts p;
    p.prompts.speak("/w/NavEn.wav");
    p.prompts.hearOut();
    p.prompts.speak("/w/Dupe.wav");
    // With NavEn still playing and Dupe waiting, the mark goes to Dupe, the word asked for last.
    p.prompts.hearOut();
    // Call lines up behind Dupe instead of replacing it, unlike the unmarked waiting word that a
    // newer one overwrites. The order is therefore NavEn, Dupe, Call.
    p.prompts.speak("/w/Call.wav");
    p.player.finish();
    EXPECT_EQ(p.player.played.last(), "/w/Dupe.wav");
    EXPECT_TRUE(p.prompts.isHearingOut());
    p.player.finish();
    EXPECT_EQ(p.player.played.last(), "/w/Call.wav");
}

TEST(VoicePromptsWindow, LoadingSpeaksTheModeAndEachOptionSpeaksItself) {
    struct Case {
        VoiceNavigation stored;
        const char* checked;  // nullptr: none
        QStringList spokenAtLoad;
    };
    // The value 5 is outside the three modes: it must load without a word and with no option
    // checked, rather than fall back to one of them.
    for (const Case& c : {
             Case{VoiceNavigation::Off, "Option1", {"NavDis"}},
             Case{VoiceNavigation::CallOnly, "Option2", {"NavEn", "Call"}},
             Case{VoiceNavigation::AllDataFields, "Option3", {"NavEn"}},
             Case{VoiceNavigation(5), nullptr, {}},
         }) {
        TestApp t;
        t.app->prefs.NavMode = c.stored;
        VoicePromptsWindow& w = t.app->reach<VoicePromptsWindow>();
        // Under CallOnly the word Call is held behind NavEn, so the first word has to end before
        // both show up in the log.
        t.promptPlayer.finish();
        EXPECT_EQ(wordsOpened(t.promptPlayer), c.spokenAtLoad) << int(c.stored);
        for (const char* option : {"Option1", "Option2", "Option3"})
            EXPECT_EQ(w.findChild<QRadioButton*>(option)->isChecked(),
                      c.checked && QLatin1String(option) == c.checked)
                << int(c.stored) << " " << option;
        EXPECT_EQ(w.workFolderNote->text(),
                  "Put the audio wave files in this program's working directory: " + t.app->folders.WorkDir);
    }

    TestApp t;
    VoicePromptsWindow& w = t.app->reach<VoicePromptsWindow>();
    t.promptPlayer.finish();
    // Drops the words spoken by loading, so the lists below hold only what the clicks caused.
    t.promptPlayer.calls.clear();
    w.callOnlyOption->click();
    EXPECT_EQ(wordsOpened(t.promptPlayer), QStringList{"NavEn"}) << "Call waits for the end of NavEn";
    t.promptPlayer.finish();
    EXPECT_EQ(wordsOpened(t.promptPlayer), (QStringList{"NavEn", "Call"}));
    w.allFieldsOption->click();
    // No finish() comes between these two clicks, yet NavDis is opened: the NavEn of this option
    // is not held to its end.
    w.offOption->click();
    EXPECT_EQ(wordsOpened(t.promptPlayer).mid(2), (QStringList{"NavEn", "NavDis"}));
    EXPECT_EQ(t.app->prefs.NavMode, VoiceNavigation::Off) << "choosing only speaks; Done stores";
}

// Speaking a word before the window was ever reached must announce the mode first. Off lets
// Country interrupt NavDis at once, while CallOnly holds it until NavEn ends. Call is not among
// the words expected here, although loading the window by itself speaks it.
TEST(VoicePrompts, TheFirstUseSpeaksTheModeFirstAndTheWindowThenSpeaksNothing) {
    struct Case {
        VoiceNavigation mode;
        QStringList spokenAtOnce;
        QStringList spokenAfterTheFirstWord;
    };
    for (const Case& c : {
             Case{VoiceNavigation::Off, {"NavDis", "Country"}, {"NavDis", "Country"}},
             Case{VoiceNavigation::CallOnly, {"NavEn"}, {"NavEn", "Country"}},
         }) {
        TestApp t;
        t.app->prefs.NavMode = c.mode;
        QString word = "Country";
        t.app->devices().prompts().BlindKeyPhone(word);
        EXPECT_EQ(wordsOpened(t.promptPlayer), c.spokenAtOnce) << int(c.mode);
        t.promptPlayer.finish();
        EXPECT_EQ(wordsOpened(t.promptPlayer), c.spokenAfterTheFirstWord) << int(c.mode);
        // Reaching the window now must not announce the mode a second time.
        t.app->reach<VoicePromptsWindow>();
        EXPECT_EQ(wordsOpened(t.promptPlayer), c.spokenAfterTheFirstWord) << int(c.mode) << ": spoken once";
    }
}

TEST(VoicePromptsWindow, DoneStoresTheModeChosenAndSavesThePreferences) {
    struct Case {
        VoiceNavigation stored;
        // A pointer to member lets the table name a button before any window exists; it is applied
        // to the window with .* below.
        QRadioButton* VoicePromptsWindow::*chosen;  // nullptr: none
        VoiceNavigation saved;
    };
    for (const Case& c :
         {Case{VoiceNavigation::Off, &VoicePromptsWindow::allFieldsOption, VoiceNavigation::AllDataFields},
          Case{VoiceNavigation::AllDataFields, &VoicePromptsWindow::callOnlyOption,
               VoiceNavigation::CallOnly},
          Case{VoiceNavigation(5), nullptr, VoiceNavigation::Off}}) {
        TestApp t;
        t.app->prefs.NavMode = c.stored;
        VoicePromptsWindow& w = t.app->reach<VoicePromptsWindow>();
        w.show();
        if (c.chosen) (w.*c.chosen)->click();
        w.doneButton->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(t.app->prefs.NavMode, c.saved);
        // Reading the file back proves that Done wrote to disk and did not only change the
        // preferences in memory. The row with stored value 5 and no choice must come back as Off.
        StationPreferences written;
        ASSERT_TRUE(readStationPreferences(t.work(kStationPreferencesFile), written));
        EXPECT_EQ(written.NavMode, c.saved);
        EXPECT_TRUE(t.prompter.shown.empty());
    }
}

namespace {

// The whole program with its main window active, the voice navigation window loaded and quiet.
struct GuidedStation {
    StartedApp s;
    MainWindow* form = nullptr;
    FakeWavePlayer& player = s.t.promptPlayer;

    // The mode is set before the windows load, and the form must be active or focus changes would
    // not reach its fields.
    explicit GuidedStation(VoiceNavigation mode) {
        s.start();
        s.app.prefs.NavMode = mode;
        form = s.app.loaded<MainWindow>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        entry().callSign->setFocus();
        s.app.reach<VoicePromptsWindow>();
        // Two ends are needed under CallOnly: the first finishes NavEn and starts Call, the second
        // finishes Call. A word left playing or waiting would leak into the test's own list.
        player.finish();
        player.finish();
        player.calls.clear();
    }
    EntryLine& entry() const { return form->entryLine(); }
};

}  // namespace

TEST(VoicePromptsFromTheMainWindow, EachFieldSpeaksItsNameByTheNavigationMode) {
    struct Case {
        VoiceNavigation mode;
        QStringList spoken;
    };
    for (const Case& c : {
             Case{VoiceNavigation::Off, {}},
             Case{VoiceNavigation::CallOnly, {"Call"}},
             Case{VoiceNavigation::AllDataFields, {"RstRcvd", "Power", "RstSnt", "Country", "Call"}},
         }) {
        GuidedStation st(c.mode);
        EntryLine& e = st.entry();
        // callSign comes last because the constructor already put the focus there, and setting
        // focus on the focused widget raises no event.
        for (QLineEdit* field : {e.reportReceived, e.power, e.reportSent, e.country, e.callSign}) {
            field->setFocus();
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        EXPECT_EQ(wordsOpened(st.player), c.spoken) << int(c.mode);
    }
}

TEST(VoicePromptsFromTheMainWindow, ADupeIsSpokenInEveryModeAndHeardOutWhenGuiding) {
    struct Case {
        VoiceNavigation mode;
        QStringList spokenAtTheDupe;
        QStringList spokenAfterIt;
    };
    for (const Case& c : {
             Case{VoiceNavigation::Off, {"Dupe"}, {"Dupe"}},
             Case{VoiceNavigation::CallOnly, {"Dupe"}, {"Dupe", "Call"}},
         }) {
        GuidedStation st(c.mode);
        st.s.logOtherStation({LogFixture::row("DL1ABC", "Germany", "20", "2012/02/18", "14:22:05")});
        // The call is typed in lower case and must still match the logged DL1ABC. The closing
        // space ends the entry and brings on the dupe check.
        QTest::keyClicks(st.entry().callSign, "dl1abc ");
        EXPECT_EQ(st.s.app.entry.DupeFound, true);
        EXPECT_EQ(wordsOpened(st.player), c.spokenAtTheDupe) << int(c.mode);
        EXPECT_EQ(QApplication::focusWidget(), st.entry().callSign) << "the window went on meanwhile";
        // Under CallOnly the return of focus to the call sign asked for Call while Dupe was
        // playing, so it starts only now. With Off nothing was waiting.
        st.player.finish();
        EXPECT_EQ(wordsOpened(st.player), c.spokenAfterIt) << int(c.mode);
    }
}
