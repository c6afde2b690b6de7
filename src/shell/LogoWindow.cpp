#include "shell/LogoWindow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "app/App.h"
#include "logging/UserFolders.h"
#include "platform/ClickLabel.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"
#include "platform/TextFiles.h"

namespace {

// The two pictures stored with the window: a title picture and a smaller signature below it.
QPixmap mainPicture() {
    QPixmap picture(1000, 563);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 563);
    sky.setColorAt(0, QColor(10, 30, 90));
    sky.setColorAt(1, QColor(0, 120, 140));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 44, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 150, 1000, 120), Qt::AlignCenter, QStringLiteral("Tarnel Network Log"));
    p.setFont(QFont(QStringLiteral("Arial"), 20));
    p.drawText(QRect(0, 280, 1000, 60), Qt::AlignCenter, QStringLiteral("ARRL International DX Contest"));
    return picture;
}

QPixmap secondPicture() {
    QPixmap picture(316, 85);
    picture.fill(QColor(0, 0, 0, 0));
    QPainter p(&picture);
    p.setPen(QColor(255, 220, 120));
    p.setFont(QFont(QStringLiteral("Arial"), 22, QFont::Bold));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Ravlin Software"));
    return picture;
}

}  // namespace

LogoWindow::LogoWindow(App& app)
    : QDialog(nullptr, Qt::FramelessWindowHint), app_(app), layout_(*this, 14355, 7920) {
    setObjectName(QStringLiteral("frmRavlinLogo"));
    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {picture, "Image1", Image, -480, -240, 15060, 8505},
                      {signature, "Image2", Image, 9000, 6120, 4740, 1275},
                  });
    picture->setScaledContents(true);
    picture->setPixmap(mainPicture());
    signature->setScaledContents(true);
    signature->setPixmap(secondPicture());
    signature->hide();
    layout_.apply();

    closeTimer.setObjectName(QStringLiteral("Timer1"));
    signatureTimer.setObjectName(QStringLiteral("Timer2"));
    closeTimer.setInterval(1900);
    signatureTimer.setInterval(1100);
    connect(&closeTimer, &QTimer::timeout, this, [this] { closeLogo(); });
    connect(&signatureTimer, &QTimer::timeout, this, [this] { showSignature(); });
    connect(picture, &ClickLabel::clicked, this, [this] { closeLogo(); });
}

void LogoWindow::Form_Load() {
    ScreenScaling::CentreAboveMiddle(layout_.form(), layout_.screen());
    layout_.apply();

    // Without a user folder there is no shared folder to look in; the start-up says why.
    const QString maker =
        app_.environment().userProfile.isEmpty()
            ? QString()
            : UserFolders::FindUserFolder(QStringLiteral("/Ravlin Software"), QStringLiteral("/Shared"),
                                          app_.environment(), app_.prompter());
    const QString splash =
        UserFolders::asFound(maker + QStringLiteral("/Shared")) + QStringLiteral("/splash.jpg");
    QPixmap own;
    // An unreadable picture leaves the stored ones and their times.
    const bool ownPicture = !maker.isEmpty() && TextFiles::fileExists(splash) && own.load(splash);
    if (ownPicture) {
        picture->setPixmap(own);
        closeTimer.setInterval(2700);
    }
    // The times run from here: a message of the folder search above may stay open for as long as the
    // operator likes, and the window must outlive it.
    closeTimer.start();
    if (!ownPicture) signatureTimer.start();
}

void LogoWindow::Form_Unload() {
    closeTimer.stop();
    signatureTimer.stop();
}

void LogoWindow::closeLogo() {
    app_.unload<LogoWindow>();
}

void LogoWindow::showSignature() {
    signature->setVisible(true);
}
