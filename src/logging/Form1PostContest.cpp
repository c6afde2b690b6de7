// Post-contest entry: contacts kept on paper, typed in afterwards with their own date and time.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/App.h"
#include "logging/Form1.h"
#include "platform/KeyAdapter.h"

void Form1::mnuPostContest_Click() {
    // The fields' own state decides, since a checkable menu item has already flipped its mark when
    // its handler runs.
    const bool on = txtPostConTime->isHidden();
    QWidget* const controls[] = {lblPostConTime, txtPostConTime, lblPostConDate, txtPostConDate};
    for (QWidget* control : controls) control->setVisible(on);
    mnuPostContest->setChecked(on);
}

void Form1::txtPostConTime_GotFocus() {
    txtPostConTime->selectAll();
}

void Form1::txtPostConTime_KeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Space) {
        KeyAscii = 0;
        KeyAdapter::sendTab(txtPostConTime);
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii != Vk::Back && (KeyAscii < '0' || KeyAscii > ':')) KeyAscii = 0;
}

void Form1::txtPostConDate_GotFocus() {
    if (txtPostConDate->text().isEmpty())
        txtPostConDate->setText(app_.clock().now().date().toString(QStringLiteral("yyyy/MM/dd")));
    txtPostConDate->selectAll();
}

void Form1::txtPostConDate_KeyPress(int& KeyAscii) {
    if (KeyAscii == Vk::Space) {
        KeyAscii = 0;
        KeyAdapter::sendTab(txtPostConDate);
    }
    if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii != Vk::Back && (KeyAscii < '/' || KeyAscii > '9')) KeyAscii = 0;
}
