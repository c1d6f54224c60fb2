/*
 * Keeps the answer history of problems and picks drills from it. The position in m_entries is
 * itself data: record moves a problem to the end, and both keepLimit and drillSet rely on that
 * order to break ties. isWeak is the one test of weakness, shared by hasWeak and drillSet.
 */
#include "weak_list.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Sticks at 32767: a count that wrapped to a negative number would make isWeak take a much missed
// problem for one never missed.
qint16 plusOne(qint16 count)
{
    return count < std::numeric_limits<qint16>::max() ? qint16(count + 1) : count;
}

// Never comes before any date.
bool earlier(const QDate &a, const QDate &b)
{
    // Two null dates are equal, neither earlier, which the stable sorts need to leave such entries
    // in list order.
    if (!a.isValid())
        return b.isValid();
    return b.isValid() && a < b;
}

} // namespace

WeakList::WeakList(QList<WeakEntry> entries) : m_entries(std::move(entries))
{
    keepLimit();
}

void WeakList::record(const WeakProblem &problem, bool right, const QDate &today)
{
    WeakEntry entry;
    entry.problem = problem;
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&problem](const WeakEntry &e) { return e.problem == problem; });
    // Taken out here and appended below, so the problem moves to the end. All five fields must
    // match, so the same word in the reading and the writing drill has two histories.
    if (found != m_entries.end()) {
        entry = *found;
        m_entries.erase(found);
    }
    entry.asked = plusOne(entry.asked);
    if (right) {
        entry.lastRight = today;
        entry.rightInARow = plusOne(entry.rightInARow);
    } else {
        entry.wrong = plusOne(entry.wrong);
        entry.lastWrong = today;
        entry.rightInARow = 0;
    }
    m_entries.append(entry);
    keepLimit();
}

void WeakList::keepLimit()
{
    // With 200 problems that have all been missed, a new one answered right makes the excess 1 and
    // is itself dropped, being the only one never missed.
    const qsizetype excess = m_entries.size() - weakFileLimit;
    if (excess <= 0)
        return;
    // The least recently missed go, the never missed first; of equals, the least recently asked.
    QList<qsizetype> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        return earlier(m_entries.at(a).lastWrong, m_entries.at(b).lastWrong);
    });
    QList<bool> dropped(m_entries.size(), false);
    for (qsizetype i = 0; i < excess; ++i)
        dropped[order.at(i)] = true;
    // Rebuilt in list order, not in the sorted order, so that the least recently asked stay first.
    QList<WeakEntry> kept;
    kept.reserve(weakFileLimit);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!dropped.at(i))
            kept.append(m_entries.at(i));
    }
    m_entries = std::move(kept);
}

bool WeakList::isWeak(const WeakEntry &entry)
{
    return entry.wrong > 0 && entry.rightInARow < rightInARowToLeave;
}

bool WeakList::hasWeak(bool kaki) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [kaki](const WeakEntry &entry) {
        return entry.problem.kaki == kaki && isWeak(entry);
    });
}

QList<WeakProblem> WeakList::drillSet(bool kaki) const
{
    QList<WeakEntry> weak;
    for (const WeakEntry &entry : m_entries) {
        if (entry.problem.kaki == kaki && isWeak(entry))
            weak.append(entry);
    }
    // The list is least recently asked first, which a stable sort keeps among equals.
    std::stable_sort(weak.begin(), weak.end(), [](const WeakEntry &a, const WeakEntry &b) {
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        return earlier(a.lastRight, b.lastRight);
    });
    QList<WeakProblem> set;
    if (weak.isEmpty())
        return set;
    // Three weak problems A, B, C give A B C A B C A B C A; of more than ten, the first ten are
    // taken.
    for (int i = 0; i < setSize; ++i)
        set.append(weak.at(i % weak.size()).problem);
    return set;
}
