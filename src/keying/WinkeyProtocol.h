#pragma once

#include <QByteArray>
#include <QChar>

// The WinKey keyer's serial protocol (1200 baud, 8 data bits, no parity, 2 stop bits): command bytes the
// host sends, and the kinds of byte the keyer sends back. Frame builders and the reply classifier are pure.
namespace WinkeyProtocol {

inline constexpr char kSerialSettings[] = "1200,N,8,2";
// The byte the echo test sends, answered by the same byte from a keyer that listens.
inline constexpr quint8 kEchoProbe = 0x55;

QByteArray hostOpen();
QByteArray hostClose();
QByteArray echoTest();
QByteArray speed(quint8 wordsPerMinute);
QByteArray weight(quint8 weight);
QByteArray ditDahRatio(quint8 ratio);
QByteArray pttLeadTail(quint8 leadIn, quint8 tail);  // 10 ms units
QByteArray pinConfig(quint8 config);
QByteArray mode(quint8 mode);
QByteArray requestStatus();
QByteArray clearBuffer();
QByteArray backspace();

// The bytes that key one character of a message. Printable ASCII goes as text, letters in capitals; the
// prosign characters of the serial keying engine ("[" AR, "]" SK, ";" KN, "\" CL, "=" BT) go as the
// keyer's merged letters, so a message keys the same on both paths. Anything else sends nothing: a
// control character would be read as a command. The "!" logging mark is not Morse and sends nothing.
QByteArray characterBytes(QChar c);

enum class ReplyKind { Status, SpeedPot, Echo };
struct Reply {
    ReplyKind kind;
    quint8 value;  // status bits, pot value, or the echoed character
};
// Status bytes carry the tag 110 in their top bits, speed pot bytes 10; anything else is an echo.
Reply classify(quint8 byte);

// The status bits: the buffer more than two thirds full, and the keyer busy sending. A status of 5 or more
// (busy with a nearly full buffer, or a key-down or wait of its own) means no more characters for now;
// above 0 means the keyer is still at work.
inline constexpr int kStatusXoff = 0x01;
inline constexpr int kStatusBusy = 0x04;
inline constexpr int kHoldCharacters = 5;

}  // namespace WinkeyProtocol
