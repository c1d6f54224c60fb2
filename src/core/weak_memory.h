#pragma once

#include "message.h"
#include "weak_list.h"

#include <QDate>
#include <QString>

#include <optional>

using namespace Qt::StringLiterals;

class ProgramFolder;
struct SharedState;

// The weak-problem memory of the learner choice (kojin_kiroku, siyousya) in the program
// folder: what a finished drill adds to it, and the drill it offers.

// The name a drill over the weak problems gives its set in the learned content.
inline const QString weakSetName = u"にがて"_s;

// Adds the outcome of the drill that just ended (seikai_mondai for the ten problems of the
// arrays, as kaki_mode read them; problems without a sentence are left out) to the file, under
// its lock and on the file as it is now. nullopt when that was saved; otherwise the message
// that tells why not, and the file is as it was. A file that cannot be read whole is never
// replaced.
std::optional<Message> recordWeakProblems(const SharedState &state, const ProgramFolder &folder,
                                          const QDate &today);

// The file's problems as far as they can be read; none when the learner's name names no file.
WeakList readWeakList(const SharedState &state, const ProgramFolder &folder);

// Puts the drill set of the drill kaki_mode chooses into the problem arrays as reading a set
// does, and "よむ,にがて" or "かく,にがて" into gakusyu_naiyou; false, changing nothing, when
// the list holds no weak problem of that drill.
bool loadWeakSet(SharedState &state, const WeakList &list);
