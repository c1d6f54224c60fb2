#pragma once

#include "message.h"
#include "results_file.h"
#include "results_table.h"

#include <QObject>
#include <QString>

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

    // The table is on screen: a table holding more records than the file may hold says so.
    void tableShown();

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
    void save();
    void report(WriteResult result);
    QString path() const;

    const SharedState &m_state;
    const ProgramFolder &m_folder;
    const Clock &m_clock;
    std::optional<QString> m_fileName; // the results file the table was read from
    ResultsTable m_table;
    QString
        m_gakunen; // the grade the newest record takes, kept as stored even if no button shows it
    ResultsView m_view;
};
