#pragma once

#include "store.h"

#include <optional>

// The store it wraps, with records that cannot be written while recordFailure is set: addRun
// (and so saveRun) then answers it and touches nothing, as a write that fails would leave the
// results. Everything else goes to the wrapped store.
class FailingStore final : public Store {
public:
    explicit FailingStore(Store &inner) : m_inner(inner) {}

    std::optional<DataStatus> recordFailure;

    SettingsRead readDisplaySettings() override { return m_inner.readDisplaySettings(); }
    DataStatus changeDisplaySettings(const DisplaySettings &fallback,
                                     const std::function<void(DisplaySettings &)> &change) override
    {
        return m_inner.changeDisplaySettings(fallback, change);
    }
    bool resultsSwitch() const override { return m_inner.resultsSwitch(); }
    bool setResultsSwitch(bool on) override { return m_inner.setResultsSwitch(on); }

    LearnersRead readLearners() override { return m_inner.readLearners(); }
    LearnersChange addLearner(const QString &name) override { return m_inner.addLearner(name); }
    LearnersChange removeLearners(const QStringList &names) override
    {
        return m_inner.removeLearners(names);
    }

    ResultsTable readResults(const LearnerChoice &who) override { return m_inner.readResults(who); }
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override
    {
        return recordFailure ? *recordFailure : m_inner.addRun(who, record);
    }
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override
    {
        return m_inner.editRecord(who, edit);
    }
    DataStatus clearResults(const LearnerChoice &who) override { return m_inner.clearResults(who); }
    QString resultsName(const LearnerChoice &who) const override
    {
        return m_inner.resultsName(who);
    }

    WeakFileRead readWeakProblems(const LearnerChoice &who) override
    {
        return m_inner.readWeakProblems(who);
    }
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override
    {
        return m_inner.recordWeakProblems(who, outcomes, today);
    }
    QString weakProblemsName(const LearnerChoice &who) const override
    {
        return m_inner.weakProblemsName(who);
    }

private:
    Store &m_inner;
};
