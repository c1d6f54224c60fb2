/*
 * Holds a learner's or the shared results in memory, oldest record first, together with the state
 * their file was read in, and makes the texts shown and stored for them. A finished run becomes a
 * record through runRecord, which takes its grade from the caller; runGrade offers the newest
 * record's.
 */
#include "results_table.h"

#include "shared_state.h"

#include <QDate>

ResultsTable::ResultsTable(QList<ResultRecord> records, DataStatus state)
    : m_records(std::move(records)), m_state(state)
{
    // What is cut off is the tail, so the newest records go.
    if (m_records.size() > labelledRows)
        m_records.resize(labelledRows);
}

const ResultRecord *ResultsTable::lastRecord() const
{
    return m_records.isEmpty() ? nullptr : &m_records.constLast();
}

bool ResultsTable::kiroku_tuika(const ResultRecord &record)
{
    if (m_records.size() >= labelledRows)
        return false;
    m_records.append(record);
    return true;
}

void ResultsTable::editRecord(qsizetype row, const QString &namae, const QString &gakunen)
{
    // A row of -1, which lastIndexOf gives FolderStore::editRecord when the record is gone,
    // changes nothing.
    if (row < 0 || row >= m_records.size())
        return;
    m_records[row].namae = namae;
    m_records[row].gakunen = gakunen;
}

void ResultsTable::clear()
{
    m_records.clear();
    // An emptied table no longer carries the Damaged or Short of the file it came from.
    m_state = DataStatus::Read;
}

// Columns count from 1; any other number, 0 included, gives an empty text.
QString recordColumn(const ResultRecord &record, int column)
{
    switch (column) {
    case 1:
        return record.namae;
    case 2:
        return record.hiduke;
    case 3:
        return record.gakunen;
    case 4:
        return record.naiyou;
    case 5:
        return record.tokuten;
    default:
        return QString();
    }
}

QString rowLabel(int row)
{
    return QString::number(row) + QStringLiteral("回目");
}

const QStringList &gradeCaptions()
{
    static const QStringList captions{
        QStringLiteral("１年"), QStringLiteral("２年"), QStringLiteral("３年"),
        QStringLiteral("４年"), QStringLiteral("５年"), QStringLiteral("６年"),
    };
    return captions;
}

int gradeIndex(const QString &gakunen)
{
    // indexOf gives -1 for an unknown grade, which becomes 0, the first grade. "３年" gives 2, but
    // "3年" with a half-width digit gives 0.
    return qMax(0, int(gradeCaptions().indexOf(gakunen)));
}

QString recordDate(const QDate &date)
{
    // The program speaks Japanese whatever the system's locale, and one file must not mix
    // the formats of the machines it was used on.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString pointsText(qint16 seikai_su)
{
    // Ten points for each right answer: 7 gives "70点".
    return QString::number(int(seikai_su) * 10) + QStringLiteral("点");
}

QString runGrade(const ResultsTable &table)
{
    const ResultRecord *newest = table.lastRecord();
    return newest ? newest->gakunen : gradeCaptions().at(0);
}

ResultRecord runRecord(const SharedState &state, const QString &hiduke, const QString &gakunen)
{
    // The values follow the field order of ResultRecord, so reordering its fields would silently
    // mix them up.
    return ResultRecord{state.siyousya, hiduke, gakunen, state.gakusyu_naiyou,
                        pointsText(state.seikai_su)};
}

QString resultsCaption(const SharedState &state)
{
    return (state.kojin_kiroku ? state.siyousya : QStringLiteral("みんな")) +
           QStringLiteral("の成績");
}
