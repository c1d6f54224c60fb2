#pragma once

#include <QString>

// What the program needs to know of the file system a data file stands on. A local disk
// serves the size a file has and refuses an open for good; a share (FUSE, SMB, NFS, or a file
// system not known here) may serve a size it had cached, or refuse an open for a moment.

// Whether the file open at fd is on a local disk.
bool fileOnLocalDisk(int fd);
// Whether the file at path, open or not (its folder is asked), is on a local disk.
bool pathOnLocalDisk(const QString &path);
// Whether an exclusive create in the folder is made only once, from whichever machine: true
// but on FUSE file systems other than sshfs (smbnetfs makes the file whether or not it is
// there), which the process's mount table names by the folder's device.
bool createIsExclusiveIn(const QString &folder);
