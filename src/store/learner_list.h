#pragma once

#include "data_file.h"
#include "text_file.h"

class ItemReader;
class ItemWriter;

#include <QString>
#include <QStringList>

// The learner list "k5siyou.dat": the count as a printed number, then one unquoted name a
// line, in the order the learner selection shows them.

// The most names a list holds: its count is a 16-bit number.
inline constexpr int learnerListLimit = 32767;

// The names of the list at path. A missing or empty file is an empty list, and so is a file
// whose count is 0 or no number at all; a list that breaks off early gives the names read
// before the break. A link or anything but a regular file is not read: an empty list.
QStringList readLearnerList(const QString &path);
QStringList readLearnerList(ItemReader &reader);

struct LearnerListRead {
    QStringList names;
    DataStatus state = DataStatus::Missing;
};
// The same, telling how the file was found.
LearnerListRead readLearnerListFile(const QString &path);
// The names of a list's items: Short when the list ends before its count of names, Damaged
// (with the names before the damage) when the count is negative or beyond 16 bits or a name
// cannot be read or runs over a line end. Such a list is never written back: the names it holds out
// of sight would go.
LearnerListRead readLearnerListItems(ItemReader &reader);

// The items of a learner list holding names.
ItemWriter learnerListItems(const QStringList &names);

// The text of a new learner's results file: no rows yet.
QString newLearnerResultsText();

// True when fileName, looked up in a folder whose entries are folderEntries, names a file that
// is listed under another spelling: a file system that does not tell letter case apart would
// let a new learner's results file replace that other learner's.
bool takenByAnotherSpelling(const QString &fileName, bool exists, const QStringList &folderEntries);
