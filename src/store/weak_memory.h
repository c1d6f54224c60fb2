#pragma once

#include "store.h"

#include <QList>
#include <QString>

class WeakList;
struct SharedState;

// The name a drill over the weak problems gives its set in the learned content.
inline const QString weakSetName = QStringLiteral("にがて");

// What the drill that just ended adds to the weak-problem memory: the ten problems of the
// arrays, as kaki_mode read them, each with seikai_mondai, in the order the drill asked them
// (mondai_jyun), so that a problem the drill repeats counts its answers in the order they were
// given; problems the drill could not ask are left out.
QList<WeakOutcome> weakOutcomes(const SharedState &state);

// Puts the drill set of the drill kaki_mode chooses into the problem arrays as reading a set
// does, and "よむ,にがて" or "かく,にがて" into gakusyu_naiyou; false, changing nothing, when
// the list holds no weak problem of that drill.
bool loadWeakSet(SharedState &state, const WeakList &list);

// Puts the problems of the drill kaki_mode chooses into the problem arrays as loadWeakSet
// does, in the order given, repeated in that order to fill the set; false, changing nothing,
// when none of them is of that drill.
bool loadWeakProblems(SharedState &state, const QList<WeakProblem> &problems);
