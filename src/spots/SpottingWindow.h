#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <vector>

#include "app/Window.h"
#include "platform/TwipForm.h"
#include "spots/PackSpotSettings.h"

class App;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpotLink;

// The DX spotting window, the editor and view of the station's spot link: the operator chooses the spot
// source (a TNC on a serial port, a Telnet cluster or an AGW packet engine), sets it up, opens and closes the
// link, reads what arrives in the terminal and types to the link. Its first load reads the link's settings
// file and opens the saved link, unless spotting on entry has used the link first; Done hides it, and
// closing it leaves the link running.
class SpottingWindow : public QDialog, public Window {
    Q_OBJECT
public:
    static constexpr char kCaption[] = "DX Spotting Setup";

    explicit SpottingWindow(App& app);
    void Form_Load() override;

    QLabel* sourceCaption;
    QListWidget* sourceList;  // "None", "TNC", "Telnet", "AGW Packet Engine"
    QPushButton *openButton, *closeButton, *doneButton, *spotLastButton;
    QLabel* listeningMark;
    QPlainTextEdit* terminal;  // received text, link status and help
    QLabel* sendCaption;
    QLineEdit* sendLine;
    QGroupBox* mainWindowDisplayFrame;
    QRadioButton *bandMapOption, *spotListOption;
    QCheckBox* dxOnlyBox;
    QCheckBox* convertToHexBox;  // kept in the settings file; it changes nothing
    QGroupBox* commPortFrame;
    std::array<QRadioButton*, PackSpotSettings::kMaxCommPort> commPortOptions;  // COM1 .. COM10
    QGroupBox* baudFrame;
    std::array<QRadioButton*, 6> baudOptions;  // 1200 .. 19200
    QGroupBox* parityFrame;
    std::array<QRadioButton*, 3> parityOptions;  // odd, none, even
    QGroupBox* dataBitsFrame;
    std::array<QRadioButton*, 2> dataBitsOptions;  // 7, 8
    QGroupBox* stopBitsFrame;
    std::array<QRadioButton*, 2> stopBitsOptions;  // 1, 2
    QGroupBox* powerFrame;
    std::array<QRadioButton*, 3> powerOptions;  // none, RTS, DTR
    QGroupBox* handshakingFrame;
    std::array<QRadioButton*, 4> handshakingOptions;  // none, Xon/Xoff, RTS, RTS and Xon/Xoff
    QLabel* commandCharacterCaption;
    QLineEdit* commandCharacterHex;
    QLabel *telnetHostCaption, *telnetPortCaption;
    QLineEdit *telnetHost, *telnetPort;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeWindowControls();
    void connectControls();
    void followLink();

    // The controls as the link's settings stand.
    void showSettings();
    void sourceChosen();
    void done();
    void spotLast();
    void sendBoxKeyPress(int& KeyAscii);
    void commandModeKeyDown(int& KeyCode, int& Shift);
    void activated();
    void listeningChanged(bool listening);
    // The setup controls: all disabled, or those the chosen source uses enabled.
    void disableSetupControls();
    void enableSourceControls(SpotSource source);
    // The frames of the TNC's option buttons.
    std::array<QGroupBox*, 7> tncOptionFrames() const;
    std::vector<QWidget*> tncSetupControls() const;
    // The TNC settings as the option buttons show them; a group without a selected button has no value.
    PackSpotSettings tncSettingsShown() const;
    void showTncSettings(const PackSpotSettings& settings);

    // The terminal shows the link's terminal text. Changes are shown together, at most every
    // kTerminalRefreshMs, so a flood of spots does not redraw the box for every line.
    void terminalChanged(bool caretAtStart = false);
    void showTerminal();

    App& app_;
    SpotLink& link_;
    TwipForm layout_;
    QTimer terminalRefresh_;
    bool caretAtStart_ = false;  // the help is read from its top
};
