// The contact list.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>

#include "app/App.h"
#include "logging/ContactListText.h"
#include "logging/Form1.h"
#include "logging/LogMoment.h"
#include "platform/FocusEvents.h"
#include "platform/Prompter.h"

namespace {

// "mm/dd  hh:nn"; a date or time that does not read as one is shown as stored.
QString dateTimeColumn(const LogRow& row) {
    // The two halves are parsed separately, so a row with a readable date and an unreadable time
    // shows the formatted date beside the time as stored.
    const auto date = parseLogDate(row.flddate);
    const auto time = parseLogTime(row.fldtime);
    return (date ? date->toString(QStringLiteral("MM/dd")) : row.flddate) + QStringLiteral("  ") +
           (time ? time->toString(QStringLiteral("HH:mm")) : row.fldtime);
}

// Reports every mouse button released over the list, the list's Click and MouseUp events.
class MouseReleaseWatcher : public QObject {
public:
    // The viewport is the parent and deletes the watcher with itself, so nobody else has to keep
    // or free it. The filter sits on the viewport because an item view gets its mouse events
    // there, not on the list widget itself.
    MouseReleaseWatcher(QWidget* viewport, std::function<void(Qt::MouseButton)> handler)
        : QObject(viewport), handler_(std::move(handler)) {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) handler_(static_cast<QMouseEvent*>(event)->button());
        // The release must go on to the list: returning true would swallow it, and itemClicked
        // would no longer be emitted.
        return false;
    }

private:
    std::function<void(Qt::MouseButton)> handler_;
};

// Mouse button numbers as Windows gives them: 1 left, 2 right, 4 middle.
int buttonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            // Other buttons come out as 0, which ListView1_MouseUp ignores.
            return 0;
    }
}

}  // namespace

// Rebuilds the list from the in-memory log, newest contact first. What it shows depends on the
// captions of Command2 and cmdList and on ListAllContacts, so a handler that changes the view must
// set these before calling it.
void Form1::FillRecentList() {
    const LogArrays& log = app_.sharedLog.log;
    const QString& band = app_.prefs.CurrentBand;
    const bool allBands = Command2->text().compare(QLatin1String("All Bands"), Qt::CaseInsensitive) == 0;
    const bool everything = app_.entry.ListAllContacts;
    const int count = log.LogCount();
    // Rows count from 1. With 57 contacts the lowest row is 38, and 57 down to 38 makes 20 rows;
    // with fewer than 20, or with everything wanted, it is 1. An empty log gives a count of 0 and
    // the loops below do not run.
    const int lowest = (everything || count < 20) ? 1 : count - 19;
    const bool last20OfBand = cmdList->text().compare(QLatin1String("All"), Qt::CaseInsensitive) != 0;

    QList<QTreeWidgetItem*> items;
    // The first column carries the log row number, which ListView1_ItemClick reads back to find
    // the contact. The strings must stay in the order of the list's columns.
    auto add = [&](int i) {
        const LogRow& r = log.row(i);
        items << new QTreeWidgetItem(QStringList{QString::number(i), r.calls, r.rstr, r.powers, r.rsts,
                                                 dateTimeColumn(r), r.uband, r.countryworked, r.trn});
    };
    if (allBands) {
        for (int i = count; i >= lowest; --i) add(i);
    } else {
        // One band's last 20 contacts can lie far behind the last 20 of the whole log, so this
        // scan ignores the lowest row and may go back to row 1, stopping as soon as 20 matches are
        // collected.
        for (int i = count; i >= 1; --i) {
            if (last20OfBand && items.size() >= 20) break;
            if (log.row(i).uband.compare(band, Qt::CaseInsensitive) == 0) add(i);
        }
    }
    // A refill is not the operator choosing a row: the chosen contact stays as it was.
    const QSignalBlocker quiet(ListView1);
    ListView1->setUpdatesEnabled(false);
    // Clearing deletes the old items, so no pointer to one may be kept across a refill; the new
    // items belong to the list once added.
    ListView1->clear();
    ListView1->addTopLevelItems(items);
    ListView1->setUpdatesEnabled(true);
}

// Call this once only: a second run would double the connections, and a toggle such as
// cmdList_Click would then undo itself.
void Form1::wireContactList() {
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(mnuCopyListtoClipboard, &QAction::triggered, this, [this] { mnuCopyListtoClipboard_Click(); });
    // A click on a row and a row reached with the keyboard both choose it.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_ItemClick(); });
    // A click on a new row fires both signals, which only chooses the same contact twice. A click
    // on the row already selected changes no selection, so itemClicked is needed to choose it
    // again.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1_ItemClick(); });
    new MouseReleaseWatcher(ListView1->viewport(), [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) ListView1_Click();
        ListView1_MouseUp(buttonNumber(button));
    });
    FocusEvents::onLostFocus(ListView1, [this] { ListView1_LostFocus(); });
    // A header emits sectionClicked only while its sections are clickable.
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1_ColumnClick(column); });
}

// The caption names the view now shown, not the one the next click brings. FillRecentList reads
// the flag for all bands and the caption for a single band, so the two must change together.
void Form1::cmdList_Click() {
    if (!app_.entry.ListAllContacts) {
        cmdList->setText(QStringLiteral("All"));
        app_.entry.ListAllContacts = true;
    } else {
        cmdList->setText(QStringLiteral("Last 20"));
        app_.entry.ListAllContacts = false;
    }
    FillRecentList();
    txtCall->setFocus();
}

// The caption is the only record of this choice; FillRecentList compares it with "All Bands", so
// rewording it means changing both places.
void Form1::Command2_Click() {
    if (Command2->text().compare(QLatin1String("All Bands"), Qt::CaseInsensitive) != 0)
        Command2->setText(QStringLiteral("All Bands"));
    else
        Command2->setText(QStringLiteral("Current Band"));
    FillRecentList();
    txtCall->setFocus();
}

// Any left release over a filled list gets here, even below the last row, so visible buttons do
// not prove that a contact is chosen. txtCall_GotFocus hides them again and restarts Timer3 if its
// interval is above 0.
void Form1::ListView1_Click() {
    if (ListView1->topLevelItemCount() == 0) return;
    cmdEdit->show();
    cmdDelete->show();
    Timer3.stop();
}

void Form1::ListView1_ItemClick() {
    Timer3.stop();
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    // 0 stands for no row, and toInt also gives 0 for text that is no number. The number comes
    // from the item's text, not its position, so a column sort does not upset it.
    const int row = selected.isEmpty() ? 0 : selected.first()->text(0).toInt();
    // The log may have become shorter since the list was filled, so the number is checked against
    // the present count before it is used.
    if (row >= 1 && row <= app_.sharedLog.log.LogCount())
        chosenContact = ChosenContact{row, app_.sharedLog.log.row(row)};
    else
        chosenContact.reset();
}

void Form1::ListView1_LostFocus() {
    if (ListView1->topLevelItemCount() == 0) return;
    cmdEdit->show();
    cmdDelete->show();
}

void Form1::ListView1_MouseUp(int button) {
    if (ListView1->topLevelItemCount() > 0 && button == 2) cmdEdit_Click();
}

// One sort, ascending by the column's text ("100" before "20"); the next fill lists newest first again.
void Form1::ListView1_ColumnClick(int column) {
    ListView1->sortItems(column, Qt::AscendingOrder);
}

void Form1::cmdDelete_Click() {
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral("Are you sure?"), QStringLiteral("Are you sure?"), MsgButtons::YesNo, MsgIcon::None);
    // The buttons go away whatever the answer.
    cmdEdit->hide();
    cmdDelete->hide();
    if (answer != MsgAnswer::Yes || !chosenContact) return;

    // The values of the moment the contact was chosen: a reload since then may have renumbered the list.
    const LogRow& contact = chosenContact->values;
    // The contact is named by call, band, time and date, not by row number. After a failure
    // chosenContact stays set, so the deletion can be tried again.
    if (Status s = app_.sharedLog.LogConnection.DeleteContact(contact.calls, contact.uband, contact.fldtime,
                                                              contact.flddate);
        !s) {
        app_.prompter().message(QStringLiteral("The contact could not be deleted.  ") + s.description(),
                                QStringLiteral("Unable to delete contact."));
        return;
    }
    // The reference above points into chosenContact, so this reset has to come after its last use.
    chosenContact.reset();
    Worklist();
    txtCall->setFocus();
}

// Copies what the list holds at this moment, in its present order, including a column sort;
// contacts left out of a "Last 20" view are left out here too.
void Form1::mnuCopyListtoClipboard_Click() {
    const int columns = ListView1->columnCount();
    QStringList headers;
    for (int c = 0; c < columns; ++c) headers << ListView1->headerItem()->text(c);
    std::vector<QStringList> rows;
    rows.reserve(size_t(ListView1->topLevelItemCount()));
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        QStringList fields;
        for (int c = 0; c < columns; ++c) fields << item->text(c);
        rows.push_back(std::move(fields));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(contactListText(headers, rows));
}
