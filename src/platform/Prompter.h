#pragma once

#include <QString>
#include <optional>

// Message boxes, input boxes, file dialogs and beeps: every window asks the operator through this,
// never through QMessageBox directly, so tests can answer in its place.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;
    // Filter in the Windows "caption|pattern|caption|pattern" form, e.g. "(*.MDB)|*.MDB|(All Files)|*.*".
    QString filter;
    // Folder and file name the dialog opens with.
    QString initialPath;
    // A save dialog asks before it replaces an existing file.
    bool confirmOverwrite = true;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) = 0;
    // The answer typed; Cancel gives an empty text, as a Windows input box does.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) = 0;
    // The chosen path, or nothing when the operator cancels.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual void beep() = 0;
};
