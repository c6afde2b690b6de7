#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One frame of the AGW Packet Engine's TCP protocol: a 36-byte header (radio port, frame kind, PID,
// the calls from and to in 10 zero-terminated bytes each, the data length; numbers little-endian)
// followed by the data.
struct AgwFrame {
    static constexpr qsizetype kHeaderSize = 36;
    static constexpr qsizetype kCallSize = 10;

    quint8 port = 0;
    char kind = 0;
    quint8 pid = 0;
    QString callFrom;  // the plain text before the field's first zero byte; empty when it has none
    QString callTo;
    QByteArray data;

    // The frame as sent to the engine; a call longer than nine characters is cut to fit its field.
    QByteArray encode() const;
};

// Cuts the engine's byte stream into frames. A header that declares more than kMaxDataLength bytes of
// data breaks the stream: nothing more is read from it.
class AgwFrameReader {
public:
    static constexpr quint32 kMaxDataLength = 8192;

    void append(const QByteArray& bytes);
    // The next complete frame; nothing while more bytes are needed or once the stream is broken.
    std::optional<AgwFrame> next();
    bool broken() const { return broken_; }

private:
    QByteArray pending_;
    qsizetype start_ = 0;  // where the next frame begins in pending_
    bool broken_ = false;
};
