#pragma once

#include "data_file.h"
#include "store.h"
#include "store_decorator.h"

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>

// True when a run whose record ended so may be saved later: another copy kept the file, or it
// could not be written now. Every other outcome is told when the run ends, and the run is not
// kept.
constexpr bool worthKeeping(DataStatus record)
{
    return record == DataStatus::Busy || record == DataStatus::Failed ||
           record == DataStatus::Short || record == DataStatus::NotConnected ||
           record == DataStatus::Unreachable;
}

// True when the run's record went in but its weak problems may be saved later (their file is
// busy, cannot be written now, or its share is away): they are kept alone, so that the record
// is never saved twice.
bool keepsWeakProblems(const PendingRun &run, const RunSaving &saving);

// True when a kept run whose delivery ended so stays kept for the next chance. Besides the
// outcomes it was kept for, its results may stand so that nothing can be done with them until
// somebody mends them (a link there, a file that cannot be read, a damaged file a teacher
// clears): nobody is told at a delivery, so such a run is not given up. A run the results
// refuse by their rules (they are full, the learner's name names no file, a character they
// cannot hold) leaves the outbox unsaved, as it would have been had it been saved at once.
constexpr bool waitsForDelivery(DataStatus record)
{
    return worthKeeping(record) || record == DataStatus::Refused ||
           record == DataStatus::Unreadable || record == DataStatus::Damaged;
}

// The runs of this user that could not be saved when they ended, in a file of the user's own
// ("mihozon.dat" in the user's data folder), so that a run is never lost on the way off the
// score screen: it is saved at the next chance, in the order the runs ended, and then leaves
// the file. The file is changed like every data file, under its lock, so two copies of the
// program never save one run twice.
//
// A file that cannot be read whole (damaged, ending before its count of runs, a link or
// anything but a regular file, unreadable) is left byte for byte: nothing of it is delivered,
// and keep adds nothing to it (Damaged, Refused, Unreadable). A file that is empty, or holds
// blank lines only, holds no runs.
class RunOutbox {
public:
    RunOutbox(QString path, std::chrono::milliseconds lockWait = DataFileLock::defaultWait);

    const QString &path() const { return m_path; }

    // Keeps the run to be saved later (the user's data folder is made when it is missing);
    // anything but Saved means it could not be kept.
    DataStatus keep(const PendingRun &run);

    // Tries every kept run of programFolder, oldest first; those saved, and those that the
    // results refuse by their rules, leave the file. A run whose record goes in but whose weak
    // problems cannot be saved now stays for its weak problems alone; weak problems that their
    // file refuses by what it is (damaged, a link, unreadable) go, as they go at a run's end,
    // for they would hold up every later run of the folder until somebody mends that file. Nothing
    // is tried unless the file can be written now: a run saved but still listed would be saved
    // again at the next chance. Returns the runs whose record was saved, and those kept for their
    // weak problems alone whose weak problems were. A run is saved again at the next chance only
    // when the program dies, or the file stops taking writes, between its save and the
    // rewrite that follows the deliveries: the results cannot tell it from another run with
    // the same record (the same day, set and points), so they are not asked.
    // A run of a learner the store no longer keeps results for (removed from the list since)
    // leaves the file unsaved, so that no file of the learner is made again; one whose learner
    // cannot be looked up now waits like a run that cannot be saved now.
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
// sentence, kanji, iti, mojisu, "かく" or "よむ", right; in code page 932 with CR LF. Its
// numbers are read only as the writer writes them: anything else is damage. A file holding a
// run kept for its weak problems alone is of the second form: its first line is "mihozon",2,
// and every run's line holds, after its day, whether its record is in already (such a run has
// at least one problem). The third form, which the program writes whenever a run has an id (a
// run that ended has one, made when it ended), is the second with "mihozon",3 and every run's
// id before its program folder.
struct PendingRunsRead {
    QList<PendingRun> runs;
    DataStatus state = DataStatus::Missing;
};
PendingRunsRead readPendingRuns(ItemReader &reader);
ItemWriter pendingRunsItems(const QList<PendingRun> &runs);

// The store the windows use: every change of what is kept first saves the runs kept in the
// outbox, oldest first, so that a run kept on this computer reaches the store at the next
// chance; a run that cannot be saved now is kept there.
class KeptRunsStore final : public StoreDecorator {
public:
    KeptRunsStore(Store &inner, RunOutbox &outbox, QString place);

    LearnersChange addLearner(const QString &name) override;
    LearnersChange removeLearners(const QStringList &names) override;
    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override;
    DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) override;
    DataStatus clearResults(const LearnerChoice &who) override;
    DataStatus recordWeakProblems(const LearnerChoice &who, const QList<WeakOutcome> &outcomes,
                                  const QDate &today) override;

    RunSaving saveRun(const PendingRun &run) override;
    void saveWaitingRuns() override { deliverKept(); }

private:
    void deliverKept();

    RunOutbox &m_outbox;
    QString m_place;
};
