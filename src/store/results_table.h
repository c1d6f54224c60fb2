#pragma once

#include "data_status.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDate;
struct SharedState;

// One finished drill run as the results table and the results file hold it: columns 1 to 5.
struct ResultRecord {
    QString namae;   // the learner's name
    QString hiduke;  // the date of the run
    QString gakunen; // school year, "１年" to "６年"
    QString naiyou;  // "よむ," or "かく," and the set's name
    QString tokuten; // points and "点"

    friend bool operator==(const ResultRecord &, const ResultRecord &) = default;
};

// The records of one results file as the results table shows them, oldest first.
class ResultsTable {
public:
    // The file never holds more records than this.
    static constexpr int storedLimit = 100;
    // The table labels one row more, so that a run finished on a full file can still be shown.
    static constexpr int labelledRows = storedLimit + 1;

    ResultsTable() = default;
    // Records beyond the labelled rows are left out.
    ResultsTable(QList<ResultRecord> records, DataStatus state);

    qint16 kiroku_su() const { return qint16(m_records.size()); }
    const QList<ResultRecord> &records() const { return m_records; }
    DataStatus readState() const { return m_state; }

    // The newest record, or nullptr when the table is empty.
    const ResultRecord *lastRecord() const;

    // Appends the record of a finished run; false when every labelled row is already taken.
    bool kiroku_tuika(const ResultRecord &record);

    // Gives the record in row (0 for the oldest) the name and grade the name box and the grade
    // buttons edit; a row the table does not hold is none.
    void editRecord(qsizetype row, const QString &namae, const QString &gakunen);

    // More records than the file may hold: the "full" warning is due and nothing is written.
    static constexpr bool overStoredLimit(qsizetype records) { return records > storedLimit; }

    // After the file was emptied.
    void clear();

private:
    QList<ResultRecord> m_records;
    DataStatus m_state = DataStatus::Missing;
};

// Column 1 to 5 of the results table: name, date, grade, content, points.
QString recordColumn(const ResultRecord &record, int column);

// The label of a record's row in the table: "3回目" for row 3, the third record.
QString rowLabel(int row);

// The captions of the six grade buttons, "１年" to "６年".
const QStringList &gradeCaptions();

// The grade button whose caption is gakunen; the first for any other text.
int gradeIndex(const QString &gakunen);

// The date of a run as a record keeps it: the date alone in the Japanese short format,
// "2026/12/20", whatever the system's locale.
QString recordDate(const QDate &date);

// The points of a run as the record shows them: seikai_su × 10 followed by "点".
QString pointsText(qint16 seikai_su);

// Whose records the table shows, as the chart, the printed page and an exported file name
// them: "はなこの成績" for a learner, "みんなの成績" for everybody together.
QString resultsCaption(const SharedState &state);

// The grade a run recorded now is given: the newest record's, as the table shows it, or the
// first grade when there is none.
QString runGrade(const ResultsTable &table);

// The record of the run that just ended, with the date and the grade the table gives it.
ResultRecord runRecord(const SharedState &state, const QString &hiduke, const QString &gakunen);
