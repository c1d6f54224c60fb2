#pragma once

#include "message.h"
#include "results_table.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

// The results table on paper: on every page the caption of whose records they are, the date
// of printing and the page's number, then the table's columns with as many records as the page
// holds, oldest first. A printer or a PDF writer takes it alike; pages left out of the device's
// page ranges are not printed.
class ResultsPrint {
public:
    ResultsPrint(QString caption, QString date, QList<ResultRecord> records);

    // false when the device cannot be drawn on (a printer that failed, a PDF file that cannot
    // be written).
    bool print(QPagedPaintDevice &device) const;

private:
    QString m_caption;
    QString m_date;
    QList<ResultRecord> m_records;
};

// What the user is told when the table could not be printed.
Message printFailedMessage();
