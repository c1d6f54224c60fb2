#pragma once

#include <QString>

class QFontMetrics;
class QTableWidget;

// The look of the program's grids of records: cells for reading only, each on one line, rows as
// high as one line of the grid's font so that many show at once, the fixed row and column cyan
// and flat with a thin line between their cells. The grid's font is set first.
void styleRecordGrid(QTableWidget *grid);

// The width of a grid column whose header is text: the text's, with room to keep it whole.
int recordGridColumnWidth(const QFontMetrics &metrics, const QString &text);
