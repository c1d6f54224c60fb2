#pragma once

#include "test_environment.h"
#include "weak_list.h"
#include "weak_memory.h"

#include <QDate>
#include <QTest>

#include <algorithm>

// A drill over the weak problems as the title screen starts it: sample problem 0 missed twice
// and sample problem 1 once, in the drill kaki_mode chooses, so that the drill set holds
// problem 0 at the even places and problem 1, five times, at the odd ones.
inline void loadTwoWeakProblems(TestEnvironment &env, bool kaki_mode)
{
    const QString mode = kaki_mode ? QStringLiteral("かく") : QStringLiteral("よむ");
    env.writeBytes(QStringLiteral("kanji25.nig"),
                   sampleWeakFileBytes({{0, mode, 2, 0}, {1, mode, 1, 0}}));
    env.state.kaki_mode = kaki_mode;
    const WeakList list(env.store.readWeakProblems(learnerChoice(env.state)).entries);
    QVERIFY(loadWeakSet(env.state, list));
}

// The cases of such a drill, as a test's data: which of the five askings of the repeated
// problem are missed ("missed", counted from 1), everything else answered right, and what the
// memory then holds of it. Missed once before, it leaves the list with three right answers in
// a row after its last miss.
inline void addRepeatedProblemCases()
{
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("rightInARow");
    QTest::addColumn<bool>("weak");
    QTest::newRow("missed at the first asking") << QList<int>{1} << 2 << 4 << false;
    QTest::newRow("missed at the middle asking") << QList<int>{3} << 2 << 2 << true;
    QTest::newRow("missed at the last asking") << QList<int>{5} << 2 << 0 << true;
    QTest::newRow("missed at the first and the fourth") << QList<int>{1, 4} << 3 << 1 << true;
}

// Checks what the weak-problem memory keeps of the repeated problem once the drill that ended
// is remembered as the score screen has it remembered.
inline void checkRepeatedProblemKept(TestEnvironment &env)
{
    QFETCH(int, wrong);
    QFETCH(int, rightInARow);
    QFETCH(bool, weak);
    const LearnerChoice who = learnerChoice(env.state);
    QCOMPARE(env.store.recordWeakProblems(who, weakOutcomes(env.state), QDate(2026, 12, 20)),
             DataStatus::Saved);
    const QList<WeakEntry> entries = env.store.readWeakProblems(who).entries;
    const auto kept = std::find_if(entries.cbegin(), entries.cend(), [](const WeakEntry &entry) {
        return entry.problem.mondai_bun == sampleProblems().at(1).sentence;
    });
    QVERIFY(kept != entries.cend());
    QCOMPARE(int(kept->wrong), wrong);
    QCOMPARE(int(kept->rightInARow), rightInARow);
    QCOMPARE(WeakList::isWeak(*kept), weak);
}

// Whether problem k of the arrays is the repeated sample problem 1 of such a drill.
inline bool isTheRepeatedProblem(const SharedState &state, int k)
{
    return state.mondai_bun[std::size_t(k)] == sampleProblems().at(1).sentence;
}
