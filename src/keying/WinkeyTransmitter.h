#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class WinkeyKeyer;

// Hands CW text to the WinKey keyer, which times the Morse itself: one character every 10 ms while the
// keyer's status lets more in, on a timer, so the window never waits. The text waiting to be handed over
// is the CW buffer of the WinKey path.
class WinkeyTransmitter : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The WinKey window's Open: gives the keyer its port (closing the other keying ports) and its
        // settings.
        std::function<void()> openKeyer;
        // A "!" logs the contact only when the entry line holds a call.
        std::function<bool()> callFieldHasText;
    };

    WinkeyTransmitter(WinkeyKeyer& keyer, Hooks hooks, QObject* parent = nullptr);

    QString CWBuffer() const { return buffer_; }
    // A function-key message takes the place of whatever waits; then LoopThroughCWBuffer().
    void sendMessage(const QString& message);
    // Typed text joins what waits; then LoopThroughCWBuffer().
    void append(const QString& text);
    // Stop and Esc: what has not been handed over is dropped (the keyer's own buffer is the caller's).
    void clearBuffer() { buffer_.clear(); }
    // Takes back the last character not yet handed over.
    void removeLast() { buffer_.chop(1); }

    // Logs the contact first when the buffer holds a "!" and the entry line a call (the mark itself is
    // never sent), then hands the buffer over.
    void LoopThroughCWBuffer();
    // Hands the buffer over, opening the keyer first when it is closed; a keyer that cannot be opened, or
    // stops answering, empties the buffer.
    void WKTransmit();
    bool isHandingOver() const { return state_ != State::Idle; }

Q_SIGNALS:
    // Connect to the main window's Mains.
    void logContact();
    // Everything has been handed over, or dropped: the F1 repeat's pause starts here.
    void handedOver();

private:
    enum class State { Idle, Opening, HandingOver };

    void keyerOpened();
    void tick();
    void finish();

    WinkeyKeyer& keyer_;
    Hooks hooks_;
    QString buffer_;
    QTimer timer_;
    State state_ = State::Idle;
};
