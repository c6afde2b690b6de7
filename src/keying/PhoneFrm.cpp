/*
 * Builds the voice keyer window in code, with every box and button placed in twips through the
 * layout. The constructor creates the controls with their starting texts and applies the layout.
 * Loading scales the form to the work area and applies the layout again, and unloading closes the
 * wave control.
 */
#include "keying/PhoneFrm.h"

#include <QLineEdit>
#include <QRadioButton>

#include "keying/WaveControl.h"
#include "platform/ScreenScaling.h"

PhoneFrm::PhoneFrm(App&) : QDialog(nullptr), layout_(*this, 7080, 4440) {
    setObjectName(QStringLiteral("PhoneFrm"));
    setWindowTitle(QStringLiteral("Phone Wave Selections"));

    // The window is the parent of each box and deletes it, so the members only point to them.
    auto box = [&](const QString& name, double left, double top, double width, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        layout_.place(edit, ControlKind::TextBox, left, top, width, 315);
        return edit;
    };
    // Addresses of the members, so that the loop can fill them in order.
    QLineEdit** messages[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    // Rows are 420 apart and 315 high: Text1 sits at 240, Text9 at 240 + 8 * 420 = 3600.
    for (int i = 0; i < 9; ++i)
        *messages[i] = box(QStringLiteral("Text%1").arg(i + 1), 240, 240 + i * 420, 4560, QString());

    Text10 = box(QStringLiteral("Text10"), 5160, 240, 1215, QStringLiteral("0"));
    // Radio buttons with the same parent exclude each other, so no button group is needed.
    auto option = [&](const char* name, const QString& caption, double top) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        layout_.place(button, ControlKind::Option, 5160, top, 1455, 255);
        return button;
    };
    Option1 = option("Option1", QStringLiteral("RTS"), 720);
    Option2 = option("Option2", QStringLiteral("DTR"), 1020);
    Option3 = option("Option3", QStringLiteral("Parallel"), 1320);
    Text11 = box(QStringLiteral("Text11"), 5160, 1800, 1215, QStringLiteral("&H378"));
    txtPHLoop = box(QStringLiteral("txtPHLoop"), 5160, 2280, 1215, QStringLiteral("0"));

    MMControl1 = new WaveControl(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    layout_.apply();
}

void PhoneFrm::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
}

void PhoneFrm::Form_Unload() {
    MMControl1->Command(QStringLiteral("Close"));
}

void PhoneFrm::FKeyPhone(int&) {
    // Playing messages arrives with the voice keyer itself.
}
