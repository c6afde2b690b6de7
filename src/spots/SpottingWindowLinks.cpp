/*
 * Opens the TNC, Telnet and AGW links, sends to them and brings what they receive to the terminal.
 * The poll timer drives pollLinks, which fetches TNC lines or an AGW frame and hands them to
 * intake_; Telnet input is not polled here, as that link reports by signals. The intake's terminal
 * text is the shared store: code that changes it calls terminalChanged, and showTerminal later
 * copies it to the box.
 */
#include "spots/SpottingWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <optional>

#include "app/App.h"
#include "spots/AgwSendAction.h"
#include "spots/PlainText.h"
#include "spots/SpotArea.h"
#include "spots/TcpPort.h"

namespace {

constexpr char kConnectedCaption[] = "DX Spotting Setup - Connected to ";

// The terminal's line ends as a plain-text box shows them.
QString forDisplay(const QString& text) {
    // The pairs must go first: "a\r\nb" becomes "a\nb", while replacing single returns first would
    // leave an empty line between the two.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

}  // namespace

// The settings are taken over whatever the source, but the port is opened only when the TNC is the
// chosen one.
void SpottingWindow::SetupTNCPort() {
    settings_ = tncSettingsShown(settings_);
    if (spotSource_ == SpotSource::Tnc) OpenTNCPort();
}

void SpottingWindow::OpenTNCPort() {
    if (tnc_.open(settings_)) {
        if (tnc_.isOpen()) pollTimer.start();
        appendToTerminal(QLatin1String(TncLink::kOpenedText));
        return;
    }
    Prompter& prompter = app_.prompter();
    prompter.beep();
    appendToTerminal(QLatin1String(TncLink::kUnableText));
    prompter.message(QLatin1String(TncLink::kInvalidSettingsText),
                     QLatin1String(TncLink::kInvalidSettingsTitle));
    // Opened while loading or hidden: the operator gets the window to choose other settings, and Done
    // ends this showing.
    if (!isVisible()) app_.showModal(*this);
    closeLink();
    pollTimer.stop();
}

void SpottingWindow::ConnectTelnet() {
    const QString host = telnetHost->text();
    // Only a port text that is no valid port fails here, "0" or "70000" for example. A host that
    // cannot be reached is reported later, by the link's signal.
    const Status opened = telnet_.open(host, telnetPort->text());
    if (!opened) {
        telnetFailed(opened.description());
        return;
    }
    // open() has accepted this same port text, so tcpPortOf has a value to dereference. The notice
    // replaces the terminal's earlier text instead of following it.
    intake_.terminal.replace(TelnetLink::attemptingText(host, *tcpPortOf(telnetPort->text())));
    terminalChanged();
    pollTimer.start();
}

void SpottingWindow::SendTelnet() {
    if (!telnet_.sendLine(sendLine->text())) appendToTerminal(TelnetLink::notEstablishedText());
}

void SpottingWindow::telnetFailed(const QString& message) {
    appendToTerminal(message);
    closeLink();
    app_.prompter().beep();
}

void SpottingWindow::ConnectAGW() {
    const QString ownCall = app_.prefs.StationCall.trimmed();
    if (ownCall.isEmpty()) {
        app_.prompter().beep();
        app_.prompter().message(QLatin1String(AgwLink::kOwnCallRequiredText),
                                QLatin1String(AgwLink::kOwnCallRequiredTitle));
        listeningMark->hide();
        return;
    }
    agw_.open(AgwEngineAddress::configured(), ownCall);
}

void SpottingWindow::agwRegistrationFailed() {
    app_.prompter().message(AgwLink::registrationFailedMessage(),
                            QLatin1String(AgwLink::kRegistrationFailedTitle));
    listeningMark->hide();
    appendToTerminal(AgwLink::registrationFailedTerminalText());
    if (!isVisible()) {
        show();
        raise();
    }
    pollTimer.stop();
}

void SpottingWindow::SendAGW(const QString& text) {
    // The meaning of the typed text depends on the call now connected, so the intake's current one
    // goes in with it; the switch only carries out the result.
    const AgwSendAction action = AgwSendAction::of(text, intake_.AGWConnectedCall);
    switch (action.kind) {
        case AgwSendAction::Kind::Connect:
            agw_.connectTo(action.call);
            break;
        case AgwSendAction::Kind::Disconnect:
            agw_.disconnectFrom(action.call);
            break;
        case AgwSendAction::Kind::SendText:
            agw_.sendData(action.call, action.text);
            break;
        case AgwSendAction::Kind::CallRequired:
            app_.prompter().message(QLatin1String(AgwSendAction::kCallRequiredText),
                                    QLatin1String(AgwSendAction::kCallRequiredTitle));
            break;
        case AgwSendAction::Kind::Nothing:
            break;
    }
}

// Long AGW messages go out in pieces as they are typed, each at the first space after 70 characters.
void SpottingWindow::sendAutomatically() {
    // A running poll timer stands for an open link here; without it the text stays in the box.
    if (spotSource_ != SpotSource::Agw || !pollTimer.isActive()) return;
    const std::optional<QString> due = AgwSendAction::dueAutomatically(sendLine->text());
    if (!due) return;
    SendAGW(*due);
    const QSignalBlocker quiet(sendLine);
    sendLine->clear();
}

void SpottingWindow::pollLinks() {
    if (spotSource_ == SpotSource::Tnc) {
        const QStringList lines = tnc_.readLines();
        for (const QString& line : lines) intake_.takeTncLine(line);
        if (!lines.isEmpty()) terminalChanged();
    }
    if (spotSource_ == SpotSource::Agw) PollAGW();
    // The intake's tick runs at every poll, whatever the source and even when nothing arrived.
    if (intake_.tick()) app_.spotArea().RefreshBandMap();
}

void SpottingWindow::PollAGW() {
    // One frame is taken a poll, so ten waiting frames need ten turns of the timer, whereas the
    // TNC's waiting lines are taken together.
    const std::optional<AgwFrame> frame = agw_.takeFrame();
    if (!frame) return;
    switch (intake_.takeAgwFrame(*frame)) {
        case SpotLineIntake::AgwEvent::Connected:
            setWindowTitle(QLatin1String(kConnectedCaption) + shownLine(intake_.AGWConnectedCall));
            app_.prompter().beep();
            break;
        case SpotLineIntake::AgwEvent::Disconnected:
            app_.prompter().beep();
            app_.prompter().beep();
            setWindowTitle(QLatin1String(kCaption));
            break;
        case SpotLineIntake::AgwEvent::None:
            break;
    }
    terminalChanged();
}

void SpottingWindow::appendToTerminal(const QString& text) {
    intake_.terminal.append(text);
    terminalChanged();
}

void SpottingWindow::terminalChanged(bool caretAtStart) {
    caretAtStart_ = caretAtStart;
    // A running timer is left alone: restarting it at each change would put the redraw off for as
    // long as text kept coming. The latest call decides the caret, so a line arriving just after
    // the help moves it to the end.
    if (!terminalRefresh_.isActive()) terminalRefresh_.start();
}

void SpottingWindow::showTerminal() {
    terminal->setPlainText(forDisplay(intake_.terminal.text()));
    // setPlainText puts the caret back at the top, so it is placed anew each time. textCursor
    // returns a copy, which takes effect only through setTextCursor.
    QTextCursor caret = terminal->textCursor();
    caret.movePosition(caretAtStart_ ? QTextCursor::Start : QTextCursor::End);
    terminal->setTextCursor(caret);
    terminal->ensureCursorVisible();
}
