#include "platform/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFiles {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

QByteArray encodeLatin1(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) out.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return out;
}

Status readBytes(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::failed(file.errorString());
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return Status::failed(file.errorString());
    return Status::ok();
}

Status readText(const QString& path, QString& text) {
    QByteArray bytes;
    Status s = readBytes(path, bytes);
    if (s) text = decode(bytes);
    return s;
}

Status writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Status::failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        QString why = file.errorString();
        file.cancelWriting();
        return Status::failed(why);
    }
    if (!file.commit()) return Status::failed(file.errorString());
    return Status::ok();
}

Status writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encodeLatin1(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

bool fileExists(const QString& path) {
    QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

}  // namespace TextFiles
