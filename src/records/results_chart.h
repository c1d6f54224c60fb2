#pragma once

#include "results_table.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The drill a run was: the learned content of its record starts with "よむ" or "かく".
enum class RunMode { Reading, Writing, Other };

RunMode runMode(const QString &naiyou);

// The points of a record, "70点" as 70; nullopt for text that is no score from 0 to 100.
std::optional<int> recordPoints(const QString &tokuten);

// One run as the progress chart plots it.
struct ChartPoint {
    int run = 0; // the row of the results table, 1 for the oldest record
    int points = 0;
    RunMode mode = RunMode::Other;
    QString hiduke;

    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

// The runs of the records, oldest first; a record whose points cannot be read is left out,
// and its row keeps its run number, so that the chart's run numbers are the table's.
QList<ChartPoint> chartPoints(const QList<ResultRecord> &records);

// What the chart tells about a point when the pointer rests on it.
QString chartPointCaption(const ChartPoint &point);

// Where the chart puts runs and points: run 1 to runs from left to right across plot, each in
// the middle of its own equal share of the width, and points 0 to 100 from plot's bottom edge
// to its top edge.
class ChartGeometry {
public:
    ChartGeometry(const QRectF &plot, int runs);

    const QRectF &plot() const { return m_plot; }
    int runs() const { return m_runs; }

    double x(int run) const;
    double y(int points) const;
    QPointF position(const ChartPoint &point) const { return {x(point.run), y(point.points)}; }

    // Every how many runs a run number fits below the axis, each given at least room pixels.
    int runLabelStep(double room) const;

    // The point of points nearest to at, if one lies within reach pixels of it.
    std::optional<qsizetype> nearest(const QList<ChartPoint> &points, const QPointF &at,
                                     double reach) const;

private:
    QRectF m_plot;
    int m_runs;
};
