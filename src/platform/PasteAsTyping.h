#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QMenu;

// Text pasted or dropped into a filtered field goes in as if typed: character by character through the
// field's key handlers (KeyAdapter::type), so nothing reaches the field that the keyboard could not put
// there. This covers the paste keys, the context menu's Paste, a dropped text and the middle-click paste
// of the selection. Only the first line is taken, without control characters or surrounding blanks, so a
// pasted line break cannot act as Enter. When a character moves the focus (Space in the entry line), the
// rest goes to the filtered field that then has it, as typing would; to any other control, nothing more.
class PasteAsTyping : public QObject {
    Q_OBJECT
public:
    // Install before the field's KeyAdapter: event filters run last-installed first, so the window's key
    // preview still sees the paste keys before this does.
    static void install(QLineEdit* field);

    // The field's context menu with its Paste action typing the clipboard; the caller owns it.
    static QMenu* contextMenu(QLineEdit* field);
    // Types `text` into `field` as described above.
    static void typeText(QLineEdit* field, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PasteAsTyping(QLineEdit* field);
    QPointer<QLineEdit> field_;
};
