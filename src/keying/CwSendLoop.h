#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "keying/CwKeyer.h"

class MessageRepeat;

// What the send loop needs from the windows around it.
struct CwSendHooks {
    // Where a send goes, asked once as it starts: this is where a closed keying port is opened. A failure
    // text is shown once for the send, whose characters then take their time without keying anything.
    struct Start {
        CwOutput output;
        QString failure;
    };
    std::function<Start()> startSend;
    // A "!" logs the contact only when the entry line holds a call.
    std::function<bool()> callFieldHasText;
    // The echo of the unsent text on the main window's status line is ticked.
    std::function<bool()> echoOnStatusLine;
    // Keyboard CW is on, for the text the status line shows when a send ends.
    std::function<bool()> keyboardCwOn;
};

// Sends CW messages and typed CW through the keyer thread on the serial line or the printer port. The
// characters waiting to be keyed are the CW buffer; a new message replaces them after the character under
// way, typed characters join them, Esc empties them. A "!" logs the contact at its place in the message
// before keying goes on. Nothing here waits: the keyer reports each character through the event loop.
class CwSendLoop : public QObject {
    Q_OBJECT
public:
    CwSendLoop(CwKeyer& keyer, MessageRepeat& repeat, CwSendHooks hooks, QObject* parent = nullptr);

    // A function-key message: it replaces whatever is waiting, and is sent.
    void sendMessage(const QString& message);
    // Keyboard CW and code practice: joins what is waiting, and is sent.
    void append(const QString& text);
    // Empties what is waiting; the character under way still finishes. With none under way the send
    // ends here.
    void clearBuffer();
    // Withdraws the last character not yet keyed; the send ends here when that was all.
    void removeLast();

    // The characters still waiting.
    QString CWBuffer() const { return keyer_.pending(); }
    // True from the start of a send until the keyer has nothing left.
    bool CWSending() const { return sending_; }

Q_SIGNALS:
    // Connect to the main window's Mains.
    void logContact();
    // The main window's status line text.
    void statusText(QString text);
    // A keying port that cannot be used; the window shows it once per send.
    void failed(QString message);
    // The keyer has nothing left: the send is over, after the status line's closing text.
    void sendEnded();

private:
    void startSending(const QString& text, bool replacing);
    void characterDone(const QString& stillToSend);
    void logMarkReached();
    void sendFinished();

    CwKeyer& keyer_;
    MessageRepeat& repeat_;
    CwSendHooks hooks_;
    bool sending_ = false;
};
