#pragma once

#include "data_status.h"
#include "results_table.h"
#include "settings_file.h"
#include "shared_state.h"
#include "weak_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Whose results and weak problems: everybody together, or the chosen learner.
struct LearnerChoice {
    bool kojin_kiroku = false;
    QString siyousya;

    friend bool operator==(const LearnerChoice &, const LearnerChoice &) = default;
};

struct LearnersRead {
    QStringList names;
    DataStatus status = DataStatus::Missing;
};

// A change of the learner list: how it ended, the list as it stands afterwards (as read under
// the change, when nothing could be written), and the file that the outcome is about.
struct LearnersChange {
    DataStatus status = DataStatus::Unchanged;
    QStringList names;
    QString fileName;
    // The names the change took out of the list.
    QStringList removed;
};

// The record a results table edits: where it stood and what it held when it was read, so
// that a record another copy of the program added meanwhile is never the one changed.
struct RecordEdit {
    qsizetype row = 0;
    ResultRecord asRead;
    QString namae;
    QString gakunen;
};

// One problem of a finished drill, and whether it earned its point.
struct WeakOutcome {
    WeakProblem problem;
    bool right = false;

    friend bool operator==(const WeakOutcome &, const WeakOutcome &) = default;
};

// A finished run on its way into what is kept: its record and the weak problems it adds, for
// the learner choice of the place (the program folder) it was run on.
struct PendingRun {
    QString programFolder;
    LearnerChoice who;
    ResultRecord record;
    QDate day;
    QList<WeakOutcome> weak;
    // Its record is in the results already: only its weak problems wait, because the weak
    // problems' file could not take them when the record went in.
    bool recordSaved = false;
    // Made when the run ends and kept with it, so that a store that can tell runs apart (the
    // class server) takes a run delivered twice only once.
    QString runId;

    friend bool operator==(const PendingRun &, const PendingRun &) = default;
};

// How saving a finished run ended.
struct RunSaving {
    DataStatus record = DataStatus::Unchanged; // its record
    DataStatus weak = DataStatus::Unchanged;   // its weak problems, once the record is saved
    // Keeping it for later, when the record waits, or when only its weak problems do.
    DataStatus kept = DataStatus::Unchanged;
};

// Everything the program keeps besides the problem sets: the display settings and the results
// switch, the learner list, the results of everybody and of each learner, and the weak-problem
// memory. Windows and their logic reach what is kept only through this, so they never know
// where it lives. Every change is made on what is kept now, never on what was read earlier:
// other copies of the program may change the same things at any moment.
class Store {
public:
    virtual ~Store() = default;

    virtual SettingsRead readDisplaySettings() = 0;
    // Applies change to the settings kept now (fallback when there are none or they are
    // damaged), so that a setting another copy stored meanwhile stays.
    virtual DataStatus
    changeDisplaySettings(const DisplaySettings &fallback,
                          const std::function<void(DisplaySettings &)> &change) = 0;
    // The per-user switch of the results feature.
    virtual bool resultsSwitch() const = 0;
    // false when it could not be kept.
    virtual bool setResultsSwitch(bool on) = 0;

    virtual LearnersRead readLearners() = 0;
    // Adds a learner, with empty results and no weak problems; Exists when the name, or a
    // name the same file would stand for, is taken.
    virtual LearnersChange addLearner(const QString &name) = 0;
    // Takes the names out of the list, with their results and weak problems; names that are
    // no longer listed are left alone.
    virtual LearnersChange removeLearners(const QStringList &names) = 0;

    virtual ResultsTable readResults(const LearnerChoice &who) = 0;
    // Appends the record of a finished run; Full when as many records are kept as may be.
    virtual DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) = 0;
    // Gives the record the edit names its name and grade.
    virtual DataStatus editRecord(const LearnerChoice &who, const RecordEdit &edit) = 0;
    // Removes every record.
    virtual DataStatus clearResults(const LearnerChoice &who) = 0;
    // The name under which a teacher finds the results of who, for messages; empty when the
    // learner's name names none.
    virtual QString resultsName(const LearnerChoice &who) const = 0;

    virtual WeakFileRead readWeakProblems(const LearnerChoice &who) = 0;
    virtual DataStatus recordWeakProblems(const LearnerChoice &who,
                                          const QList<WeakOutcome> &outcomes,
                                          const QDate &today) = 0;
    virtual QString weakProblemsName(const LearnerChoice &who) const = 0;

    // Saves the run's record and then, once the record is kept, its weak problems: the weak
    // problems are remembered of the runs the results hold.
    virtual RunSaving saveRun(const PendingRun &run)
    {
        RunSaving saving;
        saving.record = addRun(run.who, run.record);
        if (saving.record == DataStatus::Saved)
            saving.weak = recordWeakProblems(run.who, run.weak, run.day);
        return saving;
    }
    // Saves the runs that could not be saved when they ended, as the start does.
    virtual void saveWaitingRuns() {}

    // Whether a run kept for later of who still has results to go to: false for a learner
    // whom the learner list, read whole, no longer holds (the learner's results went with the
    // learner, and are never made again by a late run); nullopt when that cannot be told now.
    // Everybody's results are always there.
    virtual std::optional<bool> keepsResultsOf(const LearnerChoice &) { return true; }
};

// The learner choice the shared state holds.
inline LearnerChoice learnerChoice(const SharedState &state)
{
    return {state.kojin_kiroku, state.siyousya};
}
