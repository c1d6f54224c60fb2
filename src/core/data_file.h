#pragma once

#include "item_reader.h"
#include "text_file.h"

#include <QLockFile>
#include <QString>

#include <chrono>
#include <optional>

class ItemWriter;

// The data files of the program folder (the settings file, the learner list and the results
// files) are shared by every copy of the program that runs on that folder, on one machine or on
// many over a school's file server. Every change of one is made under the lock beside it, on
// the file as read again under that lock, and a data file that is a link or anything but a
// regular file is neither read nor written: anybody who can write to the folder could plant
// one to make the program read or overwrite a file elsewhere.

// How a data file was found when it was read.
enum class DataReadState {
    Read,       // a regular file, read whole
    Missing,    // nothing there
    Refused,    // a link, a folder, a device or another thing that is no regular file
    Unreadable, // a regular file that cannot be opened (permissions): nothing is known of it
    TooLarge,   // larger than any data file of the program: taken as damaged
};

struct DataFileRead {
    DataReadState state = DataReadState::Missing;
    std::optional<ItemReader> reader; // only when state is Read
};

// Reads the data file at path without following a link and without waiting on a pipe or a
// device.
DataFileRead readDataFile(const QString &path);

// Replaces the data file at path like saveTextFile, unless what stands at path now is a link
// or not a regular file (Refused).
SaveResult saveDataFile(const QString &path, const QString &text);
// The same with the text of writer, unless a string was refused (Unstorable).
SaveResult saveDataItems(const QString &path, const ItemWriter &writer);

// The lock beside a data file ("k5siyou.dat.lock" for "k5siyou.dat"), held from construction
// to destruction. Another copy that holds it is waited for a few seconds; a lock left by a
// copy that died is taken over, at once on the same machine and after staleAfter from
// another machine, whose processes cannot be seen.
class DataFileLock {
public:
    // Longer than any save takes on a slow share, and longer than the clocks of the machines
    // of one school usually differ (the age of a lock is measured against this machine's clock).
    static constexpr std::chrono::minutes staleAfter{3};

    explicit DataFileLock(const QString &dataFilePath);
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    bool held() const { return !m_failure; }
    // Why the lock is not held: Busy (another copy holds it), Refused (what stands at the lock's
    // place is no regular file) or WriteFailed (it cannot be made: the folder cannot be written).
    SaveResult failure() const { return m_failure.value_or(SaveResult::Saved); }

    // How long another copy's lock is waited for.
    static std::chrono::milliseconds wait();
    // For tests that hold a lock on purpose and should not wait the full time.
    static void setWait(std::chrono::milliseconds wait);

private:
    QLockFile m_lock;
    std::optional<SaveResult> m_failure;
};

// The prompt that tells, for a teacher, why fileName was left as it was: for Busy, Refused and
// Unreadable. Every other result is told by its caller in its own words; empty for those.
QString dataFileProblem(SaveResult result, const QString &fileName);
