/*
 * Holds the drill's rules as functions without state of their own: drawing the question order,
 * cutting a problem into reading and displayed sentence, placing the highlight, and comparing
 * answers. Only the order depends on anything beyond its arguments' values, namely the random
 * source.
 */
#include "reading_rules.h"

#include "random_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// floor(count × r) for a draw r that is meant to lie in [0, 1), kept inside 0..count-1 even
// if a source hands out 1 or more.
int drawBelow(RandomSource &random, int count)
{
    const double r = random.next();
    const int drawn = static_cast<int>(std::floor(count * r));
    return std::clamp(drawn, 0, count - 1);
}

} // namespace

QuestionOrder ransu(RandomSource &random)
{
    QuestionOrder jyun{};
    for (int i = 0; i < 10; ++i)
        jyun[i] = static_cast<qint16>(i);
    random.reseed();
    for (int i = 9; i >= 2; --i) {
        // j lies in 1..i-1 and never equals i, which is what makes the single cycle; for i = 9 it
        // is 1..8.
        const int j = drawBelow(random, i - 1) + 1;
        std::swap(jyun[i], jyun[j]);
    }
    const int p = drawBelow(random, 10);
    // jyun[0] is still 0 here, so storing 0 at p completes the swap, also when p is 0.
    jyun[0] = jyun[p];
    jyun[p] = 0;
    return jyun;
}

std::optional<CutProblem> cutProblem(const QString &mondai_bun, const QString &kanji_kotae, int iti,
                                     int mojisu)
{
    const int length = static_cast<int>(mondai_bun.size());
    if (iti < 1 || mojisu < 0 || iti + mojisu - 1 > length)
        return std::nullopt;
    CutProblem cut;
    cut.kotae = mondai_bun.mid(iti - 1, mojisu);
    // With length 6, iti 3 and mojisu 2, the first 2 and the last 6 - 3 - 2 + 1 = 2 characters are
    // kept.
    cut.hyouji_bun =
        mondai_bun.left(iti - 1) + kanji_kotae + mondai_bun.right(length - iti - mojisu + 1);
    return cut;
}

bool highlightShown(int iti, int mojisu)
{
    return iti != 0 && mojisu != 0;
}

int highlightLeft(int sentenceLeft, double sentencePoints, int iti)
{
    const double left = sentenceLeft + sentencePoints * 1.32 * (iti - 1);
    return static_cast<int>(std::nearbyint(left));
}

bool readingMatches(const QString &typed, const QString &kotae)
{
    return typed == kotae;
}

QString hintOf(const QString &kotae)
{
    return kotae.left(1);
}

QString questionCaption(int number)
{
    return QStringLiteral("だい%1もん").arg(number);
}
