#pragma once

#include "data_file.h"
#include "store.h"

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>

// True when a run whose record ended so may be saved later: another copy kept the file, or it
// could not be written now. Every other outcome stays as it is however often it is tried.
constexpr bool worthKeeping(DataStatus record)
{
    return record == DataStatus::Busy || record == DataStatus::Failed ||
           record == DataStatus::Short || record == DataStatus::NotConnected;
}

// The runs of this user that could not be saved when they ended, in a file of the user's own
// ("mihozon.dat" in the user's data folder), so that a run is never lost on the way off the
// score screen: it is saved at the next chance, in the order the runs ended, and then leaves
// the file. The file is changed like every data file, under its lock, so two copies of the
// program never save one run twice.
class RunOutbox {
public:
    RunOutbox(QString path, std::chrono::milliseconds lockWait = DataFileLock::defaultWait);

    const QString &path() const { return m_path; }

    // Keeps the run to be saved later (the user's data folder is made when it is missing);
    // anything but Saved means it could not be kept.
    DataStatus keep(const PendingRun &run);

    // Tries every kept run of programFolder, oldest first; those saved, and those that can never
    // be saved, leave the file. Returns the runs whose record was saved.
    QList<PendingRun> deliver(Store &store, const QString &programFolder);

    // The file holds at most this many runs; a run beyond them is not kept.
    static constexpr int limit = 1000;

private:
    QString m_path;
    std::chrono::milliseconds m_lockWait;
};

// The format of the file: the count on a line of its own, then for every run its program
// folder, the learner choice (kojin_kiroku, siyousya), the five fields of its record, its day
// as "2026/12/20" and the count of its problems on one line, and a line for each problem:
// sentence, kanji, iti, mojisu, "かく" or "よむ", right; in code page 932 with CR LF.
struct PendingRunsRead {
    QList<PendingRun> runs;
    DataStatus state = DataStatus::Missing;
};
PendingRunsRead readPendingRuns(ItemReader &reader);
ItemWriter pendingRunsItems(const QList<PendingRun> &runs);

// The store the windows use: every change of what is kept first saves the runs kept in the
// outbox, oldest first, so that a run kept on this computer reaches the store at the next
// chance; a run that cannot be saved now is kept there.
class KeptRunsStore final : public Store {
public:
    KeptRunsStore(Store &inner, RunOutbox &outbox, QString place);

    SettingsRead readDisplaySettings() override { return m_inner.readDisplaySettings(); }
    DataStatus changeDisplaySettings(const DisplaySettings &fallback,
                                     const std::function<void(DisplaySettings &)> &change) override
    {
        return m_inner.changeDisplaySettings(fallback, change);
    }
    bool resultsSwitch() const override { return m_inner.resultsSwitch(); }
    bool setResultsSwitch(bool on) override { return m_inner.setResultsSwitch(on); }

    LearnersRead readLearners() override { return m_inner.readLearners(); }
    LearnersChange addLearner(const QString &name) override;
    LearnersChange removeLearners(const QStringList &names) override;

    ResultsTable readResults(const LearnerChoice &who) override { return m_inner.readResults(who); }
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override;
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override;
    DataStatus clearResults(const LearnerChoice &who) override;
    QString resultsName(const LearnerChoice &who) const override
    {
        return m_inner.resultsName(who);
    }

    WeakFileRead readWeakProblems(const LearnerChoice &who) override
    {
        return m_inner.readWeakProblems(who);
    }
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override;
    QString weakProblemsName(const LearnerChoice &who) const override
    {
        return m_inner.weakProblemsName(who);
    }

    RunSaving saveRun(const PendingRun &run) override;
    void saveWaitingRuns() override { deliverKept(); }

private:
    void deliverKept();

    Store &m_inner;
    RunOutbox &m_outbox;
    QString m_place;
};
