#include "results_print.h"

#include "fonts.h"
#include "results_grid_header.h"

#include <QFontMetricsF>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The share of the page's width each column takes: row label, name, date, grade, content,
// points.
constexpr std::array<double, 6> columnShares{1.2, 2.6, 1.8, 1.0, 4.2, 1.2};

constexpr double captionPoints = 16;
constexpr double tablePoints = 11;

} // namespace

ResultsPrint::ResultsPrint(QString caption, QString date, QList<ResultRecord> records)
    : m_caption(std::move(caption)), m_date(std::move(date)), m_records(std::move(records))
{
}

bool ResultsPrint::print(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;

    // Point sizes count on the paper, whatever the device's resolution.
    const QFont captionFont = gothicFont(captionPoints, true);
    const QFont tableFont = gothicFont(tablePoints);
    const QFontMetricsF captionMetrics(captionFont, &device);
    const QFontMetricsF tableMetrics(tableFont, &device);

    // The painter's coordinates start at the printable area's top-left corner.
    const QRectF page(0, 0, device.width(), device.height());
    const double rowHeight = tableMetrics.height() * 1.6;
    const double headTop = captionMetrics.height() * 1.8;
    const double tableTop = headTop + rowHeight;
    const double footHeight = tableMetrics.height() * 2;
    const int rowsPerPage = std::max(1, int((page.height() - tableTop - footHeight) / rowHeight));
    const int pages = std::max(1, int((m_records.size() + rowsPerPage - 1) / rowsPerPage));

    const double shareSum = std::accumulate(columnShares.begin(), columnShares.end(), 0.0);
    std::array<double, 7> edges{};
    for (size_t c = 0; c < columnShares.size(); ++c)
        edges[c + 1] = edges[c] + page.width() * columnShares[c] / shareSum;
    const QList<GridColumn> columns = parseGridHeader(resultsGridHeader);
    const QStringList captions = resultsColumnCaptions();

    const QPageRanges ranges = device.pageRanges();
    bool first = true;
    for (int p = 1; p <= pages; ++p) {
        if (!ranges.isEmpty() && !ranges.contains(p))
            continue;
        if (!first && !device.newPage()) {
            painter.end();
            return false;
        }
        first = false;

        // Lines half a point wide.
        painter.setPen(QPen(Qt::black, device.logicalDpiX() / 144.0));
        painter.setFont(captionFont);
        painter.drawText(QRectF(0, 0, page.width(), headTop), Qt::AlignLeft | Qt::AlignTop,
                         m_caption);
        painter.setFont(tableFont);
        painter.drawText(QRectF(0, 0, page.width(), headTop), Qt::AlignRight | Qt::AlignTop,
                         u"いんさつした日　"_s + m_date);
        painter.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, u"%1 / %2"_s.arg(p).arg(pages));

        const int firstRow = (p - 1) * rowsPerPage;
        const int rows = std::min(rowsPerPage, int(m_records.size()) - firstRow);
        const QRectF head(0, headTop, page.width(), rowHeight);
        painter.fillRect(head, QColor(0xE0, 0xE0, 0xE0));
        for (int r = -1; r < rows; ++r) {
            const double top = tableTop + r * rowHeight;
            for (size_t c = 0; c < edges.size() - 1; ++c) {
                const QRectF cell(edges[c], top, edges[c + 1] - edges[c], rowHeight);
                QString text;
                if (r < 0)
                    text = captions.value(qsizetype(c));
                else if (c == 0)
                    text = rowLabel(firstRow + r + 1);
                else
                    text = recordColumn(m_records.at(firstRow + r), int(c));
                const double pad = tableMetrics.averageCharWidth() / 2;
                const QRectF room = cell.adjusted(pad, 0, -pad, 0);
                const Qt::Alignment alignment =
                    r < 0 ? Qt::Alignment(Qt::AlignCenter) : columns.value(qsizetype(c)).alignment;
                painter.drawText(room, int(alignment | Qt::AlignVCenter),
                                 tableMetrics.elidedText(text, Qt::ElideRight, room.width()));
                painter.drawRect(cell);
            }
        }
    }
    return painter.end();
}

Message printFailedMessage()
{
    return {u"成績をいんさつできませんでした。"_s, u"いんさつ"_s};
}
