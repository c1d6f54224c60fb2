#include "reading_rules.h"

#include "drill_rules.h"

std::optional<CutProblem> cutProblem(const QString &mondai_bun, const QString &kanji_kotae, int iti,
                                     int mojisu)
{
    const int length = static_cast<int>(mondai_bun.size());
    if (!drill::wordFits(mondai_bun, iti, mojisu))
        return std::nullopt;
    CutProblem cut;
    cut.kotae = mondai_bun.mid(iti - 1, mojisu);
    cut.hyouji_bun =
        mondai_bun.left(iti - 1) + kanji_kotae + mondai_bun.right(length - iti - mojisu + 1);
    return cut;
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
