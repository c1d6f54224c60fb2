#include "results_csv.h"

#include "results_grid_header.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QByteArray csvField(const QString &field)
{
    QByteArray bytes = field.toUtf8();
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') &&
        !field.contains(u'\n'))
        return bytes;
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

// A spreadsheet program takes a cell that begins with one of these for a formula and runs it:
// a name or a set's name typed as "=HYPERLINK(...)", or planted in a results file brought from
// elsewhere, must show as the text it is.
bool startsLikeAFormula(const QString &text)
{
    static const QString formulaStarts = u"=+-@\t\r"_s;
    return !text.isEmpty() && formulaStarts.contains(text.front());
}

// A field whose text came from the records: a leading apostrophe makes the spreadsheet show
// such text as text and is not shown itself.
QString recordText(const QString &text)
{
    return startsLikeAFormula(text) ? u'\'' + text : text;
}

} // namespace

QByteArray csvRow(const QStringList &fields)
{
    QByteArray row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ',';
        row += csvField(fields.at(i));
    }
    return row;
}

QByteArray csvTable(const QStringList &captions, const QList<QStringList> &rows, int madeColumns)
{
    QByteArray csv = csvRow(captions) + "\r\n";
    for (const QStringList &row : rows) {
        QStringList fields;
        for (qsizetype column = 0; column < row.size(); ++column)
            fields.append(column < madeColumns ? row.at(column) : recordText(row.at(column)));
        csv += csvRow(fields) + "\r\n";
    }
    return csv;
}

QByteArray resultsCsv(const QList<ResultRecord> &records)
{
    QList<QStringList> rows;
    for (qsizetype row = 0; row < records.size(); ++row) {
        QStringList fields{rowLabel(int(row) + 1)};
        for (int column = 1; column <= 5; ++column)
            fields.append(recordColumn(records.at(row), column));
        rows.append(fields);
    }
    // The row labels are the program's own.
    return csvByteOrderMark + csvTable(resultsColumnCaptions(), rows, 1);
}

QString offeredExportPath(const QString &fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}

DataStatus saveResultsCsv(const QString &path, const QList<ResultRecord> &records)
{
    return saveFileBytes(path, resultsCsv(records));
}

Message exportMessage(DataStatus result, const QString &path)
{
    const QString where = QDir::toNativeSeparators(path);
    if (result == DataStatus::Saved)
        return {u"成績を書き出しました。\r"_s + where, u"書き出す"_s};
    return {u"成績を書き出せませんでした。\r"_s + where +
                u"\rほかの場所か名前をえらんで、もう一度書き出してください。"_s,
            u"書き出す"_s};
}
