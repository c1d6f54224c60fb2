/*
 * Stateless text rules the reading drill uses to cut a problem, compare an answer and give a hint.
 */
#include "reading_rules.h"

#include "drill_rules.h"

#include <utility>

std::optional<CutProblem> cutProblem(const QString &mondai_bun, const QString &kanji_kotae, int iti,
                                     int mojisu)
{
    auto shown = drill::sentenceWithKanjiWord(mondai_bun, kanji_kotae, iti, mojisu);
    if (!shown)
        return std::nullopt;
    // iti counts from 1, mid() from 0: iti 3, mojisu 2 takes indexes 2 and 3.
    return CutProblem{mondai_bun.mid(iti - 1, mojisu), std::move(*shown)};
}

bool highlightShown(int iti, int mojisu)
{
    return iti != 0 && mojisu != 0;
}

bool readingMatches(const QString &typed, const QString &kotae)
{
    return typed == kotae;
}

QString hintOf(const QString &kotae)
{
    return kotae.left(1);
}
