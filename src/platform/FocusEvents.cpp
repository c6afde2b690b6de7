/*
 * Calls a handler when a control gains or loses the focus. Each request creates a FocusWatcher as
 * a child of the control, so it lives exactly as long as the control does, and several handlers
 * can watch one control.
 */
#include "platform/FocusEvents.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != type_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // These reasons mean a window switch or a popup, not a move between controls.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        handler_();
        // Returning false lets the control process the event itself, after the handler.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

namespace FocusEvents {

void onGotFocus(QWidget* control, std::function<void()> handler) {
    new FocusWatcher(control, QEvent::FocusIn, std::move(handler));
}

void onLostFocus(QWidget* control, std::function<void()> handler) {
    new FocusWatcher(control, QEvent::FocusOut, std::move(handler));
}

}  // namespace FocusEvents
