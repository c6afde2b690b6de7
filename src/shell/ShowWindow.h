#pragma once

#include <QWidget>

// Shows a window modeless, or again when it is already shown, and brings it to the front; `restore`
// also takes it out of the minimised state.
inline void showModeless(QWidget& window, bool restore = false) {
    window.show();
    if (restore) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}
