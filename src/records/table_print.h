#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QPagedPaintDevice;

// One column of a printed table: its caption, its share of the page's width and how its cells
// stand.
struct PrintColumn {
    QString caption;
    double share = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A table to print: the caption its pages carry, its columns, its rows of cell texts and the
// size of its text, smaller for a table of many columns.
struct PrintTable {
    QString caption;
    QList<PrintColumn> columns;
    QList<QStringList> rows;
    double points = 11;
};

// Tables on paper, each from a page of its own: on every page the caption of its table, the
// date of printing and the page's number out of all, then the columns' captions and as many
// rows as the page holds. A printer or a PDF writer takes it alike; pages left out of the
// device's page ranges are not printed.
class TablePrint {
public:
    TablePrint(QString date, QList<PrintTable> tables);

    // false when the device cannot be drawn on (a printer that failed, a PDF file that cannot
    // be written).
    bool print(QPagedPaintDevice &device) const;

private:
    QString m_date;
    QList<PrintTable> m_tables;
};
