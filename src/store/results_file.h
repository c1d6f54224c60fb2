#pragma once

#include "data_status.h"
#include "results_table.h"
#include "text_file.h"

#include <QString>

#include <optional>

class ItemReader;
class ItemWriter;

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

// The items of a file holding the table's records.
ItemWriter resultsFileItems(const ResultsTable &table);
