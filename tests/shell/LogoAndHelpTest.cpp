/*
 * Checks the start-up logo and the help page, both reached through the app, against files laid out
 * under a temporary root. The logo cases look at its two timers and call their handlers directly,
 * so hardly any real time passes; one case lets a close time run out while a message is open. The
 * help cases write the text file before the page is built, because its text is loaded then.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/ClickLabel.h"
#include "platform/TextFiles.h"
#include "shell/HelpPage.h"
#include "shell/LogoWindow.h"
#include "support/EventWait.h"
#include "support/TestApp.h"

TEST(Logo, ShowsTheStoredPicturesOnTheirTimes) {
    TestApp t;
    LogoWindow& logo = t.app->reach<LogoWindow>();
    EXPECT_TRUE(logo.closeTimer.isActive());
    EXPECT_EQ(logo.closeTimer.interval(), 1900);
    EXPECT_TRUE(logo.signatureTimer.isActive());
    // Shorter than the 1900 of the close timer, so the signature appears while the logo is still
    // up.
    EXPECT_EQ(logo.signatureTimer.interval(), 1100);
    // isVisibleTo asks whether the signature would show if the logo did, so the answer holds even
    // when the logo itself is not on screen.
    EXPECT_FALSE(logo.signature->isVisibleTo(&logo));
    logo.showSignature();
    EXPECT_TRUE(logo.signature->isVisibleTo(&logo));
    logo.closeLogo();
    EXPECT_EQ(t.app->loaded<LogoWindow>(), nullptr);
}

TEST(Logo, TheStationsOwnPictureShowsAloneAndLonger) {
    struct Case {
        const char* name;
        bool readable;
        int timer1;
        bool timer2;
    };
    // A picture that loads stays 2700 ms and starts no signature timer. A file that exists but
    // cannot be decoded counts as absent, and the usual 1900 ms and signature apply.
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
        LogoWindow& logo = t.app->reach<LogoWindow>();
        EXPECT_EQ(logo.closeTimer.interval(), c.timer1) << c.name;
        EXPECT_TRUE(logo.closeTimer.isActive()) << c.name;
        EXPECT_EQ(logo.signatureTimer.isActive(), c.timer2) << c.name;
        if (c.readable) {
            // The size of the saved image shows that the station's picture is the one displayed,
            // and that its pixmap is not rescaled.
            EXPECT_EQ(logo.picture->pixmap().size(), QSize(40, 30));
        }
    }
}

TEST(Logo, AClickOnThePictureClosesIt) {
    TestApp t;
    LogoWindow& logo = t.app->reach<LogoWindow>();
    // Becomes null by itself when the window is deleted, so the test can tell a closed window from
    // a deleted one.
    const QPointer<LogoWindow> closed = &logo;
    Q_EMIT logo.picture->clicked();
    EXPECT_EQ(t.app->loaded<LogoWindow>(), nullptr);
    // Until it is deleted, the window keeps no time that would close it once more.
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->closeTimer.isActive());
    EXPECT_FALSE(closed->signatureTimer.isActive());
}

TEST(Logo, StaysWhileAMessageOfItsLoadIsOpenPastItsTime) {
    TestApp t;
    // A plain file where the documents folder should be: the maker folder cannot be made under it.
    ASSERT_TRUE(QDir(t.root.filePath("home")).removeRecursively());
    QDir(t.root.path()).mkpath("home");
    ASSERT_TRUE(TextFiles::writeBytes(t.root.filePath("home/Documents"), "not a folder"));
    QPointer<LogoWindow> logo;
    t.prompter.onShow = [&](const ScriptedPrompter::Shown&) {
        // Later messages are let through untouched; just the first one shown while the logo is
        // loaded is held open.
        if (logo) return;
        logo = t.app->loaded<LogoWindow>();
        // The operator reads the first message longer than the logo would show: a close time already
        // running runs out while it is open.
        if (logo && logo->closeTimer.isActive()) {
            // Serves as the connection's context: when it goes out of scope the connection ends,
            // so a later timeout cannot write to the dead ranOut.
            QObject watch;
            bool ranOut = false;
            QObject::connect(&logo->closeTimer, &QTimer::timeout, &watch, [&] { ranOut = true; });
            // An interval of 0 fires as soon as events are processed, in place of a wait for the
            // full time. The wait below also ends if the logo gets deleted.
            logo->closeTimer.start(0);
            EXPECT_TRUE(waitUntil([&] { return ranOut || logo.isNull(); }));
        }
    };
    bool shownWhole = false;
    // Stands in for the operator once the modal display begins: it notes whether the logo still
    // exists, then closes it so that the display can end.
    t.app->modalDriver = [&](QDialog&) {
        shownWhole = !logo.isNull();
        if (logo) logo->closeLogo();
    };
    t.app->showModalOnce<LogoWindow>();
    EXPECT_TRUE(t.prompter.titles().contains("Unable to create directory."));
    EXPECT_TRUE(shownWhole) << "the logo window was gone before its modal display began";
}

TEST(HelpPage, ShowsTheHelpFileAsItIsAtEachOpening) {
    TestApp t;
    const QString help = t.work("rdTarnelNet.txt");
    TextFiles::writeBytes(help, "First line\r\nSecond line\r\n");
    HelpPage& page = t.app->reach<HelpPage>();
    EXPECT_EQ(page.windowTitle(), "Help Page");
    EXPECT_EQ(page.pageText->toPlainText(), "First line\nSecond line\n");
    page.closeButton->click();
    EXPECT_FALSE(page.isVisible());
    // The close button only hides the page. Unloading it makes the next reach build a new one,
    // which reads the changed file.
    t.app->unload<HelpPage>();

    TextFiles::writeBytes(help, "Changed\r\n");
    EXPECT_EQ(t.app->reach<HelpPage>().pageText->toPlainText(), "Changed\n");
}

TEST(HelpPage, OpensEmptyWithoutTheFile) {
    TestApp t;
    EXPECT_EQ(t.app->reach<HelpPage>().pageText->toPlainText(), "");
    // A missing help file is no error to the operator: the page stays empty and no message
    // appears.
    EXPECT_TRUE(t.prompter.shown.empty());
}
