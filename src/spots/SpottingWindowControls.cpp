/*
 * Builds the spotting window's controls and ties them to the spot link. placeWindowControls lays
 * the widgets out from tables and gives them their starting state; connectControls then hooks
 * their signals and keys to the link and to the window's own handlers. It uses the widget pointers
 * and searches the window's children, so it can run only once the controls are placed. In that
 * order the default choices are also made before any signal is connected, and do not reach the
 * link as the operator's.
 */
#include "spots/SpottingWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/ControlTable.h"
#include "platform/KeyAdapter.h"
#include "platform/VbColor.h"
#include "spots/SpotLink.h"

// Each row gives the control's member, name, kind, left, top, width, height and, where it has one,
// its text. Measures are in twips, 15 to a pixel at 96 dpi, so a width of 1920 is 128 pixels.
void SpottingWindow::placeWindowControls() {
    using enum ControlKind;
    placeControls(layout_, this,
                  {
                      {sourceCaption, "Label1", Label, 120, 120, 1920, 255, "Select Option:"},
                      {sourceList, "List1", ListBox, 120, 375, 1920, 1035},
                      {openButton, "Command1", Button, 120, 1500, 930, 375, "Open Port"},
                      {closeButton, "Command2", Button, 1110, 1500, 930, 375, "Close Port"},
                      {listeningMark, "Label4", Label, 120, 1980, 1920, 255, "Listening"},
                      {mainWindowDisplayFrame, "Frame2", Frame, 120, 2280, 1920, 915, "Main Form Display"},
                  });
    // Positions in a frame count from the frame's own corner. Qt makes radio buttons with the same
    // parent exclusive, so each group needs a frame of its own; two groups in one frame would
    // switch each other off.
    placeControls(layout_, mainWindowDisplayFrame,
                  {
                      {bandMapOption, "OptBand", Option, 120, 270, 1680, 255, "Band Map"},
                      {spotListOption, "OptList", Option, 120, 570, 1680, 255, "List"},
                  });

    placeControls(layout_, this, {{commPortFrame, "fraPort", Frame, 2160, 795, 1320, 1890, "Comm Port"}});
    // Two columns of five, filled downwards. Index 7 (COM8) gives column 7 / 5 = 1 and row 7 % 5 =
    // 2, so left 720 and top 900. The division must stay a whole-number one, before the conversion
    // to double. A third column would start at 1320, the frame's full width.
    for (size_t i = 0; i < commPortOptions.size(); ++i)
        placeControls(layout_, commPortFrame,
                      {{commPortOptions[i], "optComm", Option, 120 + double(i / 5) * 600,
                        270 + double(i % 5) * 315, 540, 255, QString::number(i + 1)}});

    placeControls(layout_, this,
                  {{baudFrame, "fraBaud", Frame, 2160, 120, 6720, 615,
                    "Baud Rate of Com Port to TNC (not necessarily transmitted baud rate)"}});
    placeControls(layout_, baudFrame,
                  {
                      {baudOptions[0], "optBaud12", Option, 120, 270, 1000, 255, "1.2k"},
                      {baudOptions[1], "optBaud24", Option, 1200, 270, 1000, 255, "2.4k"},
                      {baudOptions[2], "optBaud48", Option, 2280, 270, 1000, 255, "4.8k"},
                      {baudOptions[3], "optBaud96", Option, 3360, 270, 1000, 255, "9.6k"},
                      {baudOptions[4], "optBaud144", Option, 4440, 270, 1000, 255, "14.4k"},
                      {baudOptions[5], "optBaud192", Option, 5520, 270, 1000, 255, "19.2k"},
                  });
    // The right edges line up with the baud frame's, 2160 + 6720 = 8880: the stop bits end at 7650
    // + 1230 and the handshaking at 6300 + 2580. Widening one frame means shifting its neighbours.
    placeControls(layout_, this,
                  {
                      {parityFrame, "fraParity", Frame, 3600, 795, 2580, 615, "Parity"},
                      {dataBitsFrame, "fraData", Frame, 6300, 795, 1230, 615, "Data Bits"},
                      {stopBitsFrame, "fraStop", Frame, 7650, 795, 1230, 615, "Stop Bits"},
                      {powerFrame, "fraPower", Frame, 3600, 1470, 2580, 615, "Connection Power"},
                      {handshakingFrame, "Frame1", Frame, 6300, 1470, 2580, 915, "Handshaking"},
                  });
    placeControls(layout_, parityFrame,
                  {
                      {parityOptions[0], "optParityOdd", Option, 120, 270, 780, 255, "Odd"},
                      {parityOptions[1], "optParityNone", Option, 930, 270, 780, 255, "None"},
                      {parityOptions[2], "optParityEven", Option, 1740, 270, 780, 255, "Even"},
                  });
    placeControls(layout_, dataBitsFrame,
                  {
                      {dataBitsOptions[0], "optData7", Option, 120, 270, 510, 255, "7"},
                      {dataBitsOptions[1], "optData8", Option, 660, 270, 510, 255, "8"},
                  });
    placeControls(layout_, stopBitsFrame,
                  {
                      {stopBitsOptions[0], "optStop1", Option, 120, 270, 510, 255, "1"},
                      {stopBitsOptions[1], "optStop2", Option, 660, 270, 510, 255, "2"},
                  });
    placeControls(layout_, powerFrame,
                  {
                      {powerOptions[0], "optPowerNone", Option, 120, 270, 780, 255, "None"},
                      {powerOptions[1], "optPowerRTS", Option, 930, 270, 780, 255, "RTS"},
                      {powerOptions[2], "optPowerDTR", Option, 1740, 270, 780, 255, "DTR"},
                  });
    placeControls(layout_, handshakingFrame,
                  {
                      {handshakingOptions[0], "Option1", Option, 120, 270, 1200, 255, "None"},
                      {handshakingOptions[1], "Option2", Option, 1350, 270, 1200, 255, "Xon Xoff"},
                      {handshakingOptions[2], "Option3", Option, 120, 570, 1200, 255, "RTS"},
                      {handshakingOptions[3], "Option4", Option, 1350, 570, 1200, 255, "RTS OnOff"},
                  });

    placeControls(
        layout_, this,
        {
            {commandCharacterCaption, "Label2", Label, 3600, 2505, 2760, 255, "TNC cmd mode hex character:"},
            {commandCharacterHex, "txtHex", TextBox, 6420, 2475, 480, 315},
            {convertToHexBox, "chkConvToHex", CheckBox, 7020, 2505, 1860, 255, "Convert to Hex"},
            {telnetHostCaption, "Label7", Label, 2160, 2925, 1080, 255, "Telnet Host:"},
            {telnetHost, "txtTelnetHost", TextBox, 3300, 2880, 2700, 315},
            {telnetPortCaption, "Label3", Label, 6120, 2925, 1080, 255, "Telnet Port:"},
            {telnetPort, "txtTelnetPort", TextBox, 7260, 2880, 900, 315},
            {dxOnlyBox, "chkDX", CheckBox, 120, 3300, 4200, 255, "List DX Only (also controls main form)"},
            {terminal, "txtUnProcessed", TextBox, 120, 3660, 8760, 1800},
            {sendCaption, "Label6", Label, 120, 5520, 8760, 255,
             "Send text  (Ctrl  C or Esc for TNC Command mode):"},
            {sendLine, "txtSent", TextBox, 120, 5790, 5880, 315},
            {spotLastButton, "Command3", Button, 6120, 5760, 1320, 375, "&Spot Last"},
            {doneButton, "cmdDone", Button, 7560, 5760, 1320, 375, "&Done"},
        });

    // Enter in the send box sends it; no button may take it as the window's default.
    for (QPushButton* button : {openButton, closeButton, doneButton, spotLastButton})
        button->setAutoDefault(false);
    listeningMark->hide();
    convertToHexBox->setEnabled(false);
    // Two hex digits hold one character code, 00 to FF. The limit is on length only.
    commandCharacterHex->setMaxLength(2);
    // Five digits are enough for the highest port, 65535, but also admit 99999; the range is
    // checked by tcpPortOf when the Telnet link opens.
    telnetPort->setMaxLength(5);
    terminal->setReadOnly(true);
    QFont fixedPitch = terminal->font();
    // The hint lets Qt choose another typewriter face where the named family is not installed. The
    // name itself goes into the control's layout record below, not onto this font.
    fixedPitch.setStyleHint(QFont::TypeWriter);
    terminal->setFont(fixedPitch);
    layout_.geometryOf(terminal).FontName = QStringLiteral("Courier New");
    setBackColor(terminal, VbColors::DarkBlue);
    setForeColor(terminal, VbColors::White);

    // Every radio group starts with one button selected, so the TNC settings read from the buttons
    // have a value for each group: COM1, 19200 baud, no parity, 8 data bits, 1 stop bit, no power
    // and no handshaking.
    bandMapOption->setChecked(true);
    commPortOptions[0]->setChecked(true);
    baudOptions[5]->setChecked(true);
    parityOptions[1]->setChecked(true);
    dataBitsOptions[1]->setChecked(true);
    stopBitsOptions[0]->setChecked(true);
    powerOptions[0]->setChecked(true);
    handshakingOptions[0]->setChecked(true);
}

// Edits go to the link at once, with no step to apply them. Qt sends textChanged and toggled for
// changes made by code too, so filling these controls from the settings calls the link's setters
// again unless signals are blocked.
void SpottingWindow::connectControls() {
    connect(sourceList, &QListWidget::currentRowChanged, this, [this] { sourceChosen(); });
    connect(openButton, &QPushButton::clicked, &link_, &SpotLink::open);
    connect(closeButton, &QPushButton::clicked, &link_, &SpotLink::close);
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    connect(spotLastButton, &QPushButton::clicked, this, [this] { spotLast(); });
    connect(dxOnlyBox, &QCheckBox::toggled, &link_, &SpotLink::setListDxOnly);
    // One connection serves both options: they exclude each other, so choosing the band map
    // switches this button off and passes false.
    connect(spotListOption, &QRadioButton::toggled, &link_, &SpotLink::setShowSpotList);
    connect(commandCharacterHex, &QLineEdit::textChanged, &link_, &SpotLink::setTncCommandHex);
    connect(telnetHost, &QLineEdit::textChanged, &link_, &SpotLink::setTelnetHost);
    connect(telnetPort, &QLineEdit::textChanged, &link_, &SpotLink::setTelnetPort);
    // Long AGW messages go out in pieces as they are typed, each at the first space after 70 characters.
    connect(sendLine, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A false answer leaves the text in the box to grow. After a true one the box is emptied
        // with its signals blocked, as clearing it would otherwise run this handler again on the
        // empty text.
        if (!link_.sendPieceIfDue(text)) return;
        const QSignalBlocker quiet(sendLine);
        sendLine->clear();
    });
    // A TNC setting changed takes effect at the next open: a click closes the link.
    for (QGroupBox* frame : tncOptionFrames())
        for (QRadioButton* option : frame->findChildren<QRadioButton*>()) {
            // Changing a choice toggles two buttons. Going from 9.6k to 19.2k, the first reports
            // off and the second on; only the second passes the settings on, when the group
            // already shows the new choice alone.
            connect(option, &QRadioButton::toggled, this, [this](bool on) {
                if (on) link_.chooseTncSettings(tncSettingsShown());
            });
            // Unlike toggled, clicked is not sent by setChecked, so showing saved settings leaves
            // the link open. In a click it follows toggled, so the link has the new settings
            // before it closes. Clicking the option already selected closes the link as well.
            connect(option, &QRadioButton::clicked, &link_, &SpotLink::close);
        }

    // The window sees every key before its controls do.
    for (QWidget* control : findChildren<QWidget*>()) {
        // findChildren also returns the widgets Qt builds inside others, such as the viewport of
        // the list or the terminal. Only the window's own controls and those in its frames are
        // wanted, and of these only the ones that can take the focus. Controls added after this
        // loop get no preview.
        const bool placed =
            control->parentWidget() == this || qobject_cast<QGroupBox*>(control->parentWidget());
        if (!placed || control->focusPolicy() == Qt::NoFocus) continue;
        KeyAdapter::of(control).preview(
            [this](int& KeyCode, int& Shift) { commandModeKeyDown(KeyCode, Shift); }, nullptr);
    }
    // The send box has two handlers: the preview above for key codes, and this one for the
    // characters typed.
    KeyAdapter::of(sendLine).onKeyPress([this](int& KeyAscii) { sendBoxKeyPress(KeyAscii); });

    connect(&terminalRefresh_, &QTimer::timeout, this, [this] { showTerminal(); });
}
