#include "keying/CwKeyerWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/App.h"
#include "keying/CwSettings.h"
#include "keying/KeyerBoxes.h"
#include "keying/WinKeyWindow.h"
#include "platform/ControlTable.h"
#include "platform/ScreenScaling.h"

CwKeyerWindow::CwKeyerWindow(App& app) : QDialog(nullptr), app_(app), layout_(*this, 8400, 5520) {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW String Selections"));

    using enum ControlKind;
    placeMessageBoxes(
        layout_, this, messages,
        {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text12", "Text13"},
        5400);
    placeControls(
        layout_, this,
        {
            {echoOnMainWindow, "Check1", CheckBox, 240, 4920, 5400, 255,
             "Display CW text on main form (NA for WinKey)."},
            {portNumber, "Text10", TextBox, 6000, 240, 1215, 315, "0"},
            {speed, "Text11", TextBox, 6000, 660, 1215, 315, "13"},
            {wordSpace, "txtSpace", TextBox, 6000, 1080, 1215, 315, "0"},
            {printerPortAddress, "Text14", TextBox, 6000, 1500, 1215, 315, "&H378"},
            {repeatPause, "txtCWLoop", TextBox, 6000, 1920, 1215, 315, "0"},
            {rtsOption, "Option1", Option, 6000, 2400, 1455, 255, "RTS"},
            {dtrOption, "Option2", Option, 6000, 2700, 1455, 255, "DTR"},
            {printerOption, "Option3", Option, 6000, 3000, 1455, 255, "Printer"},
            {noKeyerOption, "Option4", Option, 6000, 3300, 1455, 255, "None"},
            {winKeyOption, "Option5", Option, 6000, 3600, 1455, 255, "WinKey"},
            {configureWinKeyButton, "cmdConfWinkey", Button, 6000, 4020, 1935, 375, "Configure Winkey"},
        });
    configureWinKeyButton->hide();  // only the WinKey keyer has settings of its own
    layout_.apply();

    const std::pair<QRadioButton*, Keyer> keyers[] = {{rtsOption, Keyer::SerialRts},
                                                      {dtrOption, Keyer::SerialDtr},
                                                      {printerOption, Keyer::PrinterPort},
                                                      {noKeyerOption, Keyer::None},
                                                      {winKeyOption, Keyer::WinKey}};
    for (const auto& [option, keyer] : keyers)
        connect(option, &QRadioButton::clicked, this, [this, keyer] { chooseKeyer(keyer); });
    repeatTimer.setObjectName(QStringLiteral("tmrRepeat"));
}

void CwKeyerWindow::Form_Load() {
    ScreenScaling::ScaleFormToWorkArea(layout_.form(), layout_.screen());
    layout_.apply();
}

void CwKeyerWindow::showSettings(const CwSettings& settings) {
    for (size_t i = 0; i < settings.messages.size(); ++i) showIfRead(messages[i], settings.messages[i]);
    showIfRead(portNumber, settings.portNumber);
    showIfRead(speed, settings.speed);
    showIfRead(messages[9], settings.f10Message);
    showIfRead(messages[10], settings.f11Message);
    showIfRead(wordSpace, settings.wordSpace);
    if (settings.keyer) app_.keying.KeyerType = *settings.keyer;
    showIfRead(printerPortAddress, settings.printerPortAddress);
    if (settings.echoOnMainWindow) echoOnMainWindow->setChecked(*settings.echoOnMainWindow);
    showIfRead(repeatPause, settings.repeatPause);
    if (!settings.repeatIntervalMs) return;
    repeatTimer.setInterval(*settings.repeatIntervalMs);

    for (QRadioButton* option : {rtsOption, dtrOption, printerOption}) option->setChecked(false);
    const std::pair<Keyer, QRadioButton*> options[] = {{Keyer::SerialRts, rtsOption},
                                                       {Keyer::SerialDtr, dtrOption},
                                                       {Keyer::PrinterPort, printerOption},
                                                       {Keyer::None, noKeyerOption},
                                                       {Keyer::WinKey, winKeyOption}};
    for (const auto& [keyer, option] : options) {
        if (keyer != app_.keying.KeyerType) continue;
        option->setChecked(true);
        chooseKeyer(keyer);
    }
}

void CwKeyerWindow::chooseKeyer(Keyer keyer) {
    app_.keying.KeyerType = keyer;
    if (keyer != Keyer::WinKey) return;
    configureWinKeyButton->setVisible(true);
    app_.reach<WinKeyWindow>();
}

void CwKeyerWindow::FKeyCW(int&) {
    // Keying arrives with the keyer itself.
}

void CwKeyerWindow::LoopThroughCWBuffer() {
    // Keying arrives with the keyer itself.
}

void CwKeyerWindow::stopRepeat() {
    repeatTimer.stop();
}

void CwKeyerWindow::UpDown1_UpClick() {
    stepSpeed(1);
}

void CwKeyerWindow::UpDown1_DownClick() {
    stepSpeed(-1);
}

void CwKeyerWindow::stepSpeed(int step) {
    bool isNumber = false;
    const int wpm = speed->text().toInt(&isNumber);
    if (!isNumber) return;
    speed->setText(QString::number(wpm + step));
}
