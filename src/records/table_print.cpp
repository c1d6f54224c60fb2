/*
 * Draws a list of tables onto a paged device in two passes. The first measures each table's font
 * on that device and works out how many rows fit a page and how many pages the table takes. The
 * second draws the pages, using the layout stored at the same index as the table. The measuring
 * has to be finished first because each footer shows the total number of pages. Page numbers run
 * on from one table to the next.
 */
#include "table_print.h"

#include "fonts.h"

#include <QFontMetricsF>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr double captionPoints = 16;

// Where a table's rows go on its pages.
struct TableLayout {
    QFont font;
    double rowHeight = 0;
    double footHeight = 0;
    int rowsPerPage = 1;
    int pages = 1;
};

} // namespace

TablePrint::TablePrint(QString date, QList<PrintTable> tables)
    : m_date(std::move(date)), m_tables(std::move(tables))
{
}

bool TablePrint::print(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;

    // Point sizes count on the paper, whatever the device's resolution.
    const QFont captionFont = gothicFont(captionPoints, true);
    const QFontMetricsF captionMetrics(captionFont, &device);

    // The painter's coordinates start at the printable area's top-left corner.
    const QRectF page(0, 0, device.width(), device.height());
    const double headTop = captionMetrics.height() * 1.8;
    QList<TableLayout> layouts;
    int pages = 0;
    for (const PrintTable &table : m_tables) {
        TableLayout layout;
        layout.font = gothicFont(table.points);
        const QFontMetricsF metrics(layout.font, &device);
        layout.rowHeight = metrics.height() * 1.6;
        layout.footHeight = metrics.height() * 2;
        // What is left after the caption band, the column header row and the footer is divided
        // into rows: with a page of 1000, a band of 100, rows of 40 and a footer of 50, 810 / 40
        // gives 20. The minimum of 1 keeps the next division valid on a very small page.
        layout.rowsPerPage =
            std::max(1, int((page.height() - headTop - layout.rowHeight - layout.footHeight) /
                            layout.rowHeight));
        // Rounded up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages. A table without rows
        // still gets one page, with its captions.
        layout.pages =
            std::max(1, int((table.rows.size() + layout.rowsPerPage - 1) / layout.rowsPerPage));
        pages += layout.pages;
        layouts.append(layout);
    }

    const QPageRanges ranges = device.pageRanges();
    bool first = true;
    int p = 0;
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        const PrintTable &table = m_tables.at(t);
        const TableLayout &layout = layouts.at(t);
        const QFont &tableFont = layout.font;
        const QFontMetricsF tableMetrics(tableFont, &device);
        const double rowHeight = layout.rowHeight;
        const double tableTop = headTop + rowHeight;
        const double footHeight = layout.footHeight;
        const int rowsPerPage = layout.rowsPerPage;
        const double shareSum = std::accumulate(
            table.columns.begin(), table.columns.end(), 0.0,
            [](double sum, const PrintColumn &column) { return sum + column.share; });
        QList<double> edges{0};
        // Running sums of the shares, one more edge than columns: shares 1, 1, 2 on a width of 800
        // give 0, 200, 400, 800.
        for (const PrintColumn &column : table.columns)
            edges.append(edges.constLast() + page.width() * column.share / shareSum);

        for (int tablePage = 0; tablePage < layout.pages; ++tablePage) {
            // Counted before the range check, so a printed page keeps its number when others are
            // left out.
            ++p;
            if (!ranges.isEmpty() && !ranges.contains(p))
                continue;
            // The device starts on its first page, so a new one is asked for only before later
            // drawn pages; skipped pages leave no blank sheet.
            if (!first && !device.newPage()) {
                painter.end();
                return false;
            }
            first = false;

            // Lines half a point wide.
            painter.setPen(QPen(Qt::black, device.logicalDpiX() / 144.0));
            painter.setFont(captionFont);
            painter.drawText(QRectF(0, 0, page.width(), headTop), Qt::AlignLeft | Qt::AlignTop,
                             table.caption);
            painter.setFont(tableFont);
            painter.drawText(QRectF(0, 0, page.width(), headTop), Qt::AlignRight | Qt::AlignTop,
                             u"いんさつした日　"_s + m_date);
            painter.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight),
                             Qt::AlignHCenter | Qt::AlignBottom, u"%1 / %2"_s.arg(p).arg(pages));

            const int firstRow = tablePage * rowsPerPage;
            // The last page takes what remains: of 41 rows at 20 a page, page index 2 starts at
            // row 40 and draws 1.
            const int rows = std::min(rowsPerPage, int(table.rows.size()) - firstRow);
            const QRectF head(0, headTop, page.width(), rowHeight);
            // Filled before the cells are drawn, or the grey would cover the column captions.
            painter.fillRect(head, QColor(0xE0, 0xE0, 0xE0));
            // Row -1 is the header row; its top is tableTop - rowHeight, which is headTop, where
            // the grey band lies.
            for (int r = -1; r < rows; ++r) {
                const double top = tableTop + r * rowHeight;
                for (qsizetype c = 0; c < table.columns.size(); ++c) {
                    const QRectF cell(edges.at(c), top, edges.at(c + 1) - edges.at(c), rowHeight);
                    // value() gives an empty text when a row has fewer cells than the table has
                    // columns.
                    const QString text =
                        r < 0 ? table.columns.at(c).caption : table.rows.at(firstRow + r).value(c);
                    const double pad = tableMetrics.averageCharWidth() / 2;
                    const QRectF room = cell.adjusted(pad, 0, -pad, 0);
                    const Qt::Alignment alignment =
                        r < 0 ? Qt::Alignment(Qt::AlignCenter) : table.columns.at(c).alignment;
                    painter.drawText(room, int(alignment | Qt::AlignVCenter),
                                     tableMetrics.elidedText(text, Qt::ElideRight, room.width()));
                    painter.drawRect(cell);
                }
            }
        }
    }
    return painter.end();
}
