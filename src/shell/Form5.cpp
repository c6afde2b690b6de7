/*
 * Shows the help text in a read-only box with a Close button. The constructor builds the window at
 * design size; Form_Load scales it, applies the layout and fills the box from a file in the work
 * folder. Closing only hides the window.
 */
#include "shell/Form5.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/App.h"
#include "platform/ScreenScaling.h"
#include "platform/TextFiles.h"
#include "platform/VbColor.h"

Form5::Form5(App& app) : QDialog(nullptr), app_(app), layout_(*this, 7725, 6000) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Help Page"));

    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout_.place(Command1, ControlKind::Button, 3240, 5400, 1215, 375);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);  // nothing typed here would ever be kept
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackColor(Text1, 0xE0E0E0);
    layout_.place(Text1, ControlKind::TextBox, 240, 240, 7215, 4935);
    setTabOrder(Command1, Text1);
    layout_.apply();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form5::Form_Load() {
    ScreenScaling::CappedSettings settings;
    settings.kinds = {ControlKind::Image, ControlKind::ListBox, ControlKind::Button, ControlKind::TextBox,
                      ControlKind::Label};
    settings.windowFont = ScreenScaling::WindowFontRatio::WidthRatio;
    settings.controlFonts = ScreenScaling::ControlFontRatio::SmallerRatio;
    ScreenScaling::ScaleFormToScreenCapped(layout_.form(), layout_.screen(), settings);
    // The scaling call works on the layout's form, and applying it afterwards carries the new
    // geometry to the widgets.
    layout_.apply();

    // Emptied first, so an unreadable file leaves a blank page and not the text of an earlier
    // opening. No message is shown in that case.
    Text1->clear();
    QString help;
    if (TextFiles::readText(app_.folders.workFile(QLatin1String(kHelpFile)), help))
        Text1->setPlainText(help.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void Form5::Command1_Click() {
    hide();
}
