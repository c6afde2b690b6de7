/*
 * Checks how a log file's place is judged: on a local disk or on a network share, and with which
 * lock options that stay on this computer. Classification is tested on a file-system number and a
 * mount line passed in as plain values, so no real share is needed. The choice of the mount line
 * from a mount table is tested apart, on a made-up table. The last test runs the whole path, from
 * a file name to a mount type, on a real temporary file.
 */
#include "logging/LogVolume.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/TextFiles.h"

using Kind = LogVolume::Kind;

TEST(LogVolume, TheKindAndTheOptionsThatKeepLocksLocalComeFromTheMount) {
    struct Case {
        const char* name;
        unsigned long magic;
        const char* line;
        Kind kind;
        QStringList localLocks;
        const char* says;  // in the notice; null: no notice
    };
    // Each line has the layout of Linux mountinfo, with the file-system type, the source and the
    // options after the lone dash. A lock option is expected back only if it makes locks local:
    // local_lock=none yields nothing, while nolock and local_lock=all are both reported, in the
    // order of the line.
    const std::vector<Case> cases = {
        {"a local disk",
         0xEF53,
         "29 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw",
         Kind::Local,
         {},
         nullptr},
        {"NFS with its lock service",
         0x6969,
         "40 29 0:50 / /mnt/log rw,relatime shared:5 - nfs4 server:/contest "
         "rw,vers=4.2,hard,proto=tcp,local_lock=none,addr=10.0.0.2",
         Kind::Nfs,
         {},
         "an NFS share (nfs4 from server:/contest)."},
        {"NFS mounted nolock",
         0x6969,
         "40 29 0:50 / /mnt/log rw - nfs server:/contest rw,vers=3,nolock,local_lock=all",
         Kind::Nfs,
         {"nolock", "local_lock=all"},
         "mounted with nolock, local_lock=all"},
        {"SMB with byte-range locks",
         0xFF534D42,
         "41 29 0:51 / /mnt/log rw - cifs //pc1/contest rw,vers=3.1.1,cache=strict",
         Kind::Smb,
         {},
         "an SMB share"},
        {"SMB mounted nobrl",
         0xFE534D42,
         "41 29 0:51 / /mnt/log rw - smb3 //pc1/contest rw,nobrl,vers=3.0",
         Kind::Smb,
         {"nobrl"},
         "mounted with nobrl"},
        {"sshfs",
         0x65735546,
         "42 29 0:52 / /mnt/log rw,nosuid,nodev - fuse.sshfs op@pc1:/home/op/log rw,user_id=0",
         Kind::Fuse,
         {},
         "sshfs, WebDAV and sync folders keep them on this computer"},
        {"9p, its mount unknown", 0x01021997, "", Kind::OtherNetwork, {}, "a network file system."},
    };
    for (const Case& c : cases) {
        // The last case passes an empty line and still expects OtherNetwork, so the number alone
        // must be enough to settle the kind.
        const LogVolume v = LogVolume::from(c.magic, QString::fromUtf8(c.line));
        EXPECT_EQ(v.kind, c.kind) << c.name;
        EXPECT_EQ(v.localLockOptions, c.localLocks) << c.name;
        EXPECT_EQ(v.isShared(), c.says != nullptr) << c.name;
        // A local disk gives no notice at all, so the checks of its wording are skipped.
        if (!c.says) {
            EXPECT_TRUE(v.notice().isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(v.notice().contains(QString::fromUtf8(c.says)))
            << c.name << ": " << v.notice().toStdString();
        // Every notice says which shares are safe and which are not.
        for (const char* listed : {"SMB with byte-range locks", "lock service",
                                   "sshfs, WebDAV, cloud or sync", "nobrl, nolock or local_lock"}) {
            EXPECT_TRUE(v.notice().contains(QString::fromUtf8(listed))) << c.name << ": " << listed;
        }
    }
}

TEST(LogVolume, TheMountOfTheFileIsTheLongestMountPointOfItsDeviceThatLeadsToIt) {
    // Mountinfo writes a space in a path as \040. The lookup has to decode it to match the plain
    // path, yet it returns the line as it stood. Two devices appear twice here, so the device
    // numbers alone do not settle the line.
    const QString mountInfo =
        "22 1 0:21 / /proc rw - proc proc rw\n"
        "29 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
        "50 29 0:52 / /mnt/contest\\040log rw - fuse.sshfs op@pc1:/log rw\n"
        "51 29 0:52 / /srv/other rw - fuse.sshfs op@pc1:/log rw\n"
        "52 29 8:2 /home/op /home/op rw - ext4 /dev/sda2 rw\n";
    struct Case {
        unsigned major, minor;
        const char* path;
        const char* mountPoint;  // of the line found; null: none
    };
    // Device 8:2 is mounted on / and on /home/op; the log under /home/op takes the longer one,
    // while /var/log.MDB falls back to /. The space in "/ " makes the search text " / ", which the
    // /home/op line does not contain. Device 0:99 is not in the table, so the result is empty.
    for (const Case& c : {Case{0, 52, "/mnt/contest log/TarnelLog.MDB", "/mnt/contest\\040log"},
                          Case{8, 2, "/home/op/TarnelLog.MDB", "/home/op"}, Case{8, 2, "/var/log.MDB", "/ "},
                          Case{0, 99, "/mnt/x/TarnelLog.MDB", nullptr}}) {
        const QString line = LogVolume::mountInfoLineOf(mountInfo, c.major, c.minor, c.path);
        if (!c.mountPoint) {
            EXPECT_TRUE(line.isEmpty()) << c.path;
        } else {
            EXPECT_TRUE(line.contains(QString(" ") + c.mountPoint)) << c.path << ": " << line.toStdString();
        }
    }
}

TEST(LogVolume, AFileOnThisMachineHasItsMountFound) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TarnelLog.MDB");
    ASSERT_TRUE(TextFiles::writeBytes(path, "x"));
    const LogVolume v = LogVolume::of(path);
    EXPECT_FALSE(v.type.isEmpty());
    // A missing file has no mount to report, which shows as an empty type instead of an error.
    EXPECT_EQ(LogVolume::of(dir.filePath("missing.MDB")).type, QString());
}
