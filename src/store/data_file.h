#pragma once

#include "data_status.h"
#include "item_reader.h"
#include "text_file.h"

#include <QLockFile>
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
};

// Reads the data file at path without following a link and without waiting on a pipe or a
// device.
DataFileRead readDataFile(const QString &path);

// Replaces the data file at path like saveTextFile, unless what stands at path now is a link
// or not a regular file (Refused).
DataStatus saveDataFile(const QString &path, const QString &text);
// The same with the text of writer, unless a string was refused (Unstorable).
DataStatus saveDataItems(const QString &path, const ItemWriter &writer);

// The lock beside a data file ("k5siyou.dat.lock" for "k5siyou.dat"), held from construction
// to destruction. Another copy that holds it is waited for as long as wait; a lock left by a
// copy that died is taken over, at once on the same machine and after staleAfter from
// another machine, whose processes cannot be seen.
class DataFileLock {
public:
    // Longer than any save takes on a slow share, and longer than the clocks of the machines
    // of one school usually differ (the age of a lock is measured against this machine's clock).
    static constexpr std::chrono::minutes staleAfter{3};
    // How long the program waits for another copy's lock before it tells the user.
    static constexpr std::chrono::milliseconds defaultWait{5000};

    DataFileLock(const QString &dataFilePath, std::chrono::milliseconds wait);
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    bool held() const { return !m_failure; }
    // Why the lock is not held: Busy (another copy holds it), Refused (what stands at the lock's
    // place is no regular file) or Failed (it cannot be made: the folder cannot be written).
    DataStatus failure() const { return m_failure.value_or(DataStatus::Saved); }

private:
    QLockFile m_lock;
    std::optional<DataStatus> m_failure;
};

// Makes the new content of a data file from the file as it is now: file is Read (with its
// reader), Missing, or Damaged when the file is larger than any of the program's. Saved asks
// for out to be written; any other outcome is the change's answer, and nothing is written.
using DataChange = std::function<DataStatus(DataFileRead &file, ItemWriter &out)>;

// The one way a data file is changed: under its lock the file is read again, change makes the
// new content from it and the file is replaced. A file that is a link, no regular file or
// unreadable is left as it is (nothing of it could be kept).
DataStatus changeDataFile(const QString &path, std::chrono::milliseconds lockWait,
                          const DataChange &change);
