/*
 * Each method takes the one mutex and makes the same call on the inner store, so calls from
 * different threads run one after another. The guard is a local, so it lets go only once the inner
 * store's result is built, or when an exception leaves the call. The lock covers a single call:
 * between a read and a later change, another thread may change the store.
 */
#include "serialized_store.h"

using Lock = std::lock_guard<std::recursive_mutex>;

SettingsRead SerializedStore::readDisplaySettings()
{
    const Lock lock(m_mutex);
    return m_inner.readDisplaySettings();
}

DataStatus
SerializedStore::changeDisplaySettings(const DisplaySettings &fallback,
                                       const std::function<void(DisplaySettings &)> &change)
{
    // If the inner store runs change during this call, it runs under the lock: a change that
    // waited there for another thread using this store would never end.
    const Lock lock(m_mutex);
    return m_inner.changeDisplaySettings(fallback, change);
}

bool SerializedStore::resultsSwitch() const
{
    const Lock lock(m_mutex);
    return m_inner.resultsSwitch();
}

bool SerializedStore::setResultsSwitch(bool on)
{
    const Lock lock(m_mutex);
    return m_inner.setResultsSwitch(on);
}

LearnersRead SerializedStore::readLearners()
{
    const Lock lock(m_mutex);
    return m_inner.readLearners();
}

LearnersChange SerializedStore::addLearner(const QString &name)
{
    const Lock lock(m_mutex);
    return m_inner.addLearner(name);
}

LearnersChange SerializedStore::removeLearners(const QStringList &names)
{
    const Lock lock(m_mutex);
    return m_inner.removeLearners(names);
}

ResultsTable SerializedStore::readResults(const LearnerChoice &who)
{
    const Lock lock(m_mutex);
    return m_inner.readResults(who);
}

DataStatus SerializedStore::addRun(const LearnerChoice &who, const ResultRecord &record)
{
    const Lock lock(m_mutex);
    return m_inner.addRun(who, record);
}

DataStatus SerializedStore::editRecord(const LearnerChoice &who, const RecordEdit &edit)
{
    const Lock lock(m_mutex);
    return m_inner.editRecord(who, edit);
}

DataStatus SerializedStore::clearResults(const LearnerChoice &who)
{
    const Lock lock(m_mutex);
    return m_inner.clearResults(who);
}

QString SerializedStore::resultsName(const LearnerChoice &who) const
{
    const Lock lock(m_mutex);
    return m_inner.resultsName(who);
}

WeakFileRead SerializedStore::readWeakProblems(const LearnerChoice &who)
{
    const Lock lock(m_mutex);
    return m_inner.readWeakProblems(who);
}

DataStatus SerializedStore::recordWeakProblems(const LearnerChoice &who,
                                               const QList<WeakOutcome> &outcomes,
                                               const QDate &today)
{
    const Lock lock(m_mutex);
    return m_inner.recordWeakProblems(who, outcomes, today);
}

QString SerializedStore::weakProblemsName(const LearnerChoice &who) const
{
    const Lock lock(m_mutex);
    return m_inner.weakProblemsName(who);
}

std::optional<bool> SerializedStore::keepsResultsOf(const LearnerChoice &who)
{
    const Lock lock(m_mutex);
    return m_inner.keepsResultsOf(who);
}

RunSaving SerializedStore::saveRun(const PendingRun &run)
{
    // Forwarded as one call, so that the inner store's own override runs. With a KeptRunsStore
    // inside, delivering the earlier runs, saving this one and keeping it when it cannot be saved
    // are a single step to other threads.
    const Lock lock(m_mutex);
    return m_inner.saveRun(run);
}

void SerializedStore::saveWaitingRuns()
{
    const Lock lock(m_mutex);
    m_inner.saveWaitingRuns();
}
