/*
 * Holds the drills' calculations on plain values: order, captions, word position and replacement,
 * and whether a problem can be asked. Word positions are 1-based while QString counts from 0,
 * hence the iti - 1 below. wordFits guards both the replaced sentence and the reading drill's
 * problems.
 */
#include "drill_rules.h"

#include "random_source.h"
#include "shared_state.h"
#include "whole_pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace drill {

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
    for (int i = 0; i < questionCount; ++i)
        jyun[i] = static_cast<qint16>(i);
    random.reseed();
    // Drawing below i - 1 rather than i keeps the problem at i from staying in place.
    for (int i = 9; i >= 2; --i) {
        // For i = 9 this gives j from 1 to 8; for i = 2 it is 1.
        const int j = drawBelow(random, i - 1) + 1;
        std::swap(jyun[i], jyun[j]);
    }
    // The loop never touched position 0, which still holds 0, so writing 0 at p completes the
    // swap; p = 0 changes nothing.
    const int p = drawBelow(random, questionCount);
    jyun[0] = jyun[p];
    jyun[p] = 0;
    return jyun;
}

QString questionCaption(int number, CaptionLook look)
{
    if (look == CaptionLook::Reading)
        return number == 1 ? QStringLiteral("だい１もん")
                           : QStringLiteral("だい%1もん").arg(number);
    return number == 1 ? QStringLiteral("だい1もん") : QStringLiteral("だい %1 もん").arg(number);
}

qint16 wordLeft(double sentenceLeft, double sentencePoints, int iti)
{
    // With left edge 100, 20 points and iti 3, this is 100 + 26.4 × 2 = 152.8 before rounding.
    return roundHalfEven(sentenceLeft + sentencePoints * 1.32 * (iti - 1));
}

bool wordFits(const QString &mondai_bun, int iti, int mojisu)
{
    // In a sentence of 5 characters, iti 6 fits with mojisu 0 (5 <= 5) but not with 1. The sum is
    // made in qsizetype so that large values do not overflow int.
    return iti >= 1 && mojisu >= 0 && qsizetype(iti) + mojisu - 1 <= mondai_bun.size();
}

std::optional<QString> sentenceWithKanjiWord(const QString &mondai_bun, const QString &kanji,
                                             int iti, int mojisu)
{
    if (!wordFits(mondai_bun, iti, mojisu))
        return std::nullopt;
    return mondai_bun.left(iti - 1) + kanji + mondai_bun.mid(qsizetype(iti - 1) + mojisu);
}

bool problemUsable(const SharedState &state, int k)
{
    if (k < 0 || k >= questionCount)
        return false;
    // Converted only after the range check, as a negative k would become a huge index.
    const auto i = std::size_t(k);
    if (state.mondai_bun[i].isEmpty())
        return false;
    if (state.kaki_mode)
        return !state.kotae[i].isEmpty();
    return wordFits(state.mondai_bun[i], state.iti[i], state.mojisu[i]);
}

} // namespace drill
