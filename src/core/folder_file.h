#pragma once

#include "data_status.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// Files the program puts into a folder that others share: every new content is written to a
// temporary file of the program's own inside the folder, through the folder itself (never
// through a path that a link planted meanwhile could redirect), pushed to the disk, and then
// renamed over the file's name. A rename replaces whatever has the name; it never writes
// through a link. Network shares refuse a rename or a removal for a moment while another
// machine has the file open, so those are tried again for a short while.

// Every temporary file of the program's saves starts with this; only such files are removed
// when the program cleans up after a copy that was killed in the middle of a save.
inline constexpr char temporaryFilePrefix[] = ".manapon-tmp-";

// How long a rename or a removal that a share refuses for a moment (EBUSY, EEXIST, EPERM) is
// tried again before it counts as failed.
inline constexpr std::chrono::milliseconds shareRetryTime{2000};

enum class ExistingFile {
    Replace,          // whatever has the name is replaced
    RefuseIfNotPlain, // a link, a folder or anything but a regular file there is left alone
    KeepIfPresent,    // the file is only made when nothing has the name yet
};

// Puts bytes under the file's name in its folder as described above. Failed when the folder
// cannot take the file; Refused when what has the name is no regular file and existing says
// so; Exists when existing is KeepIfPresent and the name is taken. When the folder can be
// written by its group (a class sharing it), the new file is readable and writable by the
// group too, whatever the process's file-creation mask, which is never changed.
// With folderMark, the folder as it is opened for the write must hold a regular file of that
// name, else nothing is written (NotConnected): a share taken away between the program's last
// look and the write leaves the bare mount point under the same name. While the mark's own
// lock stands beside it (another copy replacing it), a missing mark is looked for again for up
// to replacedMarkWait.
inline constexpr std::chrono::milliseconds replacedMarkWait{500};
DataStatus replaceFileInFolder(const QString &path, const QByteArray &bytes, ExistingFile existing,
                               const QString &folderMark = QString());

// Whether the folder holds a regular file named mark (not a link); while the mark's own lock
// stands beside it (another copy replacing it), a missing mark is looked for again for up to
// replacedMarkWait. False when the folder cannot be opened.
bool folderMarkStands(const QString &folder, const QString &mark);

// Removes the file at path, trying again while a share refuses it for a moment. True when the
// file is gone (or was never there).
bool removeFileInFolder(const QString &path);
// The same for an empty folder.
bool removeEmptyFolderInFolder(const QString &path);
