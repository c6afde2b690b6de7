#pragma once

#include <QObject>
#include <functional>

class QWidget;

// GotFocus and LostFocus events for one control, as Windows controls raise them. A focus change caused by
// another window taking the focus (a message box, a menu, another program) is not reported as leaving the
// control.
namespace FocusEvents {

void onGotFocus(QWidget* control, std::function<void()> handler);
void onLostFocus(QWidget* control, std::function<void()> handler);

}  // namespace FocusEvents
