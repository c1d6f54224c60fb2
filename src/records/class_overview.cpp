/*
 * Gathers the learners' results and weak problems into a table of summaries and a class-wide list
 * of the problems missed most, and turns both into cell texts, sort values and CSV. read()
 * collects everything from the store into a separate Reading without touching the members, and
 * take() then moves that into the object. The free functions work on single rows, and the two
 * column enums tie their captions, texts and sort values together. A row whose files could not be
 * read carries a reason in place of its figures.
 */
#include "class_overview.h"

#include "data_file_names.h"
#include "data_messages.h"
#include "drill_rules.h"
#include "results_chart.h"
#include "results_csv.h"
#include "weak_list.h"
#include "whole_pixels.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order must match learnerColumnCaptions(), and learnerColumnIsNumber() relies on the numeric
// columns lying between RunsColumn and WeakColumn.
enum LearnerColumn {
    NameColumn,
    RunsColumn,
    LastDateColumn,
    LastReadingColumn,
    AverageReadingColumn,
    LastWritingColumn,
    AverageWritingColumn,
    WeakColumn,
    UnreadableColumn,
};

// Same order as weakColumnCaptions().
enum WeakListColumn { SentenceColumn, KanjiColumn, DrillColumn, LearnersColumn, WrongColumn };

// The newest and the average points of the runs of one drill.
struct DrillPoints {
    // Empty when no run of the drill has readable points, which is not the same as 0 points.
    std::optional<int> last;
    // Ten times the average, so one decimal place fits in an int.
    std::optional<int> averageTenths;
};

DrillPoints drillPoints(const QList<ResultRecord> &records, RunMode mode)
{
    DrillPoints points;
    int sum = 0;
    int runs = 0;
    for (const ResultRecord &record : records) {
        if (runMode(record.naiyou) != mode)
            continue;
        // A run whose points cannot be read counts for neither, as in the chart.
        const std::optional<int> value = recordPoints(record.tokuten);
        if (!value)
            continue;
        // Each readable run overwrites the one before, so the last in the list's order remains.
        points.last = *value;
        sum += *value;
        ++runs;
    }
    // Without a counted run there is nothing to divide by and the average stays empty. Points of
    // 7, 8 and 8 give 230 / 3 = 76.67, kept as 77 tenths.
    if (runs > 0)
        points.averageTenths = roundHalfEven(double(sum) * 10.0 / double(runs));
    return points;
}

QString pointsCell(const std::optional<int> &points)
{
    return points ? u"%1点"_s.arg(*points) : QString();
}

QString reasonOf(DataStatus status, const QString &fileName, const QString &learner)
{
    const std::optional<Message> message =
        dataMessage(DataSubject::ClassOverview, status, fileName, learner);
    return message ? message->prompt : QString();
}

} // namespace

ClassOverview::Reading ClassOverview::read(Store &store)
{
    Reading reading;

    const LearnersRead learners = store.readLearners();
    // A problem with the list is noted but does not end the reading: whatever names came with it
    // still get their rows.
    if (!wasRead(learners.status) || learners.status == DataStatus::Short)
        reading.listProblem =
            dataMessage(DataSubject::ClassOverview, learners.status, learnerListFileName);

    // Every row's weak problems, rows in the order they come, so that of problems missed alike
    // the one met first leads.
    QList<QList<WeakEntry>> weakOfRows;
    const auto add = [&](const QString &name, const LearnerChoice &who) {
        QList<WeakEntry> entries;
        reading.rows.append(summarise(store, name, who, entries));
        weakOfRows.append(entries);
    };
    for (const QString &name : learners.names)
        add(name, LearnerChoice{true, name});
    // The row for everybody comes last, and its weak problems count in the class list like those
    // of a learner's row.
    add(everybodyName, LearnerChoice{false, QString()});

    for (const QList<WeakEntry> &entries : std::as_const(weakOfRows)) {
        QList<WeakProblem> counted; // a problem a file holds twice counts its row once
        for (const WeakEntry &entry : entries) {
            auto found = std::find_if(
                reading.weak.begin(), reading.weak.end(),
                [&entry](const ClassWeakProblem &p) { return p.problem == entry.problem; });
            // insert() returns the new element's position, so found stays usable even if the list
            // had to move its storage.
            if (found == reading.weak.end())
                found =
                    reading.weak.insert(reading.weak.end(), ClassWeakProblem{entry.problem, 0, 0});
            if (!counted.contains(entry.problem)) {
                counted.append(entry.problem);
                ++found->learners;
            }
            // The wrong answers add up for each entry, even a repeated one: a row holding a
            // problem twice, with 2 and 3 wrong, adds 5 here but only 1 to learners.
            found->wrong += entry.wrong;
        }
    }
    // Most wrong answers first, then most learners. The sort has to be stable, or problems equal
    // in both would lose the order in which they were met.
    std::stable_sort(reading.weak.begin(), reading.weak.end(),
                     [](const ClassWeakProblem &a, const ClassWeakProblem &b) {
                         if (a.wrong != b.wrong)
                             return a.wrong > b.wrong;
                         return a.learners > b.learners;
                     });
    // Cut only after sorting, so that the problems dropped are the least missed ones.
    if (reading.weak.size() > weakListLength)
        reading.weak.resize(weakListLength);
    return reading;
}

void ClassOverview::take(Reading reading)
{
    m_rows = std::move(reading.rows);
    m_weak = std::move(reading.weak);
    m_listProblem = std::move(reading.listProblem);
}

// Both files are read before any figure is filled in, so a failure in either leaves a row with
// just its name, its learner and the reason, and adds nothing to weakEntries.
LearnerSummary ClassOverview::summarise(Store &store, const QString &name, const LearnerChoice &who,
                                        QList<WeakEntry> &weakEntries)
{
    LearnerSummary row;
    row.name = name;
    row.who = who;

    const ResultsTable results = store.readResults(who);
    const DataStatus resultsState = results.readState();
    if (!wasRead(resultsState) || resultsState == DataStatus::Short) {
        row.unreadable = reasonOf(resultsState, store.resultsName(who), who.siyousya);
        return row;
    }
    const WeakFileRead weak = store.readWeakProblems(who);
    if (!wasRead(weak.state) || weak.state == DataStatus::Short) {
        row.unreadable = reasonOf(weak.state, store.weakProblemsName(who), who.siyousya);
        return row;
    }

    const QList<ResultRecord> &records = results.records();
    row.runs = int(records.size());
    // constLast() must not be called on an empty list; without runs the date keeps its initial
    // value.
    if (!records.isEmpty())
        row.lastDate = records.constLast().hiduke;
    const DrillPoints reading = drillPoints(records, RunMode::Reading);
    const DrillPoints writing = drillPoints(records, RunMode::Writing);
    row.lastReading = reading.last;
    row.averageReadingTenths = reading.averageTenths;
    row.lastWriting = writing.last;
    row.averageWritingTenths = writing.averageTenths;
    for (const WeakEntry &entry : weak.entries) {
        if (!WeakList::isWeak(entry))
            continue;
        ++row.weakProblems;
        weakEntries.append(entry);
    }
    return row;
}

// Picks from the list already cut to weakListLength and keeps its order, so one drill may get
// fewer problems than that.
QList<WeakProblem> ClassOverview::drillProblems(bool kaki) const
{
    QList<WeakProblem> problems;
    for (const ClassWeakProblem &weak : m_weak) {
        if (weak.problem.kaki == kaki)
            problems.append(weak.problem);
    }
    return problems;
}

QString sentenceWithKanji(const WeakProblem &problem)
{
    // Unlike the reading drill, the list puts nothing in for an empty word: the sentence is
    // shown as it stands.
    if (problem.mojisu <= 0)
        return problem.mondai_bun;
    // A word that does not fit its sentence also leaves the sentence as it stands.
    return drill::sentenceWithKanjiWord(problem.mondai_bun, problem.kanji, problem.iti,
                                        problem.mojisu)
        .value_or(problem.mondai_bun);
}

const QStringList &learnerColumnCaptions()
{
    static const QStringList captions{u"名前"_s,     u"回数"_s,     u"最後の日"_s,
                                      u"よむ最後"_s, u"よむ平均"_s, u"かく最後"_s,
                                      u"かく平均"_s, u"にがて"_s,   u"読めないわけ"_s};
    return captions;
}

const QStringList &weakColumnCaptions()
{
    static const QStringList captions{u"問題"_s, u"漢字"_s, u"よむ・かく"_s, u"人数"_s, u"回数"_s};
    return captions;
}

// 77 gives 7 and 7, shown as 7.7点. tenths must not be negative, as the remainder would put a minus
// sign after the point.
QString averageText(int tenths)
{
    return u"%1.%2点"_s.arg(tenths / 10).arg(tenths % 10);
}

QString learnerColumn(const LearnerSummary &row, int column)
{
    if (column == NameColumn)
        return row.name;
    if (column == UnreadableColumn)
        return row.unreadable;
    // Name and reason are answered above, so an unreadable row shows those two and leaves its
    // other cells blank instead of showing zeros.
    if (!row.unreadable.isEmpty())
        return QString();
    switch (column) {
    case RunsColumn:
        return u"%1回"_s.arg(row.runs);
    case LastDateColumn:
        return row.lastDate;
    case LastReadingColumn:
        return pointsCell(row.lastReading);
    case AverageReadingColumn:
        // This tests whether an average exists, not its value: an average of 0 is shown as 0.0点.
        return row.averageReadingTenths ? averageText(*row.averageReadingTenths) : QString();
    case LastWritingColumn:
        return pointsCell(row.lastWriting);
    case AverageWritingColumn:
        return row.averageWritingTenths ? averageText(*row.averageWritingTenths) : QString();
    case WeakColumn:
        return u"%1問"_s.arg(row.weakProblems);
    default:
        return QString();
    }
}

QString weakColumn(const ClassWeakProblem &weak, int column)
{
    switch (column) {
    case SentenceColumn:
        return sentenceWithKanji(weak.problem);
    case KanjiColumn:
        return weak.problem.kanji;
    case DrillColumn:
        return weak.problem.kaki ? u"かく"_s : u"よむ"_s;
    case LearnersColumn:
        return u"%1人"_s.arg(weak.learners);
    case WrongColumn:
        return u"%1回"_s.arg(weak.wrong);
    default:
        return QString();
    }
}

// Gives nothing for a text column. In rising order, unreadable rows (-2) come first, then rows
// without points for that drill (-1), then real values from 0 up.
std::optional<int> learnerSortValue(const LearnerSummary &row, int column)
{
    if (!learnerColumnIsNumber(column))
        return std::nullopt;
    // Rows that could not be read go below every number.
    if (!row.unreadable.isEmpty())
        return -2;
    const auto orNone = [](const std::optional<int> &value) { return value.value_or(-1); };
    switch (column) {
    case RunsColumn:
        return row.runs;
    case LastReadingColumn:
        return orNone(row.lastReading);
    case AverageReadingColumn:
        return orNone(row.averageReadingTenths);
    case LastWritingColumn:
        return orNone(row.lastWriting);
    case AverageWritingColumn:
        return orNone(row.averageWritingTenths);
    case WeakColumn:
        return row.weakProblems;
    default:
        return std::nullopt;
    }
}

std::optional<int> weakSortValue(const ClassWeakProblem &weak, int column)
{
    if (column == LearnersColumn)
        return weak.learners;
    if (column == WrongColumn)
        return weak.wrong;
    return std::nullopt;
}

bool learnerColumnIsNumber(int column)
{
    // The date lies inside the range but is text, so it is taken out by name.
    return column >= RunsColumn && column <= WeakColumn && column != LastDateColumn;
}

bool weakColumnIsNumber(int column)
{
    return column == LearnersColumn || column == WrongColumn;
}

QByteArray classOverviewCsv(const QList<QStringList> &learnerRows,
                            const QList<QStringList> &weakRows)
{
    // The byte order mark belongs only at the very start, so it is added once here, ahead of both
    // tables.
    return csvByteOrderMark + csvTable(learnerColumnCaptions(), learnerRows) + "\r\n" +
           csvTable(weakColumnCaptions(), weakRows);
}
