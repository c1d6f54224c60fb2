#include "file_systems.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;

namespace {

bool localDiskType(const struct statfs &info)
{
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0xF2F52010UL: // f2fs
    case 0x2FC12FC1UL: // zfs
    case 0x01021994UL: // tmpfs
    case 0x858458F6UL: // ramfs
    case 0x794C7630UL: // overlayfs
    case 0x4D44UL:     // vfat
    case 0x2011BAB0UL: // exfat
    case 0x7366746EUL: // ntfs3
        return true;
    default:
        return false;
    }
}

// The type of the file system on the device, as the process's mount table names it
// ("fuse.sshfs", "fuse.smbnetfs"); empty when not found.
QByteArray mountTypeOf(dev_t device)
{
    QFile table(u"/proc/self/mountinfo"_s);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wanted =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    QByteArray type;
    // id parent major:minor root mount-point options [optional fields...] - type source options
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-", 6);
        if (dash < 0 || dash + 1 >= fields.size() || fields.at(2) != wanted)
            continue;
        type = fields.at(dash + 1); // a later line mounted over an earlier one
    }
    return type;
}

} // namespace

bool fileOnLocalDisk(int fd)
{
    struct statfs info {};
    return ::fstatfs(fd, &info) == 0 && localDiskType(info);
}

bool pathOnLocalDisk(const QString &path)
{
    struct statfs info {};
    return ::statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info) == 0 &&
           localDiskType(info);
}

bool createIsExclusiveIn(const QString &folder)
{
    constexpr unsigned long fuseMagic = 0x65735546UL;
    const QByteArray native = QFile::encodeName(folder);
    struct statfs info {};
    // A folder that cannot be looked at takes no lock either way.
    if (::statfs(native.constData(), &info) != 0 ||
        static_cast<unsigned long>(info.f_type) != fuseMagic)
        return true;
    struct stat standing {};
    if (::stat(native.constData(), &standing) != 0)
        return true;
    // sshfs makes a file only when it is not there: the SFTP server opens it exclusively.
    return mountTypeOf(standing.st_dev) == "fuse.sshfs";
}
