/*
 * Checks when CheckUTCOffset asks about the UTC offset, what it puts in the question and what it
 * saves afterwards. A test sets the fake clock's zone and the preference, queues the operator's
 * answer if one is expected, and only then builds the window and runs the check. The outcome is
 * read from the prompter's record, the live preferences and the preferences file.
 */
#include <gtest/gtest.h>

#include "shell/MainWindow.h"
#include "support/TestApp.h"

TEST(UtcOffsetCheck, OffersTheComputersOffsetWhenTheSettingDiffers) {
    struct Case {
        const char* name;
        // Counted east of UTC, while the setting counts hours west as positive: -5 * 3600 here
        // matches a setting of 5, and 5 * 3600 + 1800 matches -5.5.
        int zoneSecondsEast;
        float setting;
        std::optional<QString> answer;  // nothing: no question expected
        float stored;
        const char* recommended;
    };
    const std::vector<Case> cases = {
        {"matching setting", -5 * 3600, 5, std::nullopt, 5, ""},
        {"accepted", -5 * 3600, 4, QString("5"), 5, "5"},
        {"cancelled", -5 * 3600, 4, QString(""), 4, "5"},
        {"not a number", -5 * 3600, 4, QString("five"), 4, "5"},
        {"half-hour zone east of UTC", 5 * 3600 + 1800, 0, QString("-5.5"), -5.5f, "-5.5"},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.clock.setZone(c.zoneSecondsEast);
        t.app->prefs.UtcOffsetHours = c.setting;
        if (c.answer) t.prompter.inputs.push_back(*c.answer);
        MainWindow form(*t.app);
        form.CheckUTCOffset();

        EXPECT_EQ(t.app->prefs.UtcOffsetHours, c.stored) << c.name;
        if (!c.answer) {
            EXPECT_TRUE(t.prompter.shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(t.prompter.titles(), QStringList{"Update the Local Time / UTC Offset?"}) << c.name;
        EXPECT_TRUE(
            t.prompter.texts()[0].contains(QString("Recommended Offset Setting: ") + c.recommended + "\r\n"))
            << c.name;
        // A cancelled or non-numeric answer leaves the setting as it was, and then there must be
        // no preferences file to read back.
        StationPreferences saved;
        const bool written = bool(readStationPreferences(t.work("TarnelPrf.txt"), saved));
        EXPECT_EQ(written, c.stored != c.setting) << c.name << ": saved only when changed";
    }
}

TEST(UtcOffsetCheck, ThePromptShowsBothClocks) {
    TestApp t;  // local 21:30:10 on 18 February 2012, five hours behind UTC
    // 0 differs from the five hours of the zone, so the question appears; 21:30 local plus five
    // hours is 02:30 UTC.
    t.app->prefs.UtcOffsetHours = 0;
    MainWindow form(*t.app);
    form.CheckUTCOffset();
    ASSERT_EQ(t.prompter.texts().size(), 1);
    const QString prompt = t.prompter.texts()[0];
    EXPECT_TRUE(prompt.startsWith(
        "Would you like to adjust the UTC offset in this program for your local time setting?"
        "\r\n\r\nCurrent System Time: 02:30\r\n\r\nCurrent Local Time: 21:30\r\n\r\n"))
        << prompt.toStdString();
    EXPECT_TRUE(
        prompt.endsWith("Current Offset Setting: 0\r\n\r\nPlease click OK to accept the recommended change "
                        "or Cancel to keep the current setting."));
}
