#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// One column of a grid as its header string describes it.
struct GridColumn {
    QString text;
    Qt::Alignment alignment;
};

// Splits a grid header string into its columns: "|" separates them, a leading "^" centres a
// column, ">" aligns it right and "<" left (the default); the rest is the header text, spaces
// kept.
QList<GridColumn> parseGridHeader(const QString &header);

// The results table's columns: the row labels, then name, date, grade, content and points.
inline const QString resultsGridHeader = QStringLiteral(
    "^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |^    学 習 し た 内 容 　　   "
    "|>得　点   ");

// The captions of the results table's columns without the spaces that give the grid its widths:
// "回数", "名前", ...
QStringList resultsColumnCaptions();
