/*
 * Computes the drill's texts, sizes and places from plain values, keeping no state between calls.
 * Lengths are given in layout units and multiplied by bairitu, and those that must be whole pixels
 * pass through roundHalfEven.
 */
#include "writing_rules.h"

#include "drill_rules.h"
#include "whole_pixels.h"

#include <QList>

#include <algorithm>

namespace kakikata {

namespace {

// The text cut by characters rather than UTF-16 units, so that a character outside the basic
// plane is never split.
QString characters(const QString &text, qsizetype from, qsizetype count)
{
    const QList<uint> codes = text.toUcs4();
    if (from >= codes.size() || count <= 0)
        return QString();
    // A count running past the end is cut: five characters from index 3 with count 4 give the last
    // two.
    const qsizetype n = std::min(count, codes.size() - from);
    const QList<uint> part = codes.mid(from, n);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(part.constData()), part.size());
}

} // namespace

KanaOverlay kanaOverlay(const QString &mondai_bun, qint16 iti, qint16 mojisu)
{
    if (iti == 0 || mojisu == 0)
        return {};
    // A negative place still shows the overlay, but empty, unlike a zero, which hides it; a
    // negative mojisu ends the same way through characters().
    if (iti < 0)
        return {true, QString()};
    return {true, characters(mondai_bun, iti - 1, mojisu)};
}

std::optional<int> penMultiplier(qint16 futosa)
{
    static constexpr int multipliers[] = {3, 6, 10, 15, 20};
    if (futosa < 0 || futosa > 4)
        return std::nullopt;
    return multipliers[futosa];
}

std::optional<qint16> penWidth(qint16 futosa, float bairitu)
{
    const std::optional<int> m = penMultiplier(futosa);
    if (!m)
        return std::nullopt;
    return roundHalfEven(*m * double(bairitu));
}

qint16 startingPenWidth(float bairitu)
{
    return roundHalfEven(10 * double(bairitu));
}

qsizetype characterCount(const QString &text)
{
    return text.toUcs4().size();
}

double answerLabelPointSize(const QString &answer, float bairitu)
{
    // An empty answer counts 0 characters and so takes the smaller size.
    return (characterCount(answer) == 1 ? 200 : 120) * double(bairitu);
}

double boardPointSize(const QString &answer, float bairitu)
{
    return (characterCount(answer) == 1 ? 280 : 180) * double(bairitu);
}

QRect stripCell(int p, float bairitu)
{
    const double side = 200 * double(bairitu);
    // Cell 7 at scale 1 is column 2, row 1, so it starts at (400, 200). Each offset is rounded
    // from the unrounded side, so rounding errors do not add up along a row.
    return QRect(roundHalfEven((p % 5) * side), roundHalfEven((p / 5) * side), roundHalfEven(side),
                 roundHalfEven(side));
}

float writingScale(int innerWidth, int innerHeight)
{
    const float byWidth = float(innerWidth) / float(designWidth);
    const float byHeight = float(innerHeight) / float(designHeight);
    return std::min(byWidth, byHeight);
}

QString pointsCaption(qint16 seikai_su)
{
    return QString::number(int(seikai_su) * 10) + QStringLiteral("点");
}

} // namespace kakikata
