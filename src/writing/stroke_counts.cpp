/*
 * Looks up stroke counts by binary search in the sorted table, adds them up for the two-line hint
 * and sizes the card's text. Text is split into code points first, so a surrogate pair counts as
 * one character. One unknown character makes the whole total unknown, never a partial sum.
 */
#include "stroke_counts.h"

#include "stroke_count_table.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kakijyun {

std::optional<int> strokeCount(char32_t kanji)
{
    const StrokeCountEntry *const end = strokeCountTable + strokeCountTableSize;
    const StrokeCountEntry *const found = std::lower_bound(
        strokeCountTable, end, kanji,
        [](const StrokeCountEntry &entry, char32_t c) { return char32_t(entry.kanji) < c; });
    // The search gives the first entry not below kanji, which can be a later kanji or the end, so
    // both are ruled out before the count is read.
    if (found == end || char32_t(found->kanji) != kanji)
        return std::nullopt;
    return found->strokes;
}

QList<char32_t> characters(const QString &text)
{
    QList<char32_t> all;
    for (const uint c : text.toUcs4())
        all.append(char32_t(c));
    return all;
}

std::optional<int> strokeTotal(const QString &text)
{
    const QList<char32_t> all = characters(text);
    if (all.isEmpty())
        return std::nullopt;
    int total = 0;
    for (const char32_t c : all) {
        const auto count = strokeCount(c);
        if (!count)
            return std::nullopt;
        total += *count;
    }
    return total;
}

double cardPointSize(const QSizeF &inkAtReadable, const QSizeF &room)
{
    // An empty ink size would make the divisions below divide by zero.
    if (inkAtReadable.isEmpty() || room.isEmpty())
        return readablePoints;
    // The tighter side decides: ink of 50 by 80 in a room of 200 by 160 gives min(4, 2) = 2, so
    // 200 points.
    const double scale =
        std::min(room.width() / inkAtReadable.width(), room.height() / inkAtReadable.height());
    return std::max(readablePoints, readablePoints * scale);
}

QString strokeHint(int drawn, const QString &answer)
{
    const QString first = drawn > 0 ? u"%1かく でかけたね"_s.arg(drawn) : u"まだ かいていないね"_s;
    const auto total = strokeTotal(answer);
    const qsizetype kanji = characters(answer).size();
    QString second;
    if (!total)
        second = u"（かくすうは わからない）"_s;
    else if (kanji == 1)
        second = u"（この字は %1かく）"_s.arg(*total);
    else
        second = u"（%1つの字で %2かく）"_s.arg(kanji).arg(*total);
    return first + u'\n' + second;
}

} // namespace kakijyun
