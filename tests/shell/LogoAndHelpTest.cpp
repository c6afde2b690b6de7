#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ClickLabel.h"
#include "platform/TextFiles.h"
#include "shell/Form5.h"
#include "shell/frmRavlinLogo.h"
#include "support/TestApp.h"

TEST(Logo, ShowsTheStoredPicturesOnTheirTimes) {
    TestApp t;
    frmRavlinLogo& logo = t.app->reach<frmRavlinLogo>();
    EXPECT_TRUE(logo.Timer1.isActive());
    EXPECT_EQ(logo.Timer1.interval(), 1900);
    EXPECT_TRUE(logo.Timer2.isActive());
    EXPECT_EQ(logo.Timer2.interval(), 1100);
    EXPECT_FALSE(logo.Image2->isVisibleTo(&logo));
    logo.Timer2_Timer();
    EXPECT_TRUE(logo.Image2->isVisibleTo(&logo));
    logo.Timer1_Timer();
    EXPECT_EQ(t.app->loaded<frmRavlinLogo>(), nullptr);
}

TEST(Logo, TheStationsOwnPictureShowsAloneAndLonger) {
    struct Case {
        const char* name;
        bool readable;
        int timer1;
        bool timer2;
    };
    for (Case c : {Case{"a picture", true, 2700, false}, Case{"not a picture", false, 1900, true}}) {
        TestApp t;
        // The logo looks in the shared folder under the user's documents folder.
        QDir(t.root.path()).mkpath("home/Documents/Ravlin Software/Shared");
        const QString splash = t.root.filePath("home/Documents/Ravlin Software/Shared/splash.jpg");
        if (c.readable) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(splash, "JPG"));
        } else {
            TextFiles::writeBytes(splash, "not a jpeg");
        }
        frmRavlinLogo& logo = t.app->reach<frmRavlinLogo>();
        EXPECT_EQ(logo.Timer1.interval(), c.timer1) << c.name;
        EXPECT_TRUE(logo.Timer1.isActive()) << c.name;
        EXPECT_EQ(logo.Timer2.isActive(), c.timer2) << c.name;
        if (c.readable) {
            EXPECT_EQ(logo.Image1->pixmap().size(), QSize(40, 30));
        }
    }
}

TEST(Logo, AClickOnThePictureClosesIt) {
    TestApp t;
    frmRavlinLogo& logo = t.app->reach<frmRavlinLogo>();
    Q_EMIT logo.Image1->clicked();
    EXPECT_EQ(t.app->loaded<frmRavlinLogo>(), nullptr);
}

TEST(HelpPage, ShowsTheHelpFileAsItIsAtEachOpening) {
    TestApp t;
    const QString help = t.work("rdTarnelNet.txt");
    TextFiles::writeBytes(help, "First line\r\nSecond line\r\n");
    Form5& page = t.app->reach<Form5>();
    EXPECT_EQ(page.windowTitle(), "Help Page");
    EXPECT_EQ(page.Text1->toPlainText(), "First line\nSecond line\n");
    page.Command1->click();
    EXPECT_FALSE(page.isVisible());
    t.app->unload<Form5>();

    TextFiles::writeBytes(help, "Changed\r\n");
    EXPECT_EQ(t.app->reach<Form5>().Text1->toPlainText(), "Changed\n");
}

TEST(HelpPage, OpensEmptyWithoutTheFile) {
    TestApp t;
    EXPECT_EQ(t.app->reach<Form5>().Text1->toPlainText(), "");
    EXPECT_TRUE(t.prompter.shown.empty());
}
