/*
 * Links the problem arrays of the shared state with the weak-problem memory in both directions.
 * weakOutcomes turns a finished drill into outcomes to record, and loadWeakProblems fills the
 * arrays from remembered problems, with loadWeakSet choosing them from a WeakList. kaki_mode
 * decides which array holds the kanji, and has to be set before any of these is called.
 */
#include "weak_memory.h"

#include "weak_list.h"

#include "drill_rules.h"
#include "shared_state.h"

#include <array>
#include <utility>

QList<WeakOutcome> weakOutcomes(const SharedState &state)
{
    // The problems as they were asked; any an order out of joint leaves out follow in the
    // arrays' order, so that every problem counts once.
    std::array<bool, WeakList::setSize> taken{};
    QList<std::size_t> order;
    // Numbers out of range and repeats are skipped: an order beginning 3, 3, 12, 0 gives 3, 0, and
    // the loop below adds those not named.
    for (const qint16 asked : state.mondai_jyun) {
        const auto k = std::size_t(asked);
        if (asked >= 0 && k < taken.size() && !std::exchange(taken[k], true))
            order.append(k);
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (!taken[k])
            order.append(k);
    }
    QList<WeakOutcome> outcomes;
    for (const std::size_t k : order) {
        if (!drill::problemUsable(state, int(k)))
            continue;
        // The same choice of array as in loadWeakProblems; if they differed, a repeated problem
        // would not match its entry and would start a new history.
        outcomes.append({WeakProblem{state.mondai_bun[k],
                                     state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k],
                                     state.iti[k], state.mojisu[k], state.kaki_mode},
                         state.seikai_mondai[k]});
    }
    return outcomes;
}

bool loadWeakSet(SharedState &state, const WeakList &list)
{
    return loadWeakProblems(state, list.drillSet(state.kaki_mode));
}

bool loadWeakProblems(SharedState &state, const QList<WeakProblem> &problems)
{
    QList<WeakProblem> ofTheDrill;
    for (const WeakProblem &problem : problems) {
        if (problem.kaki == state.kaki_mode)
            ofTheDrill.append(problem);
    }
    // Checked before the state is touched, so a refusal changes nothing, and the remainder below
    // never divides by zero.
    if (ofTheDrill.isEmpty())
        return false;
    state.mondai_saigo = qint16(WeakList::setSize - 1);
    for (int k = 0; k < WeakList::setSize; ++k) {
        // With four problems, k = 9 takes 9 % 4 = 1, the second one.
        const WeakProblem &problem = ofTheDrill.at(k % ofTheDrill.size());
        state.mondai_bun[k] = problem.mondai_bun;
        (state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k]) = problem.kanji;
        state.iti[k] = problem.iti;
        state.mojisu[k] = problem.mojisu;
    }
    state.gakusyu_naiyou =
        (state.kaki_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + weakSetName;
    return true;
}
