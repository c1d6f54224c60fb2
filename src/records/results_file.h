#pragma once

#include "results_table.h"

#include <QString>

#include <optional>

// The results files in the program folder: "kanji25.dat" for everybody, "k5" + name + ".dat"
// for a chosen learner. A file is the record count on a line of its own, then the five fields
// of every record, oldest first, each quoted on a line of its own, in code page 932 with CR LF.

// The file the learner choice names, or nullopt when the learner's name cannot name a file
// inside the program folder.
std::optional<QString> resultsFileName(bool kojin_kiroku, const QString &siyousya);

// Reads the file: the count (plain or printed with blanks), then that many records, at most
// as many as the table labels. A missing, damaged or short file gives what could be read.
ResultsTable kiroku_yomu(const QString &path);

enum class WriteResult {
    Saved,
    TooMany,     // more records than the file may hold: the file is left as it is
    KeptDamaged, // the file could not be read whole: it is left as it is, so nothing unread is lost
    NoFile,      // the learner's name cannot name a file: nothing written
    Unstorable,  // a field holds a character the file cannot hold: nothing written
    Failed,      // the file could not be written: the old file is whole
};

// The text of a file holding the table's records.
QString resultsFileText(const ResultsTable &table);

// Replaces the file by the table's records, unless that would lose something.
WriteResult kiroku_kaku(const QString &path, const ResultsTable &table);

// Replaces the file by the count 0 alone.
WriteResult kiroku_kesu(const QString &path);
