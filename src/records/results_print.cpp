/*
 * Turns the results records into a general print table and hands it to TablePrint, which does the
 * drawing. Captions, alignments and row labels come from the helpers that describe the results
 * table, so only the column widths are set here.
 */
#include "results_print.h"

#include "results_grid_header.h"
#include "table_print.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The share of the page's width each column takes: row label, name, date, grade, content,
// points.
constexpr std::array<double, 6> columnShares{1.2, 2.6, 1.8, 1.0, 4.2, 1.2};

} // namespace

ResultsPrint::ResultsPrint(QString caption, QString date, QList<ResultRecord> records)
    : m_caption(std::move(caption)), m_date(std::move(date)), m_records(std::move(records))
{
}

bool ResultsPrint::print(QPagedPaintDevice &device) const
{
    PrintTable table{m_caption, {}, {}};
    const QList<GridColumn> columns = parseGridHeader(resultsGridHeader);
    const QStringList captions = resultsColumnCaptions();
    // value() gives a default entry where a list is shorter than columnShares, instead of reading
    // past its end.
    for (size_t c = 0; c < columnShares.size(); ++c)
        table.columns.append(
            {captions.value(qsizetype(c)), columnShares[c], columns.value(qsizetype(c)).alignment});
    for (qsizetype row = 0; row < m_records.size(); ++row) {
        QStringList cells{rowLabel(int(row) + 1)};
        // Column 0 is the row label already in cells; these five complete the six columns.
        for (int column = 1; column <= 5; ++column)
            cells.append(recordColumn(m_records.at(row), column));
        table.rows.append(cells);
    }
    return TablePrint(m_date, {table}).print(device);
}

Message printFailedMessage()
{
    return {u"成績をいんさつできませんでした。"_s, u"いんさつ"_s};
}
