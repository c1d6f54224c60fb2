#pragma once

#include "store.h"

// A store that hands every call to the store it wraps; a decorator overrides only what it
// adds to. Saving a finished run is left to Store's own rule, which goes through this store's
// addRun and recordWeakProblems, so that what a decorator changes there applies to runs too.
class StoreDecorator : public Store {
public:
    explicit StoreDecorator(Store &inner) : m_inner(inner) {}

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
        return m_inner.addRun(who, record);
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

    std::optional<bool> keepsResultsOf(const LearnerChoice &who) override
    {
        return m_inner.keepsResultsOf(who);
    }

protected:
    Store &m_inner;
};
