#include "platform/TextFiles.h"
#include "platform/PlainChars.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

namespace TextFiles {

namespace {

Status writeFailed(const QString& path, int error) {
    return Status::failed(QStringLiteral("%1 could not be written: %2").arg(path, systemErrorText(error)));
}

QString temporaryName(const QString& name, qint64 pid) {
    return name + u'.' + QString::number(pid) + QStringLiteral(".tmp");
}

// Removes what writes of `name` cut off by the end of their process left beside it. A temporary file of a
// process that still runs is its write under way and stays.
void removeStrayTemporaries(const QDir& folder, const QString& name) {
    const QString prefix = name + u'.', suffix = QStringLiteral(".tmp");
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(prefix) || !entry.endsWith(suffix)) continue;
        bool isNumber = false;
        const qint64 pid =
            entry.mid(prefix.size(), entry.size() - prefix.size() - suffix.size()).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        QFile::remove(folder.filePath(entry));
    }
}

}  // namespace

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

QByteArray encodeLatin1(const QString& text) {
    QByteArray out;
    appendLatin1(out, text);
    return out;
}

void appendLatin1(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (QChar c : text) *to++ = c.unicode() < 256 ? char(c.unicode()) : '?';
}

Status readBytes(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::failed(file.errorString());
    const Status tooLarge = Status::failed(
        QStringLiteral("%1 is too large: the program reads at most %2 bytes of it.").arg(path).arg(maxBytes));
    if (!file.isSequential() && file.size() > maxBytes) return tooLarge;
    // A device or pipe tells no size: it is read up to the bound and no further.
    QByteArray read = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) return Status::failed(file.errorString());
    if (read.size() > maxBytes) return tooLarge;
    bytes = std::move(read);
    return Status::ok();
}

Status readText(const QString& path, QString& text, qint64 maxBytes) {
    QByteArray bytes;
    Status s = readBytes(path, bytes, maxBytes);
    if (s) text = decode(bytes);
    return s;
}

Status writeBytes(const QString& path, const QByteArray& bytes) {
    // A link is followed, so the file it names is replaced and the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    const QString temporary = folder.filePath(temporaryName(name, ::getpid()));
    const QByteArray temporaryPath = QFile::encodeName(temporary);

    const int fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return writeFailed(path, errno);
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporaryPath.constData());
        return writeFailed(path, error);
    };
    // The new file keeps the permissions of the one it replaces.
    struct stat earlier;
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &earlier) == 0)
        ::fchmod(fd, earlier.st_mode & 07777);

    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        data += written;
        left -= written;
    }
    // A full disk or a lost network share may only show when the data reaches the disk.
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return writeFailed(path, error);
    }
    if (::rename(temporaryPath.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return writeFailed(path, error);
    }
    removeStrayTemporaries(folder, name);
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
