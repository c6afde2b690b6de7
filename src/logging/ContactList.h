#pragma once

#include <QObject>
#include <optional>

#include "logging/ContactEdit.h"

class App;
class EntryLine;
class QAction;
class QPushButton;
class QTreeWidget;
class QWidget;
class TwipForm;

// The main window's contact list: the last 20 contacts or all of them, of every band or of the current
// one, newest first. A contact chosen in it can be edited or deleted; the listed rows can be copied to
// the clipboard.
class ContactList : public QObject {
    Q_OBJECT
public:
    ContactList(App& app, QWidget* client, TwipForm& layout, EntryLine& entryLine);

    // The list's columns, as wide as the window has become.
    void addColumns(double widthRatio);
    // The list's font once the window has its size: as large as the window's other fonts, but no larger
    // than lets every column show the widest text it holds whole.
    void fitFontToColumns();
    // Fills the list from the in-memory log as its two buttons choose.
    void fill();
    // The current band changed: a list of the current band follows it.
    void bandChanged();
    // Asks, then deletes the chosen contact from the shared table.
    void cmdDelete_Click();
    // Opens the edit window on the chosen contact.
    void editChosenContact();
    void hideEditButtons();
    // The listed rows as tab-separated text, with the column headings.
    void copyToClipboard();

    std::optional<ChosenContact> chosenContact;

    QTreeWidget* contacts;
    QPushButton* lengthButton;      // "Last 20" or "All"
    QPushButton* bandFilterButton;  // "All Bands" or "Current Band"
    QPushButton *editButton, *deleteButton;
    QAction* copyToClipboardAction;

Q_SIGNALS:
    // The list is being worked with: the shared-log refresh waits, and goes on afterwards.
    void refreshPaused();
    void refreshResumed();
    // A contact was changed or deleted: the log is loaded again.
    void logChanged();

private:
    void toggleLength();
    void toggleBandFilter();
    void clicked();
    void chooseSelected();
    void focusLeft();
    void mouseReleased(int button);
    void sortByColumn(int column);

    App& app_;
    TwipForm& layout_;
    EntryLine& entryLine_;
};
