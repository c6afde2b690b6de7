#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The append window: adds the contacts of another log file or of a text backup to the shared log,
// optionally leaving out those the shared log already holds on the same band.
class AppendWindow : public QDialog, public Window {
    Q_OBJECT
public:
    explicit AppendWindow(App& app);
    void Form_Load() override;

    // Chooses the file in a file dialog.
    void browse();
    // Appends the file's contacts and shows the log afresh.
    void append();

    QLabel* fileCaption;
    QLineEdit* filePath;
    QPushButton* browseButton;
    QCheckBox* eliminateDuplicatesBox;
    QPushButton* appendButton;
    QPushButton* doneButton;
    QLabel *appendNote, *clearNote, *warning;

private:
    // Unticking the box keeps duplicates only once the operator confirms.
    void confirmKeepingDuplicates();

    App& app_;
    TwipForm layout_;
};
