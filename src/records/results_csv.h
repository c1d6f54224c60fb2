#pragma once

#include "message.h"
#include "results_table.h"
#include "text_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The results table as a spreadsheet program opens it: UTF-8 with a byte order mark (without
// it Japanese spreadsheet programs take the file for Shift_JIS), one row per line ended by CR
// LF, a field that holds a comma, a double quote or a line break enclosed in double quotes
// with its double quotes doubled (RFC 4180). The first row holds the captions of the table's
// columns, the others the row labels and the records, oldest first. A record's text that a
// spreadsheet program would take for a formula (it begins with "=", "+", "-", "@", a tab or a
// carriage return) is written after an apostrophe, before any quoting; the captions and the
// row labels the program makes are written as they are.
QByteArray resultsCsv(const QList<ResultRecord> &records);

// One row of such a file, without its line end.
QByteArray csvRow(const QStringList &fields);

// A table as such a file holds it, without the byte order mark: the captions' row, then the
// rows, each ended by CR LF; the fields of a row from column madeColumns on came from what is
// kept and are written with the formula guard.
QByteArray csvTable(const QStringList &captions, const QList<QStringList> &rows,
                    int madeColumns = 0);

// What such a file begins with.
inline const QByteArray csvByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The save dialog's filter and suffix for such a file.
inline const QString csvFilter = QStringLiteral("CSV ファイル|*.csv");
inline const QString csvSuffix = QStringLiteral("csv");

// Where a file of that name is offered to be written: the user's documents, where a
// spreadsheet program looks first, or the home folder.
QString offeredExportPath(const QString &fileName);

// Replaces the file at path by the table's CSV form.
DataStatus saveResultsCsv(const QString &path, const QList<ResultRecord> &records);

// What the user is told after the table was written to path, or was not.
Message exportMessage(DataStatus result, const QString &path);
