#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "logging/StationPreferences.h"
#include "platform/ClickLabel.h"
#include "platform/LineWidget.h"
#include "shell/MainWindow.h"
#include "spots/MapSpotLabel.h"
#include "support/RealisticContest.h"
#include "support/StartedApp.h"

// The main window as it is laid out on the screen the tests run on. The build runs these tests on the
// screen of the offscreen platform and again on screens of 1280 x 960 and 1920 x 1080.

namespace {

const int kFormSizes[] = {100, 75, 30};

// The program started at a form size, its main window shown and active, in the font main() gives it.
struct LaidOutWindow {
    QFont font = QApplication::font();
    StartedApp s;
    MainWindow* form = nullptr;

    explicit LaidOutWindow(int formSize) {
        QApplication::setFont(QFont(QStringLiteral("Arial")));
        const QString prefsFile = s.work + "/" + kStationPreferencesFile;
        StationPreferences prefs;
        EXPECT_TRUE(readStationPreferences(prefsFile, prefs));
        prefs.FormSizePercent = quint8(formSize);
        EXPECT_TRUE(writeStationPreferences(prefsFile, prefs));
        s.start();
        form = s.app.loaded<MainWindow>();
        EXPECT_NE(form, nullptr);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    }
    ~LaidOutWindow() { QApplication::setFont(font); }

    QWidget* client() { return form->centralWidget(); }
    QRect placeOf(const QWidget* control) {
        return QRect(control->mapTo(client(), QPoint(0, 0)), control->size());
    }
};

std::string where(int formSize) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2 at %3 %")
        .arg(screen.width())
        .arg(screen.height())
        .arg(formSize)
        .toStdString();
}

}  // namespace

TEST(MainWindowLayout, AFullRowOfTheContactListFitsItsColumnsWithCallTimeBandAndTransmitterInView) {
    // The widest row the list is made for: the last of a full log, the longest call the entry line takes,
    // a six-character power, the lowest band, the longest country of the country file, a two-digit
    // transmitter number.
    const CountryTable& countries = RealisticContest::get().countries;
    QString longestCountry;
    for (int i = 1; i <= countries.CountryCount(); ++i) {
        if (countries.row(i).Country.size() > longestCountry.size())
            longestCountry = countries.row(i).Country;
    }
    const QStringList fullRow = {QString::number(LogArrays::kCapacity),
                                 "KH6/WB2XYZ/MM",
                                 "599",
                                 "1500KW",
                                 "599",
                                 "12/31  23:59",
                                 "160",
                                 longestCountry,
                                 "99"};
    enum { Call = 1, DateTime = 5, Band = 6, Transmitter = 8 };

    for (int formSize : kFormSizes) {
        LaidOutWindow w(formSize);
        ASSERT_EQ(fullRow[1].size(), w.form->entryLine().callSign->maxLength());
        ASSERT_EQ(fullRow[3].size(), w.form->entryLine().power->maxLength());
        const QTreeWidget* list = w.form->contactList().contacts;
        ASSERT_EQ(list->columnCount(), fullRow.size());
        // The view keeps this much room on either side of a cell's text, and elides what does not fit.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QFontMetricsF metrics(list->font(), list);
        for (int c = 0; c < fullRow.size(); ++c) {
            EXPECT_LE(metrics.horizontalAdvance(fullRow[c]) + 2 * margin, list->header()->sectionSize(c))
                << where(formSize) << ": " << fullRow[c].toStdString() << " in a font of "
                << list->font().pointSizeF() << " pt";
        }
        // In view with the vertical scroll bar a long list has.
        const int room = list->viewport()->width() -
                         (list->verticalScrollBar()->isVisible()
                              ? 0
                              : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
        for (int c : {Call, DateTime, Band, Transmitter}) {
            EXPECT_LE(list->header()->sectionViewportPosition(c) + list->header()->sectionSize(c), room)
                << where(formSize) << ": " << list->headerItem()->text(c).toStdString();
        }
    }
}

TEST(MainWindowLayout, TheSpotAreaLiesInTheWindowUnderTheLogWithWholeRowsOfTheSpotList) {
    for (int formSize : kFormSizes) {
        LaidOutWindow w(formSize);
        SpotArea& area = w.form->spotArea();
        std::vector<const QWidget*> areaControls = {area.spotList, area.bandMap, area.axisLine};
        areaControls.insert(areaControls.end(), area.spotLabels.begin(), area.spotLabels.end());
        areaControls.insert(areaControls.end(), area.scaleLabels.begin(), area.scaleLabels.end());
        std::vector<const QWidget*> others;
        for (const QWidget* c : w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (std::find(areaControls.begin(), areaControls.end(), c) == areaControls.end())
                others.push_back(c);
        }
        // Inside the window, clear of every other control, shown or hidden.
        auto expectInPlace = [&](const QWidget* c, const char* view) {
            const QRect place = w.placeOf(c);
            EXPECT_TRUE(w.client()->rect().contains(place))
                << where(formSize) << " " << view << ": " << c->objectName().toStdString() << " at "
                << place.y() << ".." << place.bottom() << " of " << w.client()->height();
            for (const QWidget* other : others) {
                EXPECT_FALSE(place.intersects(w.placeOf(other)))
                    << where(formSize) << " " << view << ": " << c->objectName().toStdString() << " over "
                    << other->objectName().toStdString();
            }
        };

        area.PacketResize(true, SpotSource::Telnet);
        for (int i = 0; i < 12; ++i)
            area.BandMapSpots(QStringLiteral("DL%1ABC").arg(i), QStringLiteral("%1.0").arg(14010 + 5 * i),
                              QStringLiteral("de K1ABC:  spot"));
        // Once the list has laid its spots out: a vertical scroll bar, as they are more than it shows, and
        // a horizontal one where the columns are wider than what that leaves.
        const QTreeWidget* list = area.spotList;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return list->verticalScrollBar()->isVisible() &&
                   (list->horizontalScrollBar()->isVisible() ||
                    list->header()->length() <= list->viewport()->width());
        })) << where(formSize);
        expectInPlace(area.spotList, "list");
        const int row = list->visualItemRect(list->topLevelItem(0)).height();
        const int shown = list->viewport()->height();
        EXPECT_EQ(shown % row, 0) << where(formSize) << ": rows of " << row << " in " << shown;
        EXPECT_GE(shown / row, 2) << where(formSize);

        area.PacketResize(false, SpotSource::Telnet);
        for (const QWidget* c : areaControls) {
            if (c->isVisible() && c != area.spotList) expectInPlace(c, "map");
        }
        EXPECT_TRUE(area.spotLabels[SpotTable::kNewestSlot]->isVisible()) << where(formSize);
    }
}
