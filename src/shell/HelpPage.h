#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QPlainTextEdit;
class QPushButton;

// The help page: the text of "rdTarnelNet.txt" from the work folder, read afresh at every opening.
class HelpPage : public QDialog, public Window {
    Q_OBJECT
public:
    explicit HelpPage(App& app);
    void Form_Load() override;

    QPlainTextEdit* pageText;
    QPushButton* closeButton;

    static constexpr char kHelpFile[] = "rdTarnelNet.txt";

private:
    App& app_;
    TwipForm layout_;
};
