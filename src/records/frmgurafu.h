#pragma once

#include "results_table.h"

#include <QDialog>
#include <QList>

class ResultsChartView;
struct AppContext;

// The progress chart of the results table's records, "せいせきのグラフ": whose records they
// are above the chart, and "とじる" below it. It opens over the table as large as the screen
// allows a window of its design size of 600 × 450 at 800 × 600, text and marks with it.
class Frmgurafu final : public QDialog {
    Q_OBJECT
public:
    Frmgurafu(AppContext &context, const QString &caption, const QList<ResultRecord> &records,
              QWidget *parent = nullptr);

    float bairitu() const { return m_bairitu; }

private:
    float m_bairitu = 1.0f;
};
