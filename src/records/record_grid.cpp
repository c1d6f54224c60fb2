/*
 * Gives record grids a fixed, read-only look and works out column widths from the same padding and
 * line constants that go into the header style sheet, so headers and widths stay in step.
 */
#include "record_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// Room left and right of a header text, and the line between two sections.
constexpr int sectionPadding = 3;
constexpr int sectionLine = 1;

} // namespace

void styleRecordGrid(QTableWidget *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the header's own minimum so that it cannot hold the rows above the height set next.
    grid->verticalHeader()->setMinimumSectionSize(1);
    // Measured once, so a later font change leaves the rows as they are; a font 14 pixels high
    // gives rows of 20.
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid->font()).height() + 6);
    grid->verticalHeader()->setHighlightSections(false);
    grid->setStyleSheet(
        u"QHeaderView::section, QTableCornerButton::section {"
        u" background-color: #00FFFF; color: black; padding: 0px %1px;"
        u" border: none; border-right: %2px solid #808080; border-bottom: %2px solid #808080; }"_s
            .arg(sectionPadding)
            .arg(sectionLine));
}

int recordGridColumnWidth(const QFontMetrics &metrics, const QString &text)
{
    // Padding counts on both sides but the line only on the right: a text 50 pixels wide gives 50
    // + 6 + 1 = 57.
    return metrics.horizontalAdvance(text) + 2 * sectionPadding + sectionLine;
}
