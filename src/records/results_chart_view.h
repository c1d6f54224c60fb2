#pragma once

#include "results_chart.h"

#include <QColor>
#include <QFontMetricsF>
#include <QList>
#include <QWidget>

// The progress chart: the points of the runs (0 to 100, upwards) against the run number (to the
// right), each drill in its own colour and mark, the runs of one drill joined by a line. The
// date and points of a run show in a tooltip when the pointer rests on its mark.
class ResultsChartView final : public QWidget {
    Q_OBJECT
public:
    explicit ResultsChartView(QWidget *parent = nullptr);

    // The runs to plot, and how many runs the axis counts (every row of the table, also those
    // whose points could not be read).
    void setPoints(QList<ChartPoint> points, int runs);
    // Text, marks and lines grow with the window.
    void setScale(float bairitu);

    // Where the chart puts runs and points at the widget's present size.
    ChartGeometry chartGeometry() const;

    static QColor modeColour(RunMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // How far right of the plot the run axis's caption 「回」 starts.
    static double runCaptionOffset(const QFontMetricsF &metrics);
    QFont textFont() const;
    double markRadius() const;

    QList<ChartPoint> m_points;
    int m_runs = 0;
    float m_bairitu = 1.0f;
};
