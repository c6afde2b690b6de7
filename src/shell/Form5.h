#pragma once

#include <QDialog>

#include "app/Window.h"
#include "platform/TwipForm.h"

class App;
class QPlainTextEdit;
class QPushButton;

// The help page: the text of "rdTarnelNet.txt" from the work folder, read afresh at every opening.
class Form5 : public QDialog, public Window {
    Q_OBJECT
public:
    explicit Form5(App& app);
    void Form_Load() override;
    void Command1_Click();

    QPlainTextEdit* Text1;
    QPushButton* Command1;

    static constexpr char kHelpFile[] = "rdTarnelNet.txt";

private:
    App& app_;
    TwipForm layout_;
};
