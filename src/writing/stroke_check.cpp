/*
 * Judges a drawing by the first and last point of each stroke. The constructor lays the reference
 * kanji side by side; judge() scales the drawn ends onto the reference's box, prices each pairing
 * of a drawn with a reference stroke, and compares the order as drawn with the cheapest pairing
 * from cheapestAssignment(). The earliest problem becomes a StrokeRemark, and text() turns its
 * 0-based stroke numbers into the 1-based ones a reader sees.
 */
#include "stroke_check.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace kakijyun {

namespace {

// The reference box of one kanji: its x moves by this much for each kanji before it.
constexpr int kanjiPitch = 256;

// Needs at least one point, since the box starts from the first. judge() returns early for an
// empty reference or a stroke without points, so both of its calls keep to this.
QRectF boxOf(const QList<QPointF> &points)
{
    double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF &p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

// The assignment of rows to columns of a square cost matrix with the least total cost (the
// Hungarian method with potentials): assigned[row] is the row's column.
std::vector<int> cheapestAssignment(const std::vector<std::vector<double>> &cost)
{
    // Example: costs {1, 2} and {1, 5}. Row 1 takes column 1; row 2 wants it too, and moving row 1
    // to column 2 costs 3 in all against 6, so the result is {1, 0}.
    const int n = int(cost.size());
    const double infinity = std::numeric_limits<double>::infinity();
    // 1-based, with row and column 0 as the method's sentinel.
    std::vector<double> u(size_t(n) + 1, 0), v(size_t(n) + 1, 0);
    // rowOf[c] is the row now holding column c, 0 while it is free; way[c] is the column from
    // which the search reached c.
    std::vector<int> rowOf(size_t(n) + 1, 0), way(size_t(n) + 1, 0);
    // Each round gives one more row a column, moving earlier rows where that is cheaper.
    for (int row = 1; row <= n; ++row) {
        rowOf[0] = row;
        int column = 0;
        std::vector<double> least(size_t(n) + 1, infinity);
        std::vector<bool> used(size_t(n) + 1, false);
        // Widens the search by the cheapest column not yet used, until it comes to one that no row
        // holds.
        do {
            used[size_t(column)] = true;
            const int r = rowOf[size_t(column)];
            double delta = infinity;
            int next = 0;
            for (int c = 1; c <= n; ++c) {
                if (used[size_t(c)])
                    continue;
                // The cost less both potentials; the search compares these reduced costs, not the
                // raw ones.
                const double reduced =
                    cost[size_t(r - 1)][size_t(c - 1)] - u[size_t(r)] - v[size_t(c)];
                if (reduced < least[size_t(c)]) {
                    least[size_t(c)] = reduced;
                    way[size_t(c)] = column;
                }
                if (least[size_t(c)] < delta) {
                    delta = least[size_t(c)];
                    next = c;
                }
            }
            // Shifting the potentials by delta brings the reduced cost of the next column to 0 and
            // leaves the pairs already made at 0. The columns still open get the same delta taken
            // off, so their least values stay comparable in the next pass.
            for (int c = 0; c <= n; ++c) {
                if (used[size_t(c)]) {
                    u[size_t(rowOf[size_t(c)])] += delta;
                    v[size_t(c)] -= delta;
                } else {
                    least[size_t(c)] -= delta;
                }
            }
            column = next;
        } while (rowOf[size_t(column)] != 0);
        // Walks back from the free column to the sentinel, each column taking over the row of the
        // one before it; the new row, parked in column 0, gets its place last.
        do {
            const int previous = way[size_t(column)];
            rowOf[size_t(column)] = rowOf[size_t(previous)];
            column = previous;
        } while (column != 0);
    }
    // Turns the result round, from the row of a column to the column of a row, and back to 0-based
    // numbers. Every column holds a row by now, so the index never falls below 0.
    std::vector<int> assigned(size_t(n), 0);
    for (int c = 1; c <= n; ++c)
        assigned[size_t(rowOf[size_t(c)] - 1)] = c - 1;
    return assigned;
}

} // namespace

QString StrokeRemark::text() const
{
    switch (kind) {
    case Kind::Right:
        return u"かきじゅん ばっちり"_s;
    case Kind::Direction:
        return u"%1かくめの むきが ちがうかも"_s.arg(strokes.value(0) + 1);
    case Kind::Order:
        return u"%1かくめと %2かくめの じゅんばんが ちがうかも"_s.arg(strokes.value(0) + 1)
            .arg(strokes.value(1) + 1);
    }
    return QString();
}

StrokeCheck::StrokeCheck(QList<QList<ReferenceStroke>> kanji)
{
    // A start at x 10 in the second kanji becomes 266.
    for (qsizetype k = 0; k < kanji.size(); ++k) {
        const QPoint shift(int(k) * kanjiPitch, 0);
        for (const ReferenceStroke &stroke : std::as_const(kanji[k]))
            m_reference.append({stroke.start + shift, stroke.end + shift});
    }
}

std::optional<StrokeRemark> StrokeCheck::judge(const QList<QList<QPointF>> &drawn) const
{
    const qsizetype n = m_reference.size();
    if (n == 0 || drawn.size() != n)
        return std::nullopt;
    QList<QPointF> starts, ends, referenceEnds;
    for (const QList<QPointF> &stroke : drawn) {
        if (stroke.isEmpty())
            return std::nullopt;
        starts.append(stroke.first());
        ends.append(stroke.last());
    }
    for (const ReferenceStroke &stroke : m_reference)
        referenceEnds << QPointF(stroke.start) << QPointF(stroke.end);

    // The drawing's ends brought onto the reference's box, each direction by its own scale
    // where both boxes are wide enough in it.
    const QRectF drawnBox = boxOf(starts + ends), referenceBox = boxOf(referenceEnds);
    // A side without extent would divide by zero; it gets 1.0 here, and the thin rule below
    // replaces that when the other side has any extent.
    const auto scaleOf = [](double to, double from) { return from > 0 ? to / from : 1.0; };
    double sx = scaleOf(referenceBox.width(), drawnBox.width());
    double sy = scaleOf(referenceBox.height(), drawnBox.height());
    // Example: a drawing 200 wide and 10 high is thin in height, as 10 is less than 50, so the
    // width's scale serves both.
    const auto thin = [](double side, double other) { return side < thinSide * other; };
    if (thin(drawnBox.width(), drawnBox.height()) ||
        thin(referenceBox.width(), referenceBox.height()))
        sx = sy;
    else if (thin(drawnBox.height(), drawnBox.width()) ||
             thin(referenceBox.height(), referenceBox.width()))
        sy = sx;
    // Keeps the product of the two scales and brings their ratio to mostStretch: 4 and 1 have the
    // mean 2 and become about 2.53 and 1.58.
    if (sx > sy * mostStretch || sy > sx * mostStretch) {
        const double mean = std::sqrt(sx * sy), half = std::sqrt(mostStretch);
        const bool wider = sx > sy;
        sx = wider ? mean * half : mean / half;
        sy = wider ? mean / half : mean * half;
    }
    // Box centre goes to box centre, so the place on the board drops out.
    const auto onReference = [&](QPointF p) {
        const QPointF d = p - drawnBox.center();
        return referenceBox.center() + QPointF(d.x() * sx, d.y() * sy);
    };
    for (qsizetype i = 0; i < n; ++i) {
        starts[i] = onReference(starts[i]);
        ends[i] = onReference(ends[i]);
    }

    // How far each drawn stroke's ends lie from each reference stroke's, either way round.
    const auto size = size_t(n);
    // The fit takes the better way round, so a stroke drawn backwards still finds its own
    // reference stroke and is not mistaken for one out of order.
    std::vector<std::vector<double>> forward(size, std::vector<double>(size, 0.0));
    std::vector<std::vector<double>> fit = forward, backward = forward;
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = 0; j < n; ++j) {
            const QPointF s(m_reference[j].start), e(m_reference[j].end);
            forward[size_t(i)][size_t(j)] = distance(starts[i], s) + distance(ends[i], e);
            backward[size_t(i)][size_t(j)] = distance(starts[i], e) + distance(ends[i], s);
            fit[size_t(i)][size_t(j)] =
                std::min(forward[size_t(i)][size_t(j)], backward[size_t(i)][size_t(j)]);
        }
    }
    const std::vector<int> best = cheapestAssignment(fit);
    double inOrder = 0, bestOrder = 0;
    for (qsizetype i = 0; i < n; ++i) {
        inOrder += fit[size_t(i)][size_t(i)];
        bestOrder += fit[size_t(i)][size_t(best[size_t(i)])];
    }
    // The first stroke drawn out of order, when the drawing is out of order at all.
    qsizetype outOfOrder = n;
    // Two parallel strokes 40 units apart, drawn in swapped order, cost 80 each as drawn and 0
    // when exchanged: 160 is well over the margin. Past the margin the best pairing differs from
    // the drawn order, so the loop finds a stroke.
    if (inOrder - bestOrder > orderMargin) {
        for (qsizetype i = 0; i < n && outOfOrder == n; ++i)
            if (best[size_t(i)] != int(i))
                outOfOrder = i;
    }
    // The strokes before it are in their places, and the first problem is the first of them
    // drawn the wrong way, if any.
    for (qsizetype i = 0; i < outOfOrder; ++i) {
        // A 100-unit stroke drawn exactly backwards has forward 200 and backward 0, and 200
        // exceeds the 50 allowed.
        const double length = distance(QPointF(m_reference[i].start), QPointF(m_reference[i].end));
        if (length >= shortStroke &&
            forward[size_t(i)][size_t(i)] - backward[size_t(i)][size_t(i)] >
                directionMargin * length)
            return StrokeRemark{StrokeRemark::Kind::Direction, {int(i)}};
    }
    if (outOfOrder < n) {
        // The reference stroke that this drawn one fits best. With best {0, 2, 1} strokes 1 and 2
        // are named, which text() shows as 2 and 3.
        const qsizetype j = best[size_t(outOfOrder)];
        return StrokeRemark{StrokeRemark::Kind::Order,
                            {int(std::min(outOfOrder, j)), int(std::max(outOfOrder, j))}};
    }
    return StrokeRemark{};
}

} // namespace kakijyun
