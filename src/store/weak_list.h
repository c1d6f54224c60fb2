#pragma once

#include "weak_file.h"

#include <QDate>
#include <QList>

// The rules of the weak-problem memory, without files: every problem asked is remembered with
// how often it was asked and missed; a problem missed and not yet answered right three times
// in a row since is a weak one. The list is kept least recently asked first and holds at most
// weakFileLimit problems, the least recently missed going first when there are more.
class WeakList {
public:
    // Right answers in a row after its last miss that take a problem off the weak list.
    static constexpr int rightInARowToLeave = 3;
    // A drill asks this many questions.
    static constexpr int setSize = 10;

    WeakList() = default;
    explicit WeakList(QList<WeakEntry> entries);

    // One answer to problem, given on today: right when it earned its point. The problem
    // becomes the most recently asked.
    void record(const WeakProblem &problem, bool right, const QDate &today);

    static bool isWeak(const WeakEntry &entry);
    bool hasWeak(bool kaki) const;

    // The ten problems of a drill over the weak problems of one drill kind: the most often
    // missed first, then the least recently right, then the least recently asked; fewer than
    // ten are repeated in that order to fill the set. Empty when there is no weak problem.
    QList<WeakProblem> drillSet(bool kaki) const;

    const QList<WeakEntry> &entries() const { return m_entries; }

private:
    void keepLimit();

    QList<WeakEntry> m_entries;
};
