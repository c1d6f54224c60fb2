#pragma once

#include "message.h"
#include "results_file.h"
#include "results_table.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class ProgramFolder;
struct SharedState;

// What the results table shows, control by control.
struct ResultsView {
    QList<ResultRecord> records; // Grid1, oldest first from row 1
    QString name;                // txtnamae
    int grade = 0;               // the grade button that is down, op1_0 .. op1_5
};

// The results table without its window: the file the learner choice names, its records, the
// run just finished and the grade it is given. Commands come in as method calls; the book
// answers with viewChanged and the event signals, and the window draws view().
//
// Nothing happens on construction: load() reads the file, recordRun() adds the run and saves.
// The view shows the records as they were loaded and recorded; finish() and a clear change the
// file only, since the table closes right after them. While a failed clear is told, the grid
// still shows what the file still holds.
//
// Other copies of the program may add to the same file while the table is open, so every save
// takes the file's lock, reads the file again under it and applies only this table's own
// change: the run it recorded, and the name and grade of the record it edits. A run that could
// not be saved because another copy kept the lock stays in the table and is saved by the next
// save: the table's OK, or the score screen's last try when it moves on.
class ResultsBook final : public QObject {
    Q_OBJECT
public:
    ResultsBook(const SharedState &state, const ProgramFolder &folder, const Clock &clock,
                QObject *parent = nullptr);

    // Reads the file the learner choice names; the name box and the grade buttons take the
    // newest record's name and grade, and a chosen learner's name stands in the name box.
    void load();

    // Appends the record of the run that just ended, dated today and given the grade that is
    // chosen, and saves the file at once.
    void recordRun();

    void chooseGrade(int index);
    // The name box was edited.
    void setName(const QString &name);

    // OK and おわる: the name and the grade go into the newest record, and the file is saved.
    void finish();

    // けす: asks first; the answer comes back through answerClear().
    void clear();
    void answerClear(bool yes);

    void help();

    // The table is on screen: a table holding more records than the file may hold says so, and
    // so does a file that could not be read, unless a save has told it already.
    void tableShown();

    // The run was recorded but is not in the file yet, because another copy kept the lock.
    bool holdsUnsavedRun() const
    {
        return m_runState == RunState::Unsaved && m_runResult == WriteResult::Busy;
    }
    // One more try at saving that run; a failure is told.
    void saveUnsavedRun();

    const ResultsView &view() const { return m_view; }

signals:
    void viewChanged();
    void informed(const Message &message);
    void questionAsked(const Message &message);
    // The name typed cannot be stored; the name box takes the focus so that it can be mended.
    void nameFocusRequested();
    // finish() takes the table off the screen before it saves, so that a message about the
    // save stands on its own.
    void leaving();
    // The table is done with: the window closes.
    void done();

private:
    enum class RunState {
        None,    // no run recorded by this table
        Unsaved, // recorded, not in the file yet
        Saved,   // in the file
        Dropped, // the file was full: shown, never saved
    };
    // The record that the name box and the grade buttons edit, as the file held it: the run
    // this table recorded, or the newest record read.
    struct Edited {
        qsizetype row = 0;
        ResultRecord record;
    };

    // Under the file's lock: reads the file again, adds the unsaved run, lets edit change the
    // records and writes them back.
    WriteResult storeLocked(const std::function<void(ResultsTable &)> &edit);
    WriteResult storeRun();
    void showRecords();
    void report(WriteResult result);
    QString path() const;

    const SharedState &m_state;
    const ProgramFolder &m_folder;
    const Clock &m_clock;
    std::optional<QString> m_fileName; // the results file the table was read from
    ResultsTable m_table;              // the file as it was last read or written
    ResultRecord m_run;
    RunState m_runState = RunState::None;
    WriteResult m_runResult = WriteResult::Saved; // how the last try at saving the run ended
    std::optional<Edited> m_edited;
    bool m_readProblemTold = false;
    QString
        m_gakunen; // the grade the newest record takes, kept as stored even if no button shows it
    ResultsView m_view;
};
