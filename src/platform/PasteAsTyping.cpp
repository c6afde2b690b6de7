/*
 * Turns the ways of pasting into a line edit into typing through its KeyAdapter. The event filter
 * picks out the paste keys, the context menu, a text drop and a middle click, and hands their text
 * to typeText(). That cuts the text down with firstLine() and feeds it on one character at a time,
 * following the focus when a key moves it.
 */
#include "platform/PasteAsTyping.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "platform/KeyAdapter.h"

namespace {

// Text that begins with a line break gives nothing. A tab is dropped, not turned into a space:
// "a", tab, "b" gives "ab".
QString firstLine(const QString& text) {
    QString line;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') break;
        if (c.unicode() >= 32 && c.unicode() != 127) line += c;
    }
    return line.trimmed();
}

// The filter object is a direct child of its field, so finding one marks the field as filtered;
// null gives false.
bool isFiltered(QWidget* widget) {
    return widget && widget->findChild<PasteAsTyping*>(QString(), Qt::FindDirectChildrenOnly);
}

void placeCaret(QLineEdit* field, const QPointF& position) {
    field->deselect();
    field->setCursorPosition(field->cursorPositionAt(position.toPoint()));
}

}  // namespace

PasteAsTyping::PasteAsTyping(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
}

void PasteAsTyping::install(QLineEdit* field) {
    if (!isFiltered(field)) new PasteAsTyping(field);
}

QMenu* PasteAsTyping::contextMenu(QLineEdit* field) {
    QMenu* menu = field->createStandardContextMenu();
    // disconnect() returns true only where the connection existed, so it both finds Paste and
    // unhooks it. The clipboard is read when the action is triggered, not when the menu is built.
    for (QAction* action : menu->actions()) {
        // The standard menu's Paste is the action wired to the field's own paste (by name in some Qt
        // versions).
        if (QObject::disconnect(action, &QAction::triggered, field, &QLineEdit::paste) ||
            QObject::disconnect(action, SIGNAL(triggered()), field, SLOT(paste())))
            QObject::connect(action, &QAction::triggered, field,
                             [field] { typeText(field, QGuiApplication::clipboard()->text()); });
    }
    return menu;
}

void PasteAsTyping::typeText(QLineEdit* field, const QString& text) {
    QPointer<QLineEdit> target = field;
    QWidget* window = field->window();
    QPointer<QWidget> focus = window->focusWidget();
    for (QChar c : firstLine(text)) {
        KeyAdapter::of(target).type(QString(c));
        QWidget* now = window->focusWidget();
        // Compared with the earlier focus, not with the target, since a drop can type into a field
        // that does not have the focus.
        if (now == focus) {
            // A key handler may have destroyed the field, which turns the QPointer null.
            if (!target) return;
            continue;
        }
        focus = now;
        target = isFiltered(now) ? qobject_cast<QLineEdit*>(now) : nullptr;
        if (!target) return;
    }
}

bool PasteAsTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || field_->isReadOnly()) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            typeText(field_, QGuiApplication::clipboard()->text());
            return true;
        case QEvent::ContextMenu: {
            const std::unique_ptr<QMenu> menu(contextMenu(field_));
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasText()) return false;
            placeCaret(field_, drop->position());
            typeText(field_, drop->mimeData()->text());
            // Reporting a copy keeps a source that offered a move from deleting its text.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
            placeCaret(field_, mouse->position());
            typeText(field_, clipboard->text(QClipboard::Selection));
            return true;
        }
        default:
            return false;
    }
}
