/*
 * Translates between AgwFrame values and the engine's byte layout, with the same header offsets
 * used in both directions. Received bytes go in through append, and next is then called until it
 * returns nothing. Once the reader is broken it ignores further input, so a new connection needs a
 * new reader.
 */
#include "spots/AgwFrame.h"

#include <QtEndian>

#include "spots/PlainText.h"

namespace {

// The two call fields fill bytes 8 to 17 and 18 to 27, and the length takes 28 to 31. The last
// four header bytes are sent as zero and not read.
constexpr qsizetype kCallFromOffset = 8;
constexpr qsizetype kCallToOffset = 18;
constexpr qsizetype kLengthOffset = 28;

QString callOf(const char* field) {
    for (qsizetype i = 0; i < AgwFrame::kCallSize; ++i)
        if (field[i] == 0) return plainText(QByteArrayView(field, i));
    return QString();
}

void putCall(char* field, const QString& call) {
    // Cutting to nine bytes leaves the tenth at the zero encode filled in, so the field stays
    // terminated.
    const QByteArray bytes = call.toLatin1().left(AgwFrame::kCallSize - 1);
    std::copy(bytes.begin(), bytes.end(), field);
}

}  // namespace

QByteArray AgwFrame::encode() const {
    QByteArray frame(kHeaderSize, '\0');
    char* header = frame.data();
    header[0] = char(port);
    header[4] = kind;
    header[6] = char(pid);
    putCall(header + kCallFromOffset, callFrom);
    putCall(header + kCallToOffset, callTo);
    qToLittleEndian<quint32>(quint32(data.size()), header + kLengthOffset);
    frame.append(data);
    return frame;
}

void AgwFrameReader::append(const QByteArray& bytes) {
    if (broken_) return;
    // Frames already taken are dropped only now, so a burst of small frames is not copied per frame.
    pending_.remove(0, start_);
    start_ = 0;
    pending_.append(bytes);
}

std::optional<AgwFrame> AgwFrameReader::next() {
    if (broken_ || pending_.size() - start_ < AgwFrame::kHeaderSize) return std::nullopt;
    const char* header = pending_.constData() + start_;
    const quint32 length = qFromLittleEndian<quint32>(header + kLengthOffset);
    // Tested before waiting for the data, so a senseless length cannot make the buffer grow while
    // the reader waits for it.
    if (length > kMaxDataLength) {
        broken_ = true;
        pending_.clear();
        start_ = 0;
        return std::nullopt;
    }
    // Nothing is consumed yet: a length of 20 needs 56 bytes, and with 50 present the header is
    // simply read again on the next call.
    if (pending_.size() - start_ < AgwFrame::kHeaderSize + qsizetype(length)) return std::nullopt;
    AgwFrame frame;
    frame.port = quint8(header[0]);
    frame.kind = header[4];
    frame.pid = quint8(header[6]);
    frame.callFrom = callOf(header + kCallFromOffset);
    frame.callTo = callOf(header + kCallToOffset);
    frame.data = pending_.mid(start_ + AgwFrame::kHeaderSize, length);
    start_ += AgwFrame::kHeaderSize + length;
    return frame;
}
