#pragma once

#include "message.h"
#include "store.h"
#include "weak_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of the class overview: a learner, or everybody together, and how their practice
// went. Points are whole points of a run; averages are kept in tenths of a point.
struct LearnerSummary {
    QString name; // the learner's name, or "みんな"
    LearnerChoice who;
    // Why the results or the weak problems could not be read; empty when both could. A row
    // that could not be read shows nothing else.
    QString unreadable;
    int runs = 0;
    QString lastDate; // the date of the newest run, empty without runs
    std::optional<int> lastReading;
    std::optional<int> averageReadingTenths;
    std::optional<int> lastWriting;
    std::optional<int> averageWritingTenths;
    int weakProblems = 0;

    friend bool operator==(const LearnerSummary &, const LearnerSummary &) = default;
};

// One of the problems the class misses most: how many of the rows (learners, and everybody
// together) hold it as weak, and how often they missed it altogether.
struct ClassWeakProblem {
    WeakProblem problem;
    int learners = 0;
    int wrong = 0;

    friend bool operator==(const ClassWeakProblem &, const ClassWeakProblem &) = default;
};

// What a teacher sees of the whole class at once, read through the store alone, so that it
// is the same over a class folder and a class server: a row for every listed learner (also
// those without a run) and one for everybody together, and the weak problems the class
// misses most. It only reads: a learner whose files cannot be read is shown as such, the
// others as they are.
class ClassOverview {
public:
    // How many of the most missed problems the class list holds.
    static constexpr int weakListLength = 20;
    // The name of everybody's row.
    static inline const QString everybodyName = QStringLiteral("みんな");

    explicit ClassOverview(Store &store) : m_store(store) {}

    // What the overview shows, as read: work away from the windows reads it, the window's
    // overview then takes it.
    struct Reading {
        QList<LearnerSummary> rows;
        QList<ClassWeakProblem> weak;
        std::optional<Message> listProblem;
    };
    // Reads the learner list and everyone's results and weak problems.
    static Reading read(Store &store);
    void take(Reading reading);
    void load() { take(read(m_store)); }

    const QList<LearnerSummary> &rows() const { return m_rows; }
    const QList<ClassWeakProblem> &weakProblems() const { return m_weak; }
    // What to tell when the learner list could not be read whole; the names that could be
    // read are listed all the same.
    const std::optional<Message> &learnerListProblem() const { return m_listProblem; }

    // The weak problems of the drill kaki chooses, the most missed first.
    QList<WeakProblem> drillProblems(bool kaki) const;

private:
    static LearnerSummary summarise(Store &store, const QString &name, const LearnerChoice &who,
                                    QList<WeakEntry> &weakEntries);

    Store &m_store;
    QList<LearnerSummary> m_rows;
    QList<ClassWeakProblem> m_weak;
    std::optional<Message> m_listProblem;
};

// The sentence with the word in kanji in place of its kana; the sentence as it is when the
// word's place does not fit it.
QString sentenceWithKanji(const WeakProblem &problem);

// The columns of the learners' list and of the class's weak problems, as the window, the
// printed page and the written-out file show them.
const QStringList &learnerColumnCaptions();
const QStringList &weakColumnCaptions();
QString learnerColumn(const LearnerSummary &row, int column);
QString weakColumn(const ClassWeakProblem &weak, int column);
// What a column is ordered by when the teacher sorts by it: the number for the counts and
// points (-1 for none), else nullopt, and the text is ordered.
std::optional<int> learnerSortValue(const LearnerSummary &row, int column);
std::optional<int> weakSortValue(const ClassWeakProblem &weak, int column);

// The columns that hold numbers, and so stand right-aligned.
bool learnerColumnIsNumber(int column);
bool weakColumnIsNumber(int column);

// The overview as a spreadsheet program opens it (UTF-8 with a byte order mark, CR LF, the
// formula guard, as the results table is written out): the learners' list under its captions,
// an empty line, then the class's weak problems under theirs; each list's rows as given, in
// the order the window shows them.
QByteArray classOverviewCsv(const QList<QStringList> &learnerRows,
                            const QList<QStringList> &weakRows);

// An average in tenths of a point as the overview shows it: 733 as "73.3点".
QString averageText(int tenths);
