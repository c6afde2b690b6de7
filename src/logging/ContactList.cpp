#include "logging/ContactList.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>

#include "app/App.h"
#include "logging/ContactListText.h"
#include "logging/EditContactDialog.h"
#include "logging/EntryLine.h"
#include "logging/LogMoment.h"
#include "platform/ControlTable.h"
#include "platform/FocusEvents.h"
#include "platform/ListFont.h"
#include "platform/Prompter.h"

namespace {

// "mm/dd  hh:nn"; a date or time that does not read as one is shown as stored.
QString dateTimeColumn(const LogRow& row) {
    const auto date = parseLogDate(row.flddate);
    const auto time = parseLogTime(row.fldtime);
    return (date ? date->toString(QStringLiteral("MM/dd")) : row.flddate) + QStringLiteral("  ") +
           (time ? time->toString(QStringLiteral("HH:mm")) : row.fldtime);
}

// One contact of the list. Its texts are made when the list asks for them, which it does only for the rows
// it shows, so a list of every contact fills without formatting thousands of rows nobody sees.
class ContactItem : public QTreeWidgetItem {
public:
    ContactItem(int number, const LogRow& row) : QTreeWidgetItem(UserType), number_(number), row_(row) {}

    QVariant data(int column, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return QTreeWidgetItem::data(column, role);
        switch (column) {
            case 0:
                return QString::number(number_);
            case 1:
                return row_.calls;
            case 2:
                return row_.rstr;
            case 3:
                return row_.powers;
            case 4:
                return row_.rsts;
            case 5:
                return dateTimeColumn(row_);
            case 6:
                return row_.uband;
            case 7:
                return row_.countryworked;
            case 8:
                return row_.trn;
            default:
                return QVariant();
        }
    }

private:
    int number_;
    LogRow row_;
};

// Reports every mouse button released over the list, the list's Click and MouseUp events. A release the
// handler has dealt with in full (it says so) does not reach the list.
class MouseReleaseWatcher : public QObject {
public:
    MouseReleaseWatcher(QWidget* viewport, std::function<bool(Qt::MouseButton)> handler)
        : QObject(viewport), handler_(std::move(handler)) {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::MouseButtonRelease &&
               handler_(static_cast<QMouseEvent*>(event)->button());
    }

private:
    std::function<bool(Qt::MouseButton)> handler_;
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
            return 0;
    }
}

// The widest text each column holds: the row number of a full log, a call as long as the entry line
// takes, reports and a power as long as it takes, a date and time, the longest band, the longest country
// of the country file and a transmitter number of two digits.
const QStringList kWidestRow = {QStringLiteral("14000"), QStringLiteral("KP4/WB2MWW/MM"),
                                QStringLiteral("599"),   QStringLiteral("1500KW"),
                                QStringLiteral("599"),   QStringLiteral("12/31  23:59"),
                                QStringLiteral("160"),   QStringLiteral("Tristan da Cunha & Gough Islands"),
                                QStringLiteral("99")};

// The transmitter column's place on the screen, before the country: the columns are wider together than
// the list, and the country is the one column an operator can do without.
constexpr int kTransmitterColumn = 8;
constexpr int kCountryColumn = 7;

bool captionIs(const QPushButton* button, const char* caption) {
    return button->text().compare(QLatin1String(caption), Qt::CaseInsensitive) == 0;
}

}  // namespace

ContactList::ContactList(App& app, QWidget* client, TwipForm& layout, EntryLine& entryLine)
    : app_(app), layout_(layout), entryLine_(entryLine) {
    using enum ControlKind;
    placeControls(layout, client,
                  {
                      {contacts, "ListView1", ListView, 120, 2000, 5580, 3700},
                      {lengthButton, "cmdList", Button, 120, 5760, 1200, 330, "Last 20"},
                      {bandFilterButton, "Command2", Button, 1380, 5760, 1200, 330, "All Bands"},
                      {editButton, "cmdEdit", Button, 2640, 5760, 1400, 330, "Edit Contact"},
                      {deleteButton, "cmdDelete", Button, 4100, 5760, 1400, 330, "Delete Contact"},
                  });
    contacts->setRootIsDecorated(false);
    contacts->setAllColumnsShowFocus(true);
    contacts->setToolTip(QStringLiteral("Click record number to edit or delete a contact."));
    lengthButton->setToolTip(
        QStringLiteral("List all or last 20 contacts (Listing all will slow the program)"));
    editButton->hide();
    deleteButton->hide();
    copyToClipboardAction = new QAction(QStringLiteral("Copy &Listed Items to Clipboard"), client);
    copyToClipboardAction->setObjectName(QStringLiteral("mnuCopyListtoClipboard"));

    connect(lengthButton, &QPushButton::clicked, this, [this] { toggleLength(); });
    connect(bandFilterButton, &QPushButton::clicked, this, [this] { toggleBandFilter(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(editButton, &QPushButton::clicked, this, [this] { editChosenContact(); });
    connect(copyToClipboardAction, &QAction::triggered, this, [this] { copyToClipboard(); });
    // A click on a row and a row reached with the keyboard both choose it.
    connect(contacts, &QTreeWidget::itemClicked, this, [this] { chooseSelected(); });
    connect(contacts, &QTreeWidget::itemSelectionChanged, this, [this] { chooseSelected(); });
    new MouseReleaseWatcher(contacts->viewport(), [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) clicked();
        mouseReleased(buttonNumber(button));
        // The right button's edit fills the list afresh: handed on, the release would select whatever
        // row now lies under the pointer (a row pressed while selected is selected on release).
        return button == Qt::RightButton;
    });
    FocusEvents::onLostFocus(contacts, [this] { focusLeft(); });
    contacts->header()->setSectionsClickable(true);
    connect(contacts->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
}

void ContactList::addColumns(double widthRatio) {
    setListColumns(layout_, contacts,
                   {{"Rec#", 570},
                    {"Call", 890},
                    {"Rec", 450},
                    {"Pwr", 450},
                    {"Snt", 450},
                    {"Date / Time", 950},
                    {"Bnd", 450},
                    {"Country", 1460},
                    {"Tr", 350}},
                   widthRatio);
    contacts->header()->moveSection(kTransmitterColumn, kCountryColumn);
}

void ContactList::fitFontToColumns() {
    ControlGeometry& place = layout_.geometryOf(contacts);
    place.FontSize = fittedListFontSize(*contacts, place.ColumnWidths, kWidestRow, place.FontSize);
    layout_.apply();
}

void ContactList::fill() {
    const LogArrays& log = app_.sharedLog.contacts();
    const QString& band = app_.prefs.CurrentBand;
    const bool allBands = captionIs(bandFilterButton, "All Bands");
    const bool everything = app_.entry.ListAllContacts;
    const int count = log.LogCount();
    const int lowest = (everything || count < 20) ? 1 : count - 19;
    const bool last20OfBand = !captionIs(lengthButton, "All");

    QList<QTreeWidgetItem*> items;
    items.reserve(everything ? count : 20);
    auto add = [&](int i) { items << new ContactItem(i, log.row(i)); };
    if (allBands) {
        for (int i = count; i >= lowest; --i) add(i);
    } else {
        for (int i = count; i >= 1; --i) {
            if (last20OfBand && items.size() >= 20) break;
            if (log.row(i).uband.compare(band, Qt::CaseInsensitive) == 0) add(i);
        }
    }
    // A refill is not the operator choosing a row: the chosen contact stays as it was.
    const QSignalBlocker quiet(contacts);
    contacts->setUpdatesEnabled(false);
    contacts->clear();
    contacts->addTopLevelItems(items);
    contacts->setUpdatesEnabled(true);
}

void ContactList::bandChanged() {
    if (captionIs(bandFilterButton, "Current Band")) fill();
}

void ContactList::toggleLength() {
    if (!app_.entry.ListAllContacts) {
        lengthButton->setText(QStringLiteral("All"));
        app_.entry.ListAllContacts = true;
    } else {
        lengthButton->setText(QStringLiteral("Last 20"));
        app_.entry.ListAllContacts = false;
    }
    fill();
    entryLine_.focusCall();
}

void ContactList::toggleBandFilter() {
    if (!captionIs(bandFilterButton, "All Bands"))
        bandFilterButton->setText(QStringLiteral("All Bands"));
    else
        bandFilterButton->setText(QStringLiteral("Current Band"));
    fill();
    entryLine_.focusCall();
}

void ContactList::clicked() {
    if (contacts->topLevelItemCount() == 0) return;
    editButton->show();
    deleteButton->show();
    Q_EMIT refreshPaused();
}

void ContactList::chooseSelected() {
    Q_EMIT refreshPaused();
    const QList<QTreeWidgetItem*> selected = contacts->selectedItems();
    const int row = selected.isEmpty() ? 0 : selected.first()->text(0).toInt();
    if (row >= 1 && row <= app_.sharedLog.contacts().LogCount())
        chosenContact = ChosenContact{row, app_.sharedLog.contacts().row(row)};
    else
        chosenContact.reset();
}

void ContactList::focusLeft() {
    if (contacts->topLevelItemCount() == 0) return;
    editButton->show();
    deleteButton->show();
}

void ContactList::mouseReleased(int button) {
    if (contacts->topLevelItemCount() > 0 && button == 2) editChosenContact();
}

// One sort, ascending by the column's text ("100" before "20"); the next fill lists newest first again.
void ContactList::sortByColumn(int column) {
    contacts->sortItems(column, Qt::AscendingOrder);
}

void ContactList::hideEditButtons() {
    editButton->hide();
    deleteButton->hide();
}

void ContactList::cmdDelete_Click() {
    const MsgAnswer answer = app_.prompter().message(
        QStringLiteral("Are you sure?"), QStringLiteral("Are you sure?"), MsgButtons::YesNo, MsgIcon::None);
    hideEditButtons();
    if (answer != MsgAnswer::Yes || !chosenContact) return;

    // The values of the moment the contact was chosen: a reload since then may have renumbered the list.
    const LogRow& contact = chosenContact->values;
    if (Status s =
            app_.sharedLog.deleteContact(contact.calls, contact.uband, contact.fldtime, contact.flddate);
        !s) {
        app_.prompter().message(QStringLiteral("The contact could not be deleted.  ") + s.description(),
                                QStringLiteral("Unable to delete contact."));
        return;
    }
    chosenContact.reset();
    Q_EMIT logChanged();
    entryLine_.focusCall();
}

void ContactList::editChosenContact() {
    Q_EMIT refreshPaused();
    // Without a chosen contact there is nothing to open the window on.
    if (chosenContact) {
        EditContactDialog& dialog = app_.reach<EditContactDialog>();
        dialog.edit(*chosenContact);
        // The window's Delete Dupe deletes the contact it was opened on, whatever the list has chosen since.
        connect(&dialog, &EditContactDialog::deleteRequested, this, [this](const ChosenContact& contact) {
            chosenContact = contact;
            cmdDelete_Click();
        });
        app_.showModal(dialog);
        app_.unload<EditContactDialog>();
    }
    fill();
    hideEditButtons();
    Q_EMIT logChanged();
    // The list is filled afresh with nothing selected: nothing stays chosen for the buttons to act on.
    chosenContact.reset();
    Q_EMIT refreshResumed();
    // The operator types the next call at once; left in the list, the keys would go to its type-ahead.
    entryLine_.focusCall();
}

void ContactList::copyToClipboard() {
    const int columns = contacts->columnCount();
    QStringList headers;
    for (int c = 0; c < columns; ++c) headers << contacts->headerItem()->text(c);
    std::vector<QStringList> rows;
    rows.reserve(size_t(contacts->topLevelItemCount()));
    for (int i = 0; i < contacts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = contacts->topLevelItem(i);
        QStringList fields;
        for (int c = 0; c < columns; ++c) fields << item->text(c);
        rows.push_back(std::move(fields));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(contactListText(headers, rows));
}
