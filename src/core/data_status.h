#pragma once

// How reading or changing one of the program's files ended. Every reader, writer and change of
// a data file tells its outcome in these words, and one place turns an outcome into what the
// user is told.
enum class DataStatus {
    // Reading
    Read,    // read whole
    Missing, // nothing there
    Short,   // the file ended between two items before its count was reached; what was there
             // was read, and a save keeps it
    // Changing
    Saved,     // written
    Unchanged, // the change needed nothing written
    // Either: nothing was written, and a file that is there is as it was
    Damaged,      // part of the file cannot be read, so it is never replaced by what was read
    Refused,      // a link, a folder or anything but a plain file stands at the file's place
    Unreadable,   // the file exists but cannot be opened: nothing of it is known
    Busy,         // another copy of the program held the file's lock too long
    Failed,       // the file could not be written; the old file is whole
    Unstorable,   // the text holds a character the file cannot hold
    NoFile,       // the learner's name cannot name a file inside the program folder
    Full,         // the file already holds as many records as it may
    Exists,       // what was to be added is there already
    NotConnected, // the class folder is not there (its network drive is not connected)
    Unreachable,  // the class server cannot be reached now
    NotAllowed,   // the class server refused the change to this account
};

// True for the outcomes after which the file's content is known: read whole or in part, or
// nothing there.
constexpr bool wasRead(DataStatus status)
{
    return status == DataStatus::Read || status == DataStatus::Missing ||
           status == DataStatus::Short;
}

// True when the change took effect (or needed none).
constexpr bool wasStored(DataStatus status)
{
    return status == DataStatus::Saved || status == DataStatus::Unchanged;
}
