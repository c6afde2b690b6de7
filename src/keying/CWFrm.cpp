/*
 * Builds the CW dialog in code and writes the chosen keying option straight into the application's
 * keying settings, so no copy is kept here. The option handlers are plain public methods, which
 * lets a click and a direct call from other code take the same path. The speed box's own text is
 * the value that the up and down steps read and rewrite.
 */
#include "keying/CWFrm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "keying/frmWinKey.h"
#include "platform/ScreenScaling.h"

CWFrm::CWFrm(App& app) : QDialog(nullptr), app_(app), layout_(*this, 8400, 5520) {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW String Selections"));

    auto box = [&](const QString& name, double left, double top, double width, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        layout_.place(edit, ControlKind::TextBox, left, top, width, 315);
        return edit;
    };
    // Holds the addresses of the member pointers, so the loop can fill the members themselves. Row
    // i sits at 240 + i * 420, which puts Text9 at 3600; Text12 at 4020 and Text13 at 4440 carry
    // the same step on.
    QLineEdit** messages[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    for (int i = 0; i < 9; ++i)
        *messages[i] = box(QStringLiteral("Text%1").arg(i + 1), 240, 240 + i * 420, 5400, QString());
    Text12 = box(QStringLiteral("Text12"), 240, 4020, 5400, QString());
    Text13 = box(QStringLiteral("Text13"), 240, 4440, 5400, QString());

    Check1 = new QCheckBox(QStringLiteral("Display CW text on main form (NA for WinKey)."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    layout_.place(Check1, ControlKind::CheckBox, 240, 4920, 5400, 255);

    Text10 = box(QStringLiteral("Text10"), 6000, 240, 1215, QStringLiteral("0"));
    Text11 = box(QStringLiteral("Text11"), 6000, 660, 1215, QStringLiteral("13"));
    txtSpace = box(QStringLiteral("txtSpace"), 6000, 1080, 1215, QStringLiteral("0"));
    Text14 = box(QStringLiteral("Text14"), 6000, 1500, 1215, QStringLiteral("&H378"));
    txtCWLoop = box(QStringLiteral("txtCWLoop"), 6000, 1920, 1215, QStringLiteral("0"));

    auto option = [&](const char* name, const QString& caption, double top, void (CWFrm::*handler)()) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        layout_.place(button, ControlKind::Option, 6000, top, 1455, 255);
        // Qt emits clicked for a user's click but not for setChecked(), so code that selects an
        // option that way must call the handler itself. The handler is captured by value because
        // the parameter is gone by the time a click comes.
        connect(button, &QRadioButton::clicked, this, [this, handler] { (this->*handler)(); });
        return button;
    };
    // All five buttons have the dialog as their parent, which makes Qt treat them as one exclusive
    // group.
    Option1 = option("Option1", QStringLiteral("RTS"), 2400, &CWFrm::Option1_Click);
    Option2 = option("Option2", QStringLiteral("DTR"), 2700, &CWFrm::Option2_Click);
    Option3 = option("Option3", QStringLiteral("Printer"), 3000, &CWFrm::Option3_Click);
    Option4 = option("Option4", QStringLiteral("None"), 3300, &CWFrm::Option4_Click);
    Option5 = option("Option5", QStringLiteral("WinKey"), 3600, &CWFrm::Option5_Click);

    cmdConfWinkey = new QPushButton(QStringLiteral("Configure Winkey"), this);
    cmdConfWinkey->setObjectName(QStringLiteral("cmdConfWinkey"));
    cmdConfWinkey->hide();  // only the WinKey keyer has settings of its own
    layout_.place(cmdConfWinkey, ControlKind::Button, 6000, 4020, 1935, 375);
    layout_.apply();
}

void CWFrm::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
}

void CWFrm::Option1_Click() {
    app_.keying.KeyerType = Keyer::SerialRts;
}
void CWFrm::Option2_Click() {
    app_.keying.KeyerType = Keyer::SerialDtr;
}
void CWFrm::Option3_Click() {
    app_.keying.KeyerType = Keyer::PrinterPort;
}
void CWFrm::Option4_Click() {
    app_.keying.KeyerType = Keyer::None;
}

void CWFrm::Option5_Click() {
    // Set before the WinKey window is reached, so that whatever runs while it loads already finds
    // the new keyer type.
    app_.keying.KeyerType = Keyer::WinKey;
    cmdConfWinkey->setVisible(true);
    app_.reach<frmWinKey>();
}

void CWFrm::FKeyCW(int&) {
    // Keying arrives with the keyer itself.
}

void CWFrm::LoopThroughCWBuffer() {
    // Keying arrives with the keyer itself.
}

void CWFrm::UpDown1_UpClick() {
    stepSpeed(1);
}
void CWFrm::UpDown1_DownClick() {
    stepSpeed(-1);
}

void CWFrm::stepSpeed(int step) {
    bool isNumber = false;
    const int wpm = Text11->text().toInt(&isNumber);
    // toInt gives 0 for text that is no whole number, so only the flag tells it from a real 0.
    // "13" steps up to "14", while an empty box or "13.5" is left as it reads.
    if (!isNumber) return;
    Text11->setText(QString::number(wpm + step));
}
