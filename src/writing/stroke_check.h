#pragma once

#include "stroke_data.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace kakijyun {

// What the stroke check found: every stroke in order and the right way, or the first stroke
// that is not, by the reference strokes' numbers across the whole answer (0-based).
struct StrokeRemark {
    enum class Kind { Right, Direction, Order };
    Kind kind = Kind::Right;
    // The strokes named: one for a direction, two (in ascending order) for an order.
    QList<int> strokes;

    // The line the child reads under the stroke count.
    QString text() const;
    friend bool operator==(const StrokeRemark &, const StrokeRemark &) = default;
};

// Compares the strokes a child drew, each the pointer's points from press to release in the
// board's coordinates, with the reference strokes of the answer's kanji, which stand side by
// side, each on its own 256 box, as the stroke-order card lays them out. Only the start and
// end point of each drawn stroke are used; the board's own scale and where on it the child
// wrote do not matter. The drawing must have as many strokes as the reference (the stroke count
// says so otherwise): with another number there is nothing to compare.
class StrokeCheck {
public:
    explicit StrokeCheck(QList<QList<ReferenceStroke>> kanji);

    // nullopt when there is nothing to compare: no reference, another number of strokes, or a
    // stroke without a point.
    std::optional<StrokeRemark> judge(const QList<QList<QPointF>> &drawn) const;

    // The reference strokes of the answer in order, on the answer's box (the n-th kanji's x
    // moved by 256 n).
    const QList<ReferenceStroke> &reference() const { return m_reference; }

    // A box side shorter than this share of the other is too thin to give a scale of its own
    // (a kanji like 一, or a drawing of it); the other side's scale serves both.
    static constexpr double thinSide = 0.25;
    // A child's kanji may be wider or taller than the reference, but not more than this: the
    // two directions' scales are brought within this factor of each other.
    static constexpr double mostStretch = 1.6;
    // Drawn in order unless taking the strokes in another order fits the reference better by
    // this much in all, in reference units (a 256 box), about an eighth of the box: the slips of
    // a hand move each end of a stroke by a few units and may make two strokes that lie close
    // together fit a little better the other way round, while a swapped pair moves two strokes
    // by their whole distance, at both ends. Set by the accuracy benchmark, where with 26 0.75 %
    // of the right drawings were judged wrong and with 34 0.3 %, for a few tenths of a per cent
    // fewer swaps caught.
    static constexpr double orderMargin = 34.0;
    // A stroke is drawn the wrong way when its ends fit the reference's the other way round
    // better by this share of the reference stroke's length. Strokes shorter than shortStroke
    // (reference units, about a tenth of the box: the dots of 灬 or 氵) have no direction a hand
    // shows reliably at a child's size and are not judged by it: with each end of a stroke
    // slipping on its own by up to 8 % of the kanji and directions judged down to 12 units,
    // 1.4 % of the right drawings were judged wrong, against 0.8 % with this threshold.
    static constexpr double directionMargin = 0.5;
    static constexpr double shortStroke = 24.0;

private:
    QList<ReferenceStroke> m_reference;
};

} // namespace kakijyun
