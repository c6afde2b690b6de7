/*
 * Records each prompt in shown before choosing its answer, then takes the front of the matching
 * queue or falls back to a default. Message and input boxes run onShow between the two steps, so a
 * callback can still queue the answer to the very box it is told of. Open and save dialogs draw on
 * one common queue and do not run onShow.
 */
#include "support/ScriptedPrompter.h"

MsgAnswer ScriptedPrompter::message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon) {
    shown.push_back({Kind::Message, title, text, buttons});
    if (onShow) onShow(shown.back());
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes
                                                                                : MsgAnswer::Ok;
}

QString ScriptedPrompter::input(const QString& prompt, const QString& title, const QString& defaultAnswer) {
    shown.push_back({Kind::Input, title, prompt});
    if (onShow) onShow(shown.back());
    if (!inputs.empty()) {
        QString a = inputs.front();
        inputs.pop_front();
        return a;
    }
    return defaultAnswer;
}

std::optional<QString> ScriptedPrompter::openFile(const FileDialogRequest& request) {
    shown.push_back({Kind::OpenFile, request.title, request.initialPath});
    fileRequests.push_back(request);
    return nextFile();
}

std::optional<QString> ScriptedPrompter::saveFile(const FileDialogRequest& request) {
    shown.push_back({Kind::SaveFile, request.title, request.initialPath});
    fileRequests.push_back(request);
    return nextFile();
}

// A queued nullopt is a Cancel that gets used up: with {nullopt, "a"} the first dialog is
// cancelled and the second returns "a".
std::optional<QString> ScriptedPrompter::nextFile() {
    if (files.empty() || !files.front()) {
        if (!files.empty()) files.pop_front();
        return std::nullopt;
    }
    QString path = *files.front();
    files.pop_front();
    return path;
}

void ScriptedPrompter::beep() {
    shown.push_back({Kind::Beep, QString(), QString()});
}

int ScriptedPrompter::beeps() const {
    int n = 0;
    for (const Shown& s : shown) n += s.kind == Kind::Beep;
    return n;
}

// File dialogs and beeps are left out, so an index here matches texts() but not necessarily shown.
QStringList ScriptedPrompter::titles() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == Kind::Message || s.kind == Kind::Input) out << s.title;
    return out;
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == Kind::Message || s.kind == Kind::Input) out << s.text;
    return out;
}
