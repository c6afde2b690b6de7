// The contact list.
#include <QPushButton>
#include <QTreeWidget>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/LogMoment.h"

namespace {

// "mm/dd  hh:nn"; a date or time that does not read as one is shown as stored.
QString dateTimeColumn(const LogRow& row) {
    const auto date = parseLogDate(row.flddate);
    const auto time = parseLogTime(row.fldtime);
    return (date ? date->toString(QStringLiteral("MM/dd")) : row.flddate) + QStringLiteral("  ") +
           (time ? time->toString(QStringLiteral("HH:mm")) : row.fldtime);
}

}  // namespace

void Form1::FillRecentList() {
    const LogArrays& log = app_.log;
    const QString& band = app_.prefs.CurrentBand;
    const bool allBands = Command2->text().compare(QLatin1String("All Bands"), Qt::CaseInsensitive) == 0;
    const bool everything = app_.entry.ListAllContacts == 1;
    const int count = log.LogCount();
    const int lowest = (everything || count < 20) ? 1 : count - 19;
    const bool last20OfBand = cmdList->text().compare(QLatin1String("All"), Qt::CaseInsensitive) != 0;

    QList<QTreeWidgetItem*> items;
    auto add = [&](int i) {
        const LogRow& r = log.row(i);
        items << new QTreeWidgetItem(QStringList{QString::number(i), r.calls, r.rstr, r.powers, r.rsts,
                                                 dateTimeColumn(r), r.uband, r.countryworked, r.trn});
    };
    if (allBands) {
        for (int i = count; i >= lowest; --i) add(i);
    } else {
        for (int i = count; i >= 1; --i) {
            if (last20OfBand && items.size() >= 20) break;
            if (log.row(i).uband.compare(band, Qt::CaseInsensitive) == 0) add(i);
        }
    }
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    ListView1->addTopLevelItems(items);
    ListView1->setUpdatesEnabled(true);
}

void Form1::wireContactList() {}
void Form1::cmdList_Click() {}
void Form1::Command2_Click() {}
void Form1::ListView1_Click() {}
void Form1::ListView1_ItemClick() {}
void Form1::ListView1_LostFocus() {}
void Form1::ListView1_MouseUp(int) {}
void Form1::ListView1_ColumnClick(int) {}
void Form1::cmdDelete_Click() {}
void Form1::mnuCopyListtoClipboard_Click() {}
