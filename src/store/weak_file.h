#pragma once

#include "data_status.h"
#include "item_writer.h"
#include "text_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class ItemReader;

// One problem as a drill asked it: the sentence with the word in kana, the word in kanji, the
// word's place in the sentence, and the drill it was asked in.
struct WeakProblem {
    QString mondai_bun;
    QString kanji;
    qint16 iti = 0;
    qint16 mojisu = 0;
    bool kaki = false; // the writing drill ("かく"), else the reading drill ("よむ")

    friend bool operator==(const WeakProblem &, const WeakProblem &) = default;
};

// What the weak-problem file remembers of one problem.
struct WeakEntry {
    WeakProblem problem;
    qint16 asked = 0;       // times asked
    qint16 wrong = 0;       // times it did not earn its point
    QDate lastWrong;        // null: never wrong
    QDate lastRight;        // null: never right
    qint16 rightInARow = 0; // right answers since the last wrong one

    friend bool operator==(const WeakEntry &, const WeakEntry &) = default;
};

// The weak-problem files beside the results files in the program folder: "kanji25.nig" for
// everybody, "k5" + name + ".nig" for a chosen learner. A file is the count of problems on a
// line of its own, then one line a problem, least recently asked first:
//   "sentence","kanji",iti,mojisu,"よむ" or "かく",asked,wrong,"last wrong","last right",in a row
// with the dates as "2026/12/20" (empty for never), in code page 932 with CR LF.

// The file the learner choice names, or nullopt when the learner's name cannot name a file
// inside the program folder.
std::optional<QString> weakFileName(bool kojin_kiroku, const QString &siyousya);

struct WeakFileRead {
    QList<WeakEntry> entries; // what could be read
    DataStatus state = DataStatus::Missing;
};

// The file holds at most this many problems; no writer writes more.
inline constexpr int weakFileLimit = 200;

WeakFileRead readWeakFile(const QString &path);
WeakFileRead readWeakItems(ItemReader &reader);

ItemWriter weakFileItems(const QList<WeakEntry> &entries);

// The date as the file keeps it, "2026/12/20", or empty for a null date.
QString weakDateText(const QDate &date);
