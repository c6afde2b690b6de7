#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <vector>

#include "app/Window.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"
#include "spots/AgwLink.h"
#include "spots/PackSpotSettings.h"
#include "spots/SpotLineIntake.h"
#include "spots/TelnetLink.h"
#include "spots/TncLink.h"

class App;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The DX spotting window: the operator chooses the spot source (a TNC on a serial port, a Telnet cluster
// or an AGW packet engine), sets it up, opens and closes the link, reads what arrives in the terminal and
// types to the link. It owns the links and the line intake that hands every spot line to the main
// window's spot area; its settings live in "PackSpot.txt". Loading it opens the saved link; Done hides it
// and the link goes on.
class SpottingWindow : public QDialog, public Window {
    Q_OBJECT
public:
    static constexpr char kCaption[] = "DX Spotting Setup";

    explicit SpottingWindow(App& app);
    void Form_Load() override;
    void Form_Unload() override;

    // Opens the link of the chosen source.
    void Command1_Click();
    // Closes the link, when one is open or being opened.
    void closeLink();
    // Opens the link when it is not open, saves the settings, lays the main window out and hides.
    void done();
    // The send box's keys: Enter sends its text on the open link (opening it first when closed), Esc types
    // a colon for the AGW engine.
    void txtSent_KeyPress(int& KeyAscii);
    // Sends a spot command as if typed into the send box.
    void postSpot(const QString& command);
    // Prepares a spot of the last logged call, with the frequency left for the operator to type.
    void spotLast();
    // Whether the link is open or being opened ("Listening" is shown).
    bool linkOpen() const;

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
    // Reads the TNC and the AGW engine, and counts the quiet spell after which the band map is redrawn.
    QTimer pollTimer;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeWindowControls();
    void connectControls();
    void connectLinks();

    void LoadPacketSettings();
    Status SavePacketSettings();
    void applyChosenSource();
    void tncOptionClicked();
    void ShowSpotHelp();
    // The setup controls: all disabled, or those the chosen source uses enabled.
    void DisableSpotControls();
    void enableSourceControls(SpotSource source);
    // The frames of the TNC's option buttons.
    std::array<QGroupBox*, 7> tncOptionFrames() const;
    std::vector<QWidget*> tncSetupControls() const;
    void Form_KeyDown(int& KeyCode, int& Shift);
    void Form_Activate();

    // The TNC settings as the option buttons show them; a group without a selected button keeps the
    // value of `settings`.
    PackSpotSettings tncSettingsShown(const PackSpotSettings& settings) const;
    void showTncSettings(const PackSpotSettings& settings);

    void SetupTNCPort();
    void OpenTNCPort();
    void ConnectTelnet();
    void SendTelnet();
    void telnetFailed(const QString& message);
    void ConnectAGW();
    void agwRegistrationFailed();
    void SendAGW(const QString& text);
    void sendAutomatically();
    void pollLinks();
    void PollAGW();

    // The terminal shows the intake's text. Changes are shown together, at most every
    // kTerminalRefreshMs, so a flood of spots does not redraw the box for every line.
    void terminalChanged(bool caretAtStart = false);
    void showTerminal();
    void appendToTerminal(const QString& text);

    App& app_;
    TwipForm layout_;
    PackSpotSettings settings_;
    SpotSource spotSource_ = SpotSource::NotChosen;
    bool LoadingSettings = false;
    SpotLineIntake intake_;
    TelnetLink telnet_;
    TncLink tnc_;
    AgwLink agw_;
    QTimer terminalRefresh_;
    bool caretAtStart_ = false;  // the help is read from its top
};
