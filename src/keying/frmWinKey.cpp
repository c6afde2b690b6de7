/*
 * Builds the WinKey dialog with its one text box; Form_Load() then scales the layout to the screen
 * and fills the box from Text11 of CWFrm.
 */
#include "keying/frmWinKey.h"

#include <QLineEdit>

#include "app/App.h"
#include "keying/CWFrm.h"
#include "platform/ScreenScaling.h"

frmWinKey::frmWinKey(App& app) : QDialog(nullptr), app_(app), layout_(*this, 4800, 3000) {
    setObjectName(QStringLiteral("frmWinKey"));
    setWindowTitle(QStringLiteral("WinKey"));

    txtWKWPM = new QLineEdit(this);
    txtWKWPM->setObjectName(QStringLiteral("txtWKWPM"));
    layout_.place(txtWKWPM, ControlKind::TextBox, 240, 240, 1215, 315);
    layout_.apply();
}

void frmWinKey::Form_Load() {
    const ScreenTwips screen = layout_.screen();
    ScreenScaling::ScaleFormToSize(layout_, screen.width, screen.height, kGridWidth, kGridHeight, false, 1.0,
                                   QStringLiteral("Arial"), app_.prompter());
    // A one-time copy: later edits in either box are not carried to the other by this code.
    txtWKWPM->setText(app_.reach<CWFrm>().Text11->text());
}

// The keyer link arrives with the WinKey protocol itself; until then the keyer is never busy.
int frmWinKey::wk_getstatus() {
    return 0;
}
void frmWinKey::wk_clearbuf() {
}
void frmWinKey::wk_backspace() {
}
