#pragma once

#include "results_table.h"
#include "text_file.h"

#include <QString>

#include <optional>

class ItemReader;

// The results files in the program folder: "kanji25.dat" for everybody, "k5" + name + ".dat"
// for a chosen learner. A file is the record count on a line of its own, then the five fields
// of every record, oldest first, each quoted on a line of its own, in code page 932 with CR LF.

// The file the learner choice names, or nullopt when the learner's name cannot name a file
// inside the program folder.
std::optional<QString> resultsFileName(bool kojin_kiroku, const QString &siyousya);

// Reads the file: the count (plain or printed with blanks), then that many records, at most
// as many as the table labels. A missing, damaged or short file gives what could be read; a
// link or anything but a regular file is not read at all (Refused).
ResultsTable kiroku_yomu(const QString &path);
ResultsTable readResults(ItemReader &reader);

enum class WriteResult {
    Saved,
    TooMany,     // more records than the file may hold: the file is left as it is
    KeptDamaged, // the file could not be read whole: it is left as it is, so nothing unread is lost
    NoFile,      // the learner's name cannot name a file: nothing written
    Unstorable,  // a field holds a character the file cannot hold: nothing written
    Failed,      // the file could not be written: the old file is whole
    Busy,        // another copy of the program kept the file's lock: nothing written
    Refused,     // a link or no regular file stands at the file's place: nothing written
    Unreadable,  // the file exists but cannot be read: nothing written, so nothing unread is lost
};

// The text of a file holding the table's records.
QString resultsFileText(const ResultsTable &table);

// Replaces the file by the table's records, unless that would lose something. The caller
// holds the file's lock and has read the table from the file under it.
WriteResult kiroku_kaku(const QString &path, const ResultsTable &table);

// Replaces the file by the count 0 alone; the caller holds the file's lock.
WriteResult kiroku_kesu(const QString &path);

// The result of a save that did not get as far as writing.
WriteResult fromSaveResult(SaveResult result);
