/*
 * Builds the byte frames that carry commands, settings and message characters to the keyer, and
 * sorts the bytes that come back. A frame starts with a command byte, followed by the values it
 * takes; after the zero admin byte, the second byte names the action. No state is kept here, so
 * value ranges and sending order are up to the caller.
 */
#include "keying/WinkeyProtocol.h"

namespace WinkeyProtocol {

namespace {

enum Command : char {
    kAdmin = 0x00,
    kSetSpeed = 0x02,
    kSetWeight = 0x03,
    kSetPttLeadTail = 0x04,
    kBackspace = 0x08,
    kSetPinConfig = 0x09,
    kClearBuffer = 0x0A,
    kSetMode = 0x0E,
    kRequestStatus = 0x15,
    kSetRatio = 0x17,
    kMergeLetters = 0x1B,
};

// These count just after kAdmin: 0x02 there opens the host session, while 0x02 as a first byte
// sets the speed.
enum AdminCommand : char {
    kHostOpen = 0x02,
    kHostClose = 0x03,
    kEchoTest = 0x04,
};

// The length is passed explicitly because a frame may contain zero, as kAdmin does; a QByteArray
// built from a bare char pointer would end there.
QByteArray bytes(std::initializer_list<char> list) {
    return QByteArray(list.begin(), static_cast<qsizetype>(list.size()));
}

QByteArray withValue(Command command, quint8 value) {
    return bytes({command, static_cast<char>(value)});
}

QByteArray merged(char first, char second) {
    return bytes({kMergeLetters, first, second});
}

}  // namespace

QByteArray hostOpen() {
    return bytes({kAdmin, kHostOpen});
}
QByteArray hostClose() {
    return bytes({kAdmin, kHostClose});
}
QByteArray echoTest() {
    return bytes({kAdmin, kEchoTest, static_cast<char>(kEchoProbe)});
}
QByteArray speed(quint8 wordsPerMinute) {
    return withValue(kSetSpeed, wordsPerMinute);
}
QByteArray weight(quint8 weight) {
    return withValue(kSetWeight, weight);
}
QByteArray ditDahRatio(quint8 ratio) {
    return withValue(kSetRatio, ratio);
}
QByteArray pttLeadTail(quint8 leadIn, quint8 tail) {
    return bytes({kSetPttLeadTail, static_cast<char>(leadIn), static_cast<char>(tail)});
}
QByteArray pinConfig(quint8 config) {
    return withValue(kSetPinConfig, config);
}
QByteArray mode(quint8 mode) {
    return withValue(kSetMode, mode);
}
QByteArray requestStatus() {
    return bytes({kRequestStatus});
}
QByteArray clearBuffer() {
    return bytes({kClearBuffer});
}
QByteArray backspace() {
    return bytes({kBackspace});
}

QByteArray characterBytes(QChar c) {
    switch (c.unicode()) {
        case u'[':
            return merged('A', 'R');
        case u']':
            return merged('S', 'K');
        case u';':
            return merged('K', 'N');
        case u'\\':
            return merged('C', 'L');
        case u'=':
            return merged('B', 'T');
        case u'!':
            return {};
        default:
            break;
    }
    // The range is tested before narrowing to char: "ł" capitalises to U+0141, whose low byte
    // alone would key an "A".
    const char16_t upper = c.toUpper().unicode();
    if (upper < 0x20 || upper > 0x7E) return {};
    return QByteArray(1, static_cast<char>(upper));
}

// 0xC5 gives Status 5, 0x9F gives SpeedPot 31 and 0x55 stays an Echo. Bytes from 0xE0 up match
// neither tag and count as echoes too.
Reply classify(quint8 byte) {
    if ((byte & 0xE0) == 0xC0) return {ReplyKind::Status, static_cast<quint8>(byte & 0x1F)};
    if ((byte & 0xC0) == 0x80) return {ReplyKind::SpeedPot, static_cast<quint8>(byte & 0x3F)};
    return {ReplyKind::Echo, byte};
}

}  // namespace WinkeyProtocol
