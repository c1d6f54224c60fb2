#pragma once

#include "data_file_lock.h"
#include "data_status.h"
#include "item_reader.h"
#include "text_file.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class ItemWriter;

// The data files of the program folder (the settings file, the learner list and the results
// files) are shared by every copy of the program that runs on that folder, on one machine or on
// many over a school's file server. Every change of one is made under the lock beside it, on
// the file as read again under that lock, and a data file that is a link or anything but a
// regular file is neither read nor written: anybody who can write to the folder could plant
// one to make the program read or overwrite a file elsewhere.

struct DataFileRead {
    DataStatus state = DataStatus::Missing;
    std::optional<ItemReader> reader; // only when state is Read
    QByteArray bytes;                 // what was read, when state is Read
    // Read from anything but a local disk's file system: a share may serve a size it had cached,
    // or refuse an open for a moment (for a file that could not be opened, where it stands).
    bool onShare = false;
};

// Reads the data file at path without following a link and without waiting on a pipe or a
// device. A reader that does not hold the file's lock may come upon the moment in which another
// copy's save replaces it: a FUSE client moves a file that is open on its mount aside before it
// renames the new one to its name, and Samba's client removes the old file first. While the
// lock beside the file shows such a save, a file that is not there, is no plain file or cannot
// be opened is read again for a short while; only what stays so is told.
//
// A file read through a network share while another machine replaces it may also come out cut
// short although it is whole on the server: sshfs gives the open file the size it had cached
// for the old one, and the read ends there. A new look and open a moment later read it whole.
// With whole, which tells how what was read ends (Read for a file read whole, Short or Damaged
// for one that ends before its count or inside an item), such a read from a share is read again
// for a short while; a file that stays cut is told as it is. A local disk serves the size it
// has, and what it holds is told at once.
using DataFileCheck = std::function<DataStatus(ItemReader &reader)>;
DataFileRead readDataFile(const QString &path, const DataFileCheck &whole = {});

// How long at most such a file is read again before it is told as it is; a file on a share
// that cannot be opened is read again for longer, lock or no lock (smbnetfs refuses an open
// through one mount now and then, as if permission were missing).
inline constexpr std::chrono::milliseconds replacedFileRereadTime{500};
inline constexpr std::chrono::milliseconds refusedOpenRereadTime{2000};
// How long at most a file that reads cut is read again; one that reads the same for
// sameCutTime is cut on the server too and is told at once.
inline constexpr std::chrono::milliseconds cutFileRereadTime{400};
inline constexpr std::chrono::milliseconds sameCutTime{100};

// The same with the one read that is repeated given, so that a share's stale reads can be
// played.
using DataFileReadOnce = std::function<DataFileRead(const QString &path)>;
DataFileRead readDataFile(const QString &path, const DataFileCheck &whole,
                          const DataFileReadOnce &readOnce);

// The same for a copy that holds the file's lock: nobody else replaces the file meanwhile, so it
// is read once.
DataFileRead readDataFileUnderLock(const QString &path);

// Replaces the data file at path by text in code page 932 (see replaceFileInFolder), unless what
// stands at path now is a link or not a regular file (Refused).
DataStatus saveDataFile(const QString &path, const QString &text,
                        const QString &folderMark = QString());
// The same with the text of writer, unless a string was refused (Unstorable).
DataStatus saveDataItems(const QString &path, const ItemWriter &writer,
                         const QString &folderMark = QString());

// Makes the new content of a data file from the file as it is now: file is Read (with its
// reader), Missing, or Damaged when the file is larger than any of the program's. Saved asks
// for out to be written; any other outcome is the change's answer, and nothing is written.
using DataChange = std::function<DataStatus(DataFileRead &file, ItemWriter &out)>;

// The one way a data file is changed: under its lock the file is read again, change makes the
// new content from it and the file is replaced. A file that is a link, no regular file or
// unreadable is left as it is (nothing of it could be kept). A file that ends before its own
// count says, or that reads as damaged, is read again for a while: on a network share another
// machine's save may not be all in sight yet, and cut inside an item it reads as damage. change
// then sees Short or Damaged only when it stayed so, and must not write back what it read (it
// would lose what it could not see).
// How long at most a file that stays short is read again under its lock before the change
// gives up (never longer than the lock is waited for).
inline constexpr std::chrono::milliseconds shortFileRereadTime{2000};

// With folderMark, the file is written only into a folder that holds a file of that name (see
// replaceFileInFolder).
DataStatus changeDataFile(const QString &path, std::chrono::milliseconds lockWait,
                          const DataChange &change, const QString &folderMark = QString());
