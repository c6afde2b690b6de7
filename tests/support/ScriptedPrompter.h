#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Prompter.h"

// A Prompter that plays the operator: it records what was shown and answers from queues.
// With an empty queue a message box answers its first button (OK or Yes), an input box its default
// answer and a file dialog Cancel.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Beep };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        MsgButtons buttons = MsgButtons::Ok;
    };

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    void beep() override;

    std::deque<MsgAnswer> answers;
    std::deque<QString> inputs;
    std::deque<std::optional<QString>> files;
    // Runs when a message box is shown, before it answers (to act while it is "open").
    std::function<void(const Shown&)> onShow;

    std::vector<Shown> shown;
    std::vector<FileDialogRequest> fileRequests;

    int beeps() const;
    // The titles (or texts) of the message and input boxes shown, in order.
    QStringList titles() const;
    QStringList texts() const;
    void clear() {
        shown.clear();
        fileRequests.clear();
    }

private:
    // The next queued file answer; Cancel when none is queued.
    std::optional<QString> nextFile();
};
