/*
 * Shows a frameless start window whose two pictures are painted in code, the second appearing over
 * the first after a delay. The constructor starts both timers, and Form_Load may then replace the
 * first picture with one from the shared folder, which also restarts the closing timer and cancels
 * the second picture. The closing timer and a click on the picture both end in the same unload.
 */
#include "shell/frmRavlinLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "app/App.h"
#include "logging/UserFolders.h"
#include "platform/ClickLabel.h"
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
    // A new QPixmap has undefined contents, so the gradient must cover its whole area before the
    // text is drawn.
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
    // Filling with zero alpha lets the title picture show around the letters. It has to happen
    // before the painter opens, since a pixmap must not be filled while it is being painted on.
    picture.fill(QColor(0, 0, 0, 0));
    QPainter p(&picture);
    p.setPen(QColor(255, 220, 120));
    p.setFont(QFont(QStringLiteral("Arial"), 22, QFont::Bold));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Ravlin Software"));
    return picture;
}

}  // namespace

frmRavlinLogo::frmRavlinLogo(App& app)
    : QDialog(nullptr, Qt::FramelessWindowHint), app_(app), layout_(*this, 14355, 7920) {
    setObjectName(QStringLiteral("frmRavlinLogo"));
    Image1 = new ClickLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(mainPicture());
    // The picture is larger than the 14355 by 7920 form and overlaps all four edges: it runs from
    // -480 to 14580 across and from -240 to 8265 down, so no border shows.
    layout_.place(Image1, ControlKind::Image, -480, -240, 15060, 8505);

    // Created after Image1 and therefore stacked above it.
    Image2 = new ClickLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setPixmap(secondPicture());
    Image2->hide();
    layout_.place(Image2, ControlKind::Image, 9000, 6120, 4740, 1275);
    layout_.apply();

    // With 1100 ms for Timer2 and 1900 ms here, the second picture is visible for about 0.8 s
    // before the window closes.
    Timer1.setInterval(1900);
    Timer2.setInterval(1100);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(Image1, &ClickLabel::clicked, this, [this] { Image1_Click(); });
    Timer1.start();
    Timer2.start();
}

void frmRavlinLogo::Form_Load() {
    ScreenScaling::CentreAboveMiddle(layout_.form(), layout_.screen());
    layout_.apply();

    const QString maker = UserFolders::FindUserFolder(
        QStringLiteral("/Ravlin Software"), QStringLiteral("/Shared"), app_.environment(), app_.prompter());
    const QString splash =
        UserFolders::asFound(maker + QStringLiteral("/Shared")) + QStringLiteral("/splash.jpg");
    if (!TextFiles::fileExists(splash)) return;
    QPixmap own;
    if (!own.load(splash)) return;  // an unreadable picture leaves the stored ones and their times
    Image1->setPixmap(own);
    // Restarting counts the full 2.7 s from this point instead of from the constructor.
    Timer1.stop();
    Timer1.setInterval(2700);
    Timer1.start();
    // Keeps the stored second picture from appearing over the station's own.
    Timer2.stop();
}

void frmRavlinLogo::Image1_Click() {
    app_.unload<frmRavlinLogo>();
}
void frmRavlinLogo::Timer1_Timer() {
    app_.unload<frmRavlinLogo>();
}
void frmRavlinLogo::Timer2_Timer() {
    Image2->setVisible(true);
}
