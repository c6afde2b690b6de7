/*
 * Finds out what kind of file system a file lies on and turns the answer into a notice for the
 * operator. LogVolume::of() asks the kernel for the file system's magic number and the file's
 * device number, mountInfoLineOf() uses the device and the path to pick one line of mountinfo, and
 * from() joins the magic number and that line into a LogVolume. The magic number alone decides the
 * kind; the line adds only type, source and lock options. Neither from() nor mountInfoLineOf()
 * touches the system, so both can be run on made-up text.
 */
#include "logging/LogVolume.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <QFile>
#include <QFileInfo>

#include "platform/TextFiles.h"

namespace {

struct KnownVolume {
    // Compared with a value cut to 32 bits, so an entry must fit in 32 bits to match.
    unsigned long magic;
    LogVolume::Kind kind;
};

// File systems whose files other computers reach too, by statfs()'s magic number.
constexpr KnownVolume kSharedVolumes[] = {
    {0x6969, LogVolume::Kind::Nfs},
    {0xFF534D42, LogVolume::Kind::Smb},  // cifs
    {0xFE534D42, LogVolume::Kind::Smb},  // smb2
    {0x517B, LogVolume::Kind::Smb},      // smbfs
    {0x65735546, LogVolume::Kind::Fuse},
    {0x01021997, LogVolume::Kind::OtherNetwork},  // 9p
    {0x00C36400, LogVolume::Kind::OtherNetwork},  // ceph
    {0x5346414F, LogVolume::Kind::OtherNetwork},  // afs
    {0x6B414653, LogVolume::Kind::OtherNetwork},  // kafs
    {0x73757245, LogVolume::Kind::OtherNetwork},  // coda
    {0x0000564C, LogVolume::Kind::OtherNetwork},  // ncp
    {0x7461636F, LogVolume::Kind::OtherNetwork},  // ocfs2
    {0x01161970, LogVolume::Kind::OtherNetwork},  // gfs2
    {0x0BD00BD0, LogVolume::Kind::OtherNetwork},  // lustre
};

// Options with which SMB (nobrl) or NFS (nolock, local_lock) keep fcntl() locks on the client.
bool keepsLocksLocal(const QString& option) {
    // The whole option is compared: local_lock=flock does not match, since it leaves fcntl() locks
    // to the server.
    return option == QLatin1String("nobrl") || option == QLatin1String("nolock") ||
           option == QLatin1String("local_lock=posix") || option == QLatin1String("local_lock=all");
}

// mountinfo writes blanks, tabs, newlines and backslashes in names as octal escapes.
QString unescaped(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        // Three characters must follow the backslash: "my\040log" gives code 32, a blank, and the
        // index skips the digits. A backslash without an octal number after it is copied as it
        // stands.
        if (field[i] == u'\\' && i + 3 < field.size()) {
            const int code = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct MountLine {
    QString device, mountPoint, options, type, source, superOptions;
    bool valid = false;
};

MountLine parsed(const QString& line) {
    MountLine m;
    const QStringList f = line.split(u' ');
    // A varying number of optional fields stands before the lone "-", so the fields after it are
    // counted from there. In "40 25 0:52 / /logs rw shared:7 - nfs4 srv:/export rw" the dash is
    // f[7], the type f[8] and the source f[9].
    const qsizetype dash = f.indexOf(QStringLiteral("-"), 6);
    if (f.size() < 6 || dash < 0 || dash + 2 >= f.size()) return m;
    m.device = f[2];
    m.mountPoint = unescaped(f[4]);
    m.options = f[5];
    m.type = f[dash + 1];
    m.source = unescaped(f[dash + 2]);
    m.superOptions = dash + 3 < f.size() ? f[dash + 3] : QString();
    m.valid = true;
    return m;
}

// The added slash keeps "/mnt/log" from leading to "/mnt/logs/a.db"; the root needs its own case
// because "//" would match no ordinary path.
bool leadsTo(const QString& mountPoint, const QString& path) {
    return mountPoint == QLatin1String("/") || path == mountPoint ||
           path.startsWith(mountPoint + QLatin1Char('/'));
}

}  // namespace

LogVolume LogVolume::from(unsigned long magic, const QString& mountInfoLine) {
    LogVolume v;
    for (const KnownVolume& known : kSharedVolumes) {
        // The mask lets a sign-extended number such as 0xFFFFFFFFFF534D42 still equal the table's
        // 0xFF534D42.
        if (known.magic == (magic & 0xFFFFFFFFUL)) v.kind = known.kind;
    }
    const MountLine m = parsed(mountInfoLine);
    // Without a usable line the kind found above is still returned, with type, source and options
    // empty.
    if (!m.valid) return v;
    v.type = m.type;
    v.source = m.source;
    // A lock option may stand among the mount's own options or those of the file system, so both
    // lists are searched and one named in both is kept once.
    for (const QString& option : (m.options + u',' + m.superOptions).split(u',', Qt::SkipEmptyParts)) {
        if (keepsLocksLocal(option) && !v.localLockOptions.contains(option)) v.localLockOptions << option;
    }
    return v;
}

QString LogVolume::mountInfoLineOf(const QString& mountInfo, unsigned major, unsigned minor,
                                   const QString& path) {
    const QString device = QStringLiteral("%1:%2").arg(major).arg(minor);
    QString best;
    qsizetype bestLength = -1;
    for (const QString& line : mountInfo.split(u'\n', Qt::SkipEmptyParts)) {
        const MountLine m = parsed(line);
        if (!m.valid || m.device != device) continue;
        // A bind mount of another folder of the same device counts for less than the mount over the path.
        const qsizetype length = leadsTo(m.mountPoint, path) ? m.mountPoint.size() : 0;
        // Starting at -1 lets a mount of length 0 be taken when nothing better comes. For
        // "/srv/logs/a.db", "/srv" (4) beats "/" (1); of two equal lengths the later line wins.
        if (length >= bestLength) {
            best = line;
            bestLength = length;
        }
    }
    return best;
}

LogVolume LogVolume::of(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct statfs fs {};
    struct stat file {};
    // If either call fails, the default volume is returned: its kind is Local, so notice() stays
    // empty.
    if (::statfs(name.constData(), &fs) != 0 || ::stat(name.constData(), &file) != 0) return LogVolume();
    QByteArray mountInfo;
    TextFiles::readBytes(QStringLiteral("/proc/self/mountinfo"), mountInfo);
    // Mount points are listed as real paths, so symbolic links in the log's path must be resolved
    // before the two are compared.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return from(
        static_cast<unsigned long>(fs.f_type),
        mountInfoLineOf(QString::fromUtf8(mountInfo), ::major(file.st_dev), ::minor(file.st_dev), canonical));
}

QString LogVolume::notice() const {
    if (!isShared()) return QString();
    const char* what = kind == Kind::Nfs    ? "an NFS share"
                       : kind == Kind::Smb  ? "an SMB share"
                       : kind == Kind::Fuse ? "a FUSE file system"
                                            : "a network file system";
    QString text = QStringLiteral("The log file lies on %1").arg(QLatin1String(what));
    // Both values go in with one arg() call, so a "%1" inside the source's name is not replaced in
    // turn.
    if (!type.isEmpty()) text += QStringLiteral(" (%1 from %2)").arg(type, source);
    text += QStringLiteral(".");
    // A lock option actually found takes precedence over the general remark on FUSE, so at most
    // one of the two is added.
    if (!localLockOptions.isEmpty())
        text += QStringLiteral(
                    "  It is mounted with %1, which keeps file locks on this computer: stations on other "
                    "computers cannot see them, so this share is not safe for a log that several computers "
                    "write.")
                    .arg(localLockOptions.join(QStringLiteral(", ")));
    else if (kind == Kind::Fuse)
        text += QStringLiteral(
            "  Whether its file locks reach the other computers depends on what serves it: sshfs, WebDAV "
            "and sync folders keep them on this computer.");
    return text +
           QStringLiteral(
               "\r\n\r\nSafe for a log that several computers write: one station's own disk, shared to "
               "the others over SMB with byte-range locks or over NFS (version 4, or version 3 with "
               "its lock service).  Not safe: sshfs, WebDAV, cloud or sync folders, and mounts with "
               "nobrl, nolock or local_lock.  Should this station find another one whose file lock it "
               "cannot see, it stops writing to the log and says so.");
}
