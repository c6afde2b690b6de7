#pragma once

#include <QString>
#include <QStringList>

// The volume the log file lies on, as far as sharing it between computers goes: its kind by the file
// system's magic number, and the mount's type, source and the options that keep file locks on this computer.
struct LogVolume {
    enum class Kind { Local, Nfs, Smb, Fuse, OtherNetwork };

    Kind kind = Kind::Local;
    QString type;    // the mount's file system type, "fuse.sshfs" say
    QString source;  // what is mounted, "server:/export" say
    // Options of the mount that keep file locks on this computer (nobrl, nolock, local_lock=posix...).
    QStringList localLockOptions;

    // Reads the volume of the file at `path` from statfs() and /proc/self/mountinfo.
    static LogVolume of(const QString& path);
    // The same from a file system magic number and the mountinfo line of the file's mount (empty when none
    // was found).
    static LogVolume from(unsigned long magic, const QString& mountInfoLine);
    // The mountinfo line of the mount that holds device `major:minor` at `path` (the longest mount point
    // that leads to it); empty when there is none.
    static QString mountInfoLineOf(const QString& mountInfo, unsigned major, unsigned minor,
                                   const QString& path);

    bool isShared() const { return kind != Kind::Local; }
    // What the operator is told once at open about sharing a log from such a volume; empty on a local disk.
    QString notice() const;
};
