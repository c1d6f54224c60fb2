/*
 * Draws the learner's runs as a line chart with QPainter and answers tooltip requests over its
 * marks. The setters only store values and schedule a repaint; no layout is kept. Painting and the
 * tooltip lookup both ask chartGeometry() afresh, so a mark is found where it is drawn at the
 * widget's present size and scale. Margins come from the metrics of the scaled font, so they grow
 * with the text.
 */
#include "results_chart_view.h"

#include "fonts.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Font size at scale 1; textFont() multiplies it, so a scale of 1.5 gives 18 points.
constexpr double designPoints = 12;

// The marks' colours and shapes tell the drills apart also to a reader who cannot tell blue
// from orange, and on a page printed in grey.
const QColor readingColour(0x1A, 0x5F, 0xB4);
const QColor writingColour(0xE6, 0x61, 0x00);
const QColor otherColour(0x70, 0x70, 0x70);
const QColor gridColour(0xD8, 0xD8, 0xD8);

QString modeCaption(RunMode mode)
{
    return mode == RunMode::Reading   ? u"よむ"_s
           : mode == RunMode::Writing ? u"かく"_s
                                      : u"そのほか"_s;
}

} // namespace

ResultsChartView::ResultsChartView(QWidget *parent) : QWidget(parent)
{
    // The automatic fill uses the palette's Window colour, so both settings are needed for a white
    // ground; paintEvent() fills none itself.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMouseTracking(true);
}

// runs may be larger than the number of points, since unreadable records leave gaps. The axis is
// divided by runs, so each point's run number should lie between 1 and runs.
void ResultsChartView::setPoints(QList<ChartPoint> points, int runs)
{
    m_points = std::move(points);
    m_runs = runs;
    update();
}

void ResultsChartView::setScale(float bairitu)
{
    m_bairitu = bairitu;
    update();
}

QColor ResultsChartView::modeColour(RunMode mode)
{
    switch (mode) {
    case RunMode::Reading:
        return readingColour;
    case RunMode::Writing:
        return writingColour;
    // Leaves the switch for the return below it, which also gives every path through the function
    // a colour.
    case RunMode::Other:
        break;
    }
    return otherColour;
}

QFont ResultsChartView::textFont() const
{
    return pGothicFont(designPoints * double(m_bairitu));
}

double ResultsChartView::markRadius() const
{
    // The radius is 5 pixels at scale 1. The key, the marks and the tooltip's reach all use it, so
    // they change together.
    return 5.0 * double(m_bairitu);
}

double ResultsChartView::runCaptionOffset(const QFontMetricsF &metrics)
{
    // The last run's number stands centred under the run, near the plot's right edge, and
    // reaches half a three-digit number past it; 「回」 stands a character's width after that.
    return metrics.horizontalAdvance(u"000"_s) / 2 + metrics.averageCharWidth();
}

ChartGeometry ResultsChartView::chartGeometry() const
{
    // Measured for this widget as the paint device, as in paintEvent(), so that the margins fit
    // the text that is painted.
    const QFontMetricsF metrics(textFont(), this);
    // Room for the points' numbers left of the axis, the run numbers below it and the key above.
    const double left = metrics.horizontalAdvance(u"100"_s) + metrics.averageCharWidth() * 2;
    // Of these three text heights the key takes the first 1.6, and the caption of the points' axis
    // stands from 1.2 to 2.2, left of the plot.
    const double top = metrics.height() * 3;
    const double right =
        runCaptionOffset(metrics) + metrics.horizontalAdvance(u"回"_s) + metrics.averageCharWidth();
    // The run numbers take the part from 0.3 to 1.3 text heights below the axis.
    const double bottom = metrics.height() * 2;
    const QRectF plot(left, top, width() - left - right, height() - top - bottom);
    // In a widget smaller than its margins the width or height is zero or negative; an empty
    // rectangle then stands in for the plot.
    return ChartGeometry(plot.isValid() ? plot : QRectF(), m_runs);
}

void ResultsChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(textFont());
    const QFontMetricsF metrics(textFont(), this);
    const ChartGeometry chart = chartGeometry();
    const QRectF plot = chart.plot();
    // Lines stay at least one pixel wide when the scale is below 1.
    const double line = qMax(1.0, double(m_bairitu));

    // Lines across at every 20 points, numbered on the left.
    for (int points = 0; points <= 100; points += 20) {
        const double y = chart.y(points);
        painter.setPen(QPen(gridColour, line));
        // At 0 points only the number is drawn, because the horizontal axis is drawn there later.
        if (points > 0)
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        const QRectF label(0, y - metrics.height() / 2, plot.left() - metrics.averageCharWidth(),
                           metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(points));
    }
    painter.drawText(QRectF(0, plot.top() - metrics.height() * 1.8,
                            plot.left() - metrics.averageCharWidth(), metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, u"てん"_s);

    // The run numbers below the axis, as many as fit.
    const int step = chart.runLabelStep(metrics.horizontalAdvance(u"000"_s));
    for (int run = 1; run <= chart.runs(); ++run) {
        // Run 1 is numbered whatever the step, then the multiples of the step: with a step of 5
        // the numbers are 1, 5, 10, 15.
        if (run != 1 && run % step != 0)
            continue;
        const double x = chart.x(run);
        const double half = metrics.horizontalAdvance(u"000"_s) / 2;
        painter.drawText(
            QRectF(x - half, plot.bottom() + metrics.height() * 0.3, half * 2, metrics.height()),
            Qt::AlignCenter, QString::number(run));
    }
    const double runCaptionLeft = plot.right() + runCaptionOffset(metrics);
    painter.drawText(QRectF(runCaptionLeft, plot.bottom() + metrics.height() * 0.3,
                            width() - runCaptionLeft, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, u"回"_s);

    // The axes.
    painter.setPen(QPen(Qt::black, line, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // The key above the plot, for the drills that have runs in it.
    double keyLeft = plot.left();
    for (const RunMode mode : {RunMode::Reading, RunMode::Writing, RunMode::Other}) {
        // A drill without runs takes no room in the key, as keyLeft moves on only after an entry
        // is drawn.
        if (std::none_of(m_points.begin(), m_points.end(),
                         [mode](const ChartPoint &p) { return p.mode == mode; }))
            continue;
        const QPointF mark(keyLeft + markRadius(), metrics.height() * 0.8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(modeColour(mode));
        if (mode == RunMode::Writing)
            painter.drawRect(QRectF(mark - QPointF(markRadius(), markRadius()),
                                    QSizeF(2 * markRadius(), 2 * markRadius())));
        else
            painter.drawEllipse(mark, markRadius(), markRadius());
        painter.setPen(Qt::black);
        // The mark ends one radius right of its centre, so this leaves a gap of one radius before
        // the text.
        const double textLeft = mark.x() + markRadius() * 2;
        const QString caption = modeCaption(mode);
        painter.drawText(
            QRectF(textLeft, 0, metrics.horizontalAdvance(caption) + 1, metrics.height() * 1.6),
            Qt::AlignLeft | Qt::AlignVCenter, caption);
        keyLeft = textLeft + metrics.horizontalAdvance(caption) + metrics.averageCharWidth() * 3;
    }

    // Each drill's runs joined in order, then their marks on top.
    for (const RunMode mode : {RunMode::Reading, RunMode::Writing, RunMode::Other}) {
        // One path for each drill: runs of other drills and unreadable ones are passed over, so
        // the line bridges them. A drill with a single run gets only a starting point and no line;
        // its mark shows it.
        QPainterPath path;
        for (const ChartPoint &point : std::as_const(m_points)) {
            if (point.mode != mode)
                continue;
            if (path.elementCount() == 0)
                path.moveTo(chart.position(point));
            else
                path.lineTo(chart.position(point));
        }
        painter.setPen(QPen(modeColour(mode), 2.5 * double(m_bairitu)));
        // drawPath() also fills with the current brush, and the key leaves a coloured one set;
        // without this the area under a line would be filled.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // The marks wait until all the lines are drawn, so no drill's line crosses over another's
    // mark.
    painter.setPen(Qt::NoPen);
    for (const ChartPoint &point : std::as_const(m_points)) {
        const QPointF at = chart.position(point);
        const double r = markRadius();
        painter.setBrush(modeColour(point.mode));
        if (point.mode == RunMode::Writing)
            painter.drawRect(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        else
            painter.drawEllipse(at, r, r);
    }
}

bool ResultsChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Qt delivers ToolTip events as QHelpEvent, which makes the cast valid.
        const auto *help = static_cast<QHelpEvent *>(event);
        // The reach is three mark radii, 15 pixels at scale 1, so the pointer need not be exactly
        // on the mark. The position is in widget coordinates, like the chart's, and the result is
        // an index into m_points.
        const std::optional<qsizetype> found =
            chartGeometry().nearest(m_points, QPointF(help->pos()), markRadius() * 3);
        if (found)
            QToolTip::showText(help->globalPos(), chartPointCaption(m_points.at(*found)), this);
        else
            QToolTip::hideText();
        // The request counts as handled even when no point is near, so QWidget's own tooltip
        // handling does not run.
        return true;
    }
    return QWidget::event(event);
}
