#pragma once

#include "stroke_check.h"
#include "stroke_data.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <cmath>

// Strokes a child might draw of a kanji, made from its reference strokes: placed in a box on the
// board, each stroke from its start to its end (or the other way round) through a few points,
// bent a little and moved by a hand's small slips, which differ from stroke to stroke but are
// the same at every run.
namespace fixtures {

struct Drawing {
    // The reference strokes in the order they are drawn, across the whole answer.
    QList<int> order;
    // The one stroke drawn from its end to its start; -1 for none.
    int reversed = -1;
};

// The answer's reference strokes in its box on the board: the n-th kanji's 256 box the n-th of
// as many side-by-side squares of box.
inline QList<QList<QPointF>> draw(const QList<QList<kakijyun::ReferenceStroke>> &kanji,
                                  const Drawing &drawing, const QRectF &box)
{
    QList<kakijyun::ReferenceStroke> all;
    QList<int> of;
    for (qsizetype k = 0; k < kanji.size(); ++k)
        for (const kakijyun::ReferenceStroke &s : kanji.at(k)) {
            all.append(s);
            of.append(int(k));
        }
    const double side = box.width() / double(kanji.size());
    const auto onBoard = [&](QPoint p, int k) {
        return box.topLeft() +
               QPointF(side * k + p.x() * side / 256.0, p.y() * box.height() / 256.0);
    };
    QList<QList<QPointF>> strokes;
    for (qsizetype i = 0; i < drawing.order.size(); ++i) {
        const int r = drawing.order.at(i);
        QPointF from = onBoard(all.at(r).start, of.at(r)), to = onBoard(all.at(r).end, of.at(r));
        if (r == drawing.reversed)
            std::swap(from, to);
        // A slip of up to 4 % of the box, another for each stroke, and a bend of up to 6 %.
        const QPointF slip(std::sin(1.7 * double(i) + 0.3) * 0.04 * side,
                           std::cos(2.3 * double(i) + 0.5) * 0.04 * box.height());
        const double bend = std::sin(3.1 * double(i)) * 0.06;
        const QPointF across(-(to - from).y(), (to - from).x());
        QList<QPointF> points;
        constexpr int steps = 8;
        for (int t = 0; t <= steps; ++t) {
            const double f = double(t) / steps;
            points.append(from + (to - from) * f + across * (bend * 4 * f * (1 - f)) + slip);
        }
        strokes.append(points);
    }
    return strokes;
}

// The answers of the fixtures, each with a pair of its strokes to swap and a stroke to reverse
// (numbered from 0 across the answer).
struct Answer {
    QString answer;
    int strokes;
    int a, b;
    int backward;
};
inline const QList<Answer> &answers()
{
    static const QList<Answer> all = {
        {QStringLiteral("川"), 3, 0, 2, 1},    {QStringLiteral("右"), 5, 0, 1, 2},
        {QStringLiteral("左"), 5, 0, 1, 4},    {QStringLiteral("九"), 2, 0, 1, 1},
        {QStringLiteral("必"), 5, 1, 2, 3},    {QStringLiteral("書"), 10, 2, 3, 5},
        {QStringLiteral("性格"), 18, 8, 9, 3},
    };
    return all;
}

inline QList<int> inOrder(int strokes)
{
    QList<int> order;
    for (int i = 0; i < strokes; ++i)
        order.append(i);
    return order;
}

inline QList<int> swapped(int strokes, int a, int b)
{
    QList<int> order = inOrder(strokes);
    order.swapItemsAt(a, b);
    return order;
}

} // namespace fixtures
