/*
 * Splits a header string into column texts with alignments, and derives the bare captions from the
 * same string.
 */
#include "results_grid_header.h"

QList<GridColumn> parseGridHeader(const QString &header)
{
    QList<GridColumn> columns;
    for (const QString &part : header.split(u'|')) {
        GridColumn column{part, Qt::AlignLeft | Qt::AlignVCenter};
        if (part.startsWith(u'^'))
            column.alignment = Qt::AlignCenter;
        else if (part.startsWith(u'>'))
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Only a leading mark is cut off; a text without one stays whole and keeps the left
        // default.
        if (part.startsWith(u'^') || part.startsWith(u'>') || part.startsWith(u'<'))
            column.text = part.mid(1);
        columns.append(column);
    }
    return columns;
}

QStringList resultsColumnCaptions()
{
    QStringList captions;
    for (const GridColumn &column : parseGridHeader(resultsGridHeader)) {
        QString caption = column.text;
        // Both the ordinary and the full-width blank pad the texts: "学  年  " becomes "学年".
        caption.remove(u' ');
        caption.remove(u'　');
        captions.append(caption);
    }
    return captions;
}
