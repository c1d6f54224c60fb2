#pragma once

#include "data_messages.h"
#include "results_table.h"
#include "store.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class BackgroundWork;
class Conversation;
struct SharedState;

// What the results table shows, control by control.
struct ResultsView {
    QList<ResultRecord> records; // Grid1, oldest first from row 1
    QString name;                // txtnamae
    int grade = 0;               // the grade button that is down, op1_0 .. op1_5
};

// The results table without its window: the results the learner choice names, their records,
// the run just finished and the grade it is given. Commands come in as method calls; the book
// answers with viewChanged and the event signals, and the window draws view(). It tells and
// asks the person through its conversation, and asks there for the file its records are
// written out to.
//
// Nothing happens on construction: load() reads the records. The view shows the records as
// they were loaded; finish() and a clear change what is kept only, since the table closes
// right after them. While a failed clear is told, the grid still shows what is still kept.
//
// Other copies of the program may add to the same results while the table is open, so every
// change is made on the results as they are now and touches only this table's own record:
// the name and grade of the run just finished, or of the newest record read.
class ResultsBook final : public QObject {
    Q_OBJECT
public:
    // OK and けす change what is kept as work (see BackgroundWork), which may wait.
    ResultsBook(const SharedState &state, Store &store, Conversation &conversation,
                BackgroundWork &work, QObject *parent = nullptr);
    // Changes at once, before OK or けす returns.
    ResultsBook(const SharedState &state, Store &store, Conversation &conversation);

    // Reads the records of the learner choice; the name box and the grade buttons take the
    // newest record's name and grade, and a chosen learner's name stands in the name box.
    void load();
    // The same, with the records read as work (see BackgroundWork); done follows the load.
    void read(const std::function<void()> &done);
    // The same, with the records read already (by work away from the windows).
    void load(const ResultsTable &records);

    // The grade a run recorded now is given.
    const QString &gakunen() const { return m_gakunen; }

    // The run that just ended, recorded since the load, with the records as they are now
    // (read after it); saved, it is the record the name box and the grade buttons edit; not
    // saved (kept for later, or the results were full), it is shown below the records and
    // edits nothing. recorded tells how saving it ended; a file it found unreadable is told by
    // the score screen, not again by the table.
    void showRun(const ResultRecord &run, DataStatus recorded, const ResultsTable &now);

    void chooseGrade(int index);
    // The name box was edited.
    void setName(const QString &name);

    // OK and おわる: the name and the grade go into the edited record, which is saved.
    void finish();

    // けす: asks first; only Yes empties the results.
    void clear();

    void help();

    // 書き出す: the records shown, written as a CSV file where the save dialog says, which
    // offers a file named after whose records they are in the user's documents.
    void exportRecords();

    // The table is on screen: a table holding more records than may be kept says so, and
    // so do results that could not be read, unless that has been told already.
    void tableShown();

    const ResultsView &view() const { return m_view; }
    // OK or けす is changing what is kept; the table takes nothing else meanwhile.
    bool busy() const { return m_busy; }

signals:
    // busy() changed.
    void busyChanged();
    void viewChanged();
    // The name typed cannot be stored; the name box takes the focus so that it can be mended.
    void nameFocusRequested();
    // finish() takes the table off the screen before it saves, so that a message about the
    // save stands on its own.
    void leaving();
    // The table is done with: the window closes.
    void done();

private:
    struct Edited;
    void edited(const Edited &outcome);
    void cleared(DataStatus status);
    void setBusy(bool busy);
    void showRecords();
    void tell(DataSubject subject, DataStatus status);

    const SharedState &m_state;
    Store &m_store;
    Conversation &m_conversation;
    BackgroundWork &m_work;
    bool m_busy = false;
    LearnerChoice m_who;
    ResultsTable m_table; // the records as they were last read or written
    std::optional<ResultRecord> m_unsavedRun;
    // The record that the name box and the grade buttons edit, as it was read.
    std::optional<RecordEdit> m_edited;
    bool m_readProblemTold = false;
    QString
        m_gakunen; // the grade the newest record takes, kept as stored even if no button shows it
    ResultsView m_view;
};
