#include "keying/WinKeyWindow.h"

#include <QLineEdit>

#include "app/App.h"
#include "keying/CwKeyerWindow.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

WinKeyWindow::WinKeyWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 4800, 3000) {
    setObjectName(QStringLiteral("frmWinKey"));
    setWindowTitle(QStringLiteral("WinKey"));

    placeControls(layout_, this, {{speed, "txtWKWPM", ControlKind::TextBox, 240, 240, 1215, 315}});
    layout_.apply();
}

void WinKeyWindow::Form_Load() {
    const ScreenTwips screen = layout_.screen();
    ScreenScaling::ScaleFormToSize(layout_, screen.width, screen.height, kGridWidth, kGridHeight, false, 1.0,
                                   QStringLiteral("Arial"), app_.prompter());
    speed->setText(app_.reach<CwKeyerWindow>().speed->text());
}

// The keyer link arrives with the WinKey window itself; until then the keyer is never busy, never open and
// sends nothing.
int WinKeyWindow::wk_getstatus() {
    return 0;
}
void WinKeyWindow::wk_clearbuf() {
}
void WinKeyWindow::wk_backspace() {
}
void WinKeyWindow::cmdCloseWinkey_Click() {
    app_.keying.WinkeyOpen = 0;
}
void WinKeyWindow::sendMessage(const QString&) {
}
void WinKeyWindow::append(const QString&) {
}
