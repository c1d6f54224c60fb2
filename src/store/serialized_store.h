#pragma once

#include "store.h"

#include <mutex>

// A store that lets one thread in at a time: the windows' thread and the thread that does the
// work that may wait share one store, whose files, connections and kept runs are not made to
// be changed from two threads at once. A call on one thread waits while the other's is under
// way.
class SerializedStore final : public Store {
public:
    explicit SerializedStore(Store &inner) : m_inner(inner) {}

    SettingsRead readDisplaySettings() override;
    DataStatus changeDisplaySettings(const DisplaySettings &fallback,
                                     const std::function<void(DisplaySettings &)> &change) override;
    bool resultsSwitch() const override;
    bool setResultsSwitch(bool on) override;

    LearnersRead readLearners() override;
    LearnersChange addLearner(const QString &name) override;
    LearnersChange removeLearners(const QStringList &names) override;

    ResultsTable readResults(const LearnerChoice &who) override;
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override;
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override;
    DataStatus clearResults(const LearnerChoice &who) override;
    QString resultsName(const LearnerChoice &who) const override;

    WeakFileRead readWeakProblems(const LearnerChoice &who) override;
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override;
    QString weakProblemsName(const LearnerChoice &who) const override;

    std::optional<bool> keepsResultsOf(const LearnerChoice &who) override;

    RunSaving saveRun(const PendingRun &run) override;
    void saveWaitingRuns() override;

private:
    // Recursive: a store may call itself, as Store's own saveRun does.
    mutable std::recursive_mutex m_mutex;
    Store &m_inner;
};
