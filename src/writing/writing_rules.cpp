#include "writing_rules.h"

#include "random_source.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kakikata {

namespace {

// Halves to the even neighbour, as every product with the scale factor is rounded. The window
// side has the same rule in its placement helpers; this library keeps to Qt Core.
qint16 wholePixels(double value)
{
    const double rounded = std::nearbyint(value);
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}

} // namespace

Order ransu(RandomSource &random)
{
    Order jyun{};
    for (int i = 0; i < questionCount; ++i)
        jyun[i] = static_cast<qint16>(i);
    random.reseed();
    // The factor n - 1 rather than n keeps the element at n from staying in place.
    for (int n = 9; n >= 2; --n) {
        const double r = random.next();
        const int a = std::clamp(static_cast<int>(std::floor((n - 1) * r)) + 1, 1, n - 1);
        std::swap(jyun[n], jyun[a]);
    }
    const double r = random.next();
    const int b = std::clamp(static_cast<int>(std::floor(10 * r)), 0, 9);
    jyun[0] = jyun[b];
    jyun[b] = 0;
    return jyun;
}

namespace {

// The text cut by characters rather than UTF-16 units, so that a character outside the basic
// plane is never split.
QString characters(const QString &text, qsizetype from, qsizetype count)
{
    const QList<uint> codes = text.toUcs4();
    if (from >= codes.size() || count <= 0)
        return QString();
    const qsizetype n = std::min(count, codes.size() - from);
    const QList<uint> part = codes.mid(from, n);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(part.constData()), part.size());
}

} // namespace

KanaOverlay kanaOverlay(const QString &mondai_bun, qint16 iti, qint16 mojisu)
{
    if (iti == 0 || mojisu == 0)
        return {};
    if (iti < 0)
        return {true, QString()};
    return {true, characters(mondai_bun, iti - 1, mojisu)};
}

double kanaOverlayLeft(double sentenceLeft, double sentencePointSize, qint16 iti)
{
    return sentenceLeft + sentencePointSize * 1.32 * (iti - 1);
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
    return wholePixels(*m * double(bairitu));
}

qint16 startingPenWidth(float bairitu)
{
    return wholePixels(10 * double(bairitu));
}

qsizetype characterCount(const QString &text)
{
    return text.toUcs4().size();
}

double answerLabelPointSize(const QString &answer, float bairitu)
{
    return (characterCount(answer) == 1 ? 200 : 120) * double(bairitu);
}

double boardPointSize(const QString &answer, float bairitu)
{
    return (characterCount(answer) == 1 ? 280 : 180) * double(bairitu);
}

QRect stripCell(int p, float bairitu)
{
    const double side = 200 * double(bairitu);
    return QRect(wholePixels((p % 5) * side), wholePixels((p / 5) * side), wholePixels(side),
                 wholePixels(side));
}

float writingScale(int innerWidth, int innerHeight)
{
    const float byWidth = float(innerWidth) / float(designWidth);
    const float byHeight = float(innerHeight) / float(designHeight);
    return std::min(byWidth, byHeight);
}

QString firstQuestionCaption()
{
    return QStringLiteral("だい1もん");
}

QString questionCaption(int mondai_no)
{
    return QStringLiteral("だい %1 もん").arg(mondai_no + 1);
}

QString pointsCaption(qint16 seikai_su)
{
    return QString::number(int(seikai_su) * 10) + QStringLiteral("点");
}

} // namespace kakikata
