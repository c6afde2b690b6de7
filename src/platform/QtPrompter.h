#pragma once

#include <QStringList>
#include <memory>

#include "platform/Prompter.h"

class QInputDialog;
class QMessageBox;

// The Prompter of the running program. When TARNEL_DIALOG_LOG names a file, every message box,
// input box and beep is also appended to it as one line, so a person or a script can follow
// what the program said.
class QtPrompter : public Prompter {
public:
    QtPrompter();

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    void beep() override;

    // "(*.MDB)|*.MDB|(All Files)|*.*" as a Qt name filter list; patterns match whatever the letter case.
    static QString nameFilters(const QString& vbFilter);
    // One transcript line: kind, title and text separated by tabs, line breaks written as \n.
    static QString transcriptLine(const QString& kind, const QString& title, const QString& text);

    // The boxes as message() and input() show them, made apart from showing them so that they can be
    // measured. Each fits the screen it opens on, its long lines wrapped.
    static std::unique_ptr<QMessageBox> messageBox(const QString& text, const QString& title,
                                                   MsgButtons buttons, MsgIcon icon);
    static std::unique_ptr<QInputDialog> inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultAnswer);

private:
    void record(const QString& kind, const QString& title, const QString& text);
    QString logPath_;
};
