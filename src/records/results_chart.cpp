/*
 * Turns the stored text of result records into points and works out where they lie in a plot
 * rectangle. chartPoints() passes each record through recordPoints() and runMode(), and
 * ChartGeometry then places those points, spaces the run labels and finds the point near a
 * position. Results depend on the arguments and the geometry's two fixed members alone.
 */
#include "results_chart.h"

#include <QLineF>

#include <cmath>

using namespace Qt::StringLiterals;

RunMode runMode(const QString &naiyou)
{
    if (naiyou.startsWith(u"よむ"))
        return RunMode::Reading;
    if (naiyou.startsWith(u"かく"))
        return RunMode::Writing;
    return RunMode::Other;
}

std::optional<int> recordPoints(const QString &tokuten)
{
    QString number = tokuten.trimmed();
    // One closing 点 is cut, so "70点" and "70" both give 70, while empty text or "点" alone fails
    // toInt() and gives nullopt.
    if (number.endsWith(u'点'))
        number.chop(1);
    bool ok = false;
    const int points = number.toInt(&ok);
    if (!ok || points < 0 || points > 100)
        return std::nullopt;
    return points;
}

QList<ChartPoint> chartPoints(const QList<ResultRecord> &records)
{
    QList<ChartPoint> points;
    for (qsizetype row = 0; row < records.size(); ++row) {
        const ResultRecord &record = records.at(row);
        if (const std::optional<int> value = recordPoints(record.tokuten))
            points.append({int(row) + 1, *value, runMode(record.naiyou), record.hiduke});
    }
    return points;
}

QString chartPointCaption(const ChartPoint &point)
{
    const QString mode = point.mode == RunMode::Reading   ? u"よむ"_s
                         : point.mode == RunMode::Writing ? u"かく"_s
                                                          : QString();
    QString caption = rowLabel(point.run) + u"　"_s + point.hiduke;
    if (!mode.isEmpty())
        caption += u"　"_s + mode;
    return caption + u"　%1点"_s.arg(point.points);
}

// At least one run is kept, because x() and runLabelStep() divide by m_runs and an empty table
// passes 0.
ChartGeometry::ChartGeometry(const QRectF &plot, int runs) : m_plot(plot), m_runs(qMax(1, runs)) {}

double ChartGeometry::x(int run) const
{
    // Going back half a share centres the run: with 4 runs over a width of 100 from 0, run 1 lies
    // at 12.5 and run 4 at 87.5.
    return m_plot.left() + (run - 0.5) * m_plot.width() / m_runs;
}

double ChartGeometry::y(int points) const
{
    return m_plot.bottom() - points * m_plot.height() / 100.0;
}

int ChartGeometry::runLabelStep(double room) const
{
    const double share = m_plot.width() / m_runs;
    if (share <= 0)
        return m_runs;
    // Steps of 1, 2, 5, 10, 20, 50 ... as a reader counts along an axis.
    for (int step = 1;; step *= 10) {
        for (const int factor : {1, 2, 5}) {
            // With a share of 8, room for 30 and 40 runs, factors 1 and 2 give 8 and 16, and 5
            // gives 40, so the step is 5. The second test ends the search however narrow the
            // shares are.
            if (share * step * factor >= room || step * factor >= m_runs)
                return step * factor;
        }
    }
}

std::optional<qsizetype> ChartGeometry::nearest(const QList<ChartPoint> &points, const QPointF &at,
                                                double reach) const
{
    std::optional<qsizetype> found;
    double best = reach;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double distance = QLineF(position(points.at(i)), at).length();
        // A distance equal to reach still counts, and of equally near points the later one wins.
        if (distance <= best) {
            best = distance;
            found = i;
        }
    }
    return found;
}
