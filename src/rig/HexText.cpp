/*
 * Converts between bytes, hexadecimal text and the MHz text shown for BCD digits. The public
 * functions are thin wrappers that pick the layout: two shared helpers handle hexadecimal text
 * with or without blanks, and a third places the decimal point. Bad hexadecimal input is reported
 * as an empty result, which callers have to test for.
 */
#include "rig/HexText.h"

namespace {

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

QByteArray hexPairsToBytes(const QString& text, int step) {
    QByteArray bytes;
    bytes.reserve(text.size() / step + 1);
    // `step` is the distance between pair starts: "03 1B" with step 3 is read at 0 and 3. Each
    // byte but the last needs both digits, as "3 1B" pairs the 3 with a blank and fails.
    for (qsizetype i = 0; i < text.size(); i += step) {
        const int high = hexValue(text[i]);
        if (high < 0) return {};
        if (i + 1 >= text.size()) {
            bytes.append(char(high));
            break;
        }
        const int low = hexValue(text[i + 1]);
        if (low < 0) return {};
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

QString bytesToHexPairs(const QByteArray& bytes, bool blankAfterEach) {
    QString text;
    text.reserve(bytes.size() * (blankAfterEach ? 3 : 2));
    for (char b : bytes) {
        // Unsigned, so that the shift gives 0 to 15 for bytes from 80 up as well.
        const auto c = static_cast<unsigned char>(b);
        text += NibbleToHex(c >> 4);
        text += NibbleToHex(c & 0x0F);
        if (blankAfterEach) text += u' ';
    }
    return text;
}

// The MHz digits first, leading zeros dropped (all of them, so below 1 MHz the text starts with the
// point), then the point and the fraction digits.
QString formatFrequencyDigits(const QString& digits, int mhzDigits, int totalDigits, int alwaysKept) {
    const QString used = digits.left(totalDigits);
    QString mhz = used.left(mhzDigits);
    // Stops short of the last `alwaysKept` digits: "0000" becomes "0" when one is kept and nothing
    // when none is.
    qsizetype firstKept = 0;
    while (firstKept < mhz.size() - alwaysKept && mhz[firstKept] == u'0') ++firstKept;
    return mhz.mid(firstKept) + u'.' + used.mid(mhzDigits);
}

}  // namespace

QChar NibbleToHex(int nibble) {
    return QLatin1Char("0123456789ABCDEF"[nibble & 0x0F]);
}

QString BytesToHex(const QByteArray& bytes) {
    return bytesToHexPairs(bytes, true);
}

QString BytesToHexPacked(const QByteArray& bytes) {
    return bytesToHexPairs(bytes, false);
}

QByteArray SpacedHexToBytes(const QString& text) {
    return hexPairsToBytes(text, 3);
}

QByteArray PackedHexToBytes(const QString& text) {
    return hexPairsToBytes(text, 2);
}

QString FormatBcdFreq(const QString& digits) {
    return formatFrequencyDigits(digits, 3, 8, 0);
}

QString FormatIcomFreq(const QString& digits) {
    // The units of MHz always stand, so 0.5 MHz reads "0.500000".
    return formatFrequencyDigits(digits, 4, 10, 1);
}
