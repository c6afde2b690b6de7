/*
 * Places a text box and a Close button in a dialog, then has Form_Load scale them to the screen
 * and fill in the help text. The constructor has to run first, because Form_Load works on the
 * layout and the pageText pointer set up there.
 */
#include "shell/HelpPage.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"
#include "platform/TextFiles.h"
#include "platform/VbColor.h"

HelpPage::HelpPage(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7725, 6000) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Help Page"));

    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {closeButton, "Command1", Button, 3240, 5400, 1215, 375, "Close"},
                      {pageText, "Text1", TextBox, 240, 240, 7215, 4935},
                  });
    pageText->setReadOnly(true);  // nothing typed here would ever be kept
    pageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackColor(pageText, 0xE0E0E0);
    setTabOrder(closeButton, pageText);
    layout_.apply();

    // Hiding does not destroy the dialog; its old text stays in the box until Form_Load clears it.
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
}

void HelpPage::Form_Load() {
    ScreenScaling::CappedSettings settings;
    settings.kinds = {ControlKind::Image, ControlKind::ListBox, ControlKind::Button, ControlKind::TextBox,
                      ControlKind::Label};
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    settings.controlFonts = ScreenScaling::ControlFontRatio::SmallerRatio;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The constructor applied the unscaled layout, so the scaled one needs a second apply to reach
    // the controls.
    layout_.apply();

    // Cleared before the read, so a file that cannot be read leaves an empty page, not the text of
    // an earlier load.
    pageText->clear();
    QString help;
    if (TextFiles::readText(app_.folders.workFile(QLatin1String(kHelpFile)), help))
        pageText->setPlainText(help.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}
