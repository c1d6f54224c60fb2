#include "weak_memory.h"

#include "weak_list.h"

#include "shared_state.h"

QList<WeakOutcome> weakOutcomes(const SharedState &state)
{
    QList<WeakOutcome> outcomes;
    for (int k = 0; k < WeakList::setSize; ++k) {
        if (state.mondai_bun[k].isEmpty())
            continue;
        outcomes.append({WeakProblem{state.mondai_bun[k],
                                     state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k],
                                     state.iti[k], state.mojisu[k], state.kaki_mode},
                         state.seikai_mondai[k]});
    }
    return outcomes;
}

bool loadWeakSet(SharedState &state, const WeakList &list)
{
    const QList<WeakProblem> set = list.drillSet(state.kaki_mode);
    if (set.size() != WeakList::setSize)
        return false;
    state.mondai_saigo = qint16(set.size() - 1);
    for (int k = 0; k < WeakList::setSize; ++k) {
        const WeakProblem &problem = set.at(k);
        state.mondai_bun[k] = problem.mondai_bun;
        (state.kaki_mode ? state.kotae[k] : state.kanji_kotae[k]) = problem.kanji;
        state.iti[k] = problem.iti;
        state.mojisu[k] = problem.mojisu;
    }
    state.gakusyu_naiyou =
        (state.kaki_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + weakSetName;
    return true;
}
