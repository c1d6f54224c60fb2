#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

// The stroke counts (画数) of the kanji, and what the drill says about them after the check.
namespace kakijyun {

// The stroke count of a kanji; nullopt for a character the table does not know.
std::optional<int> strokeCount(char32_t kanji);

// The stroke count of every character of text added up; nullopt when text is empty or holds a
// character the table does not know.
std::optional<int> strokeTotal(const QString &text);

// The characters of text, one code point each.
QList<char32_t> characters(const QString &text);

// The hint after the check, in two lines: how many strokes the learner drew, and how many the
// answer has (the sum for an answer of several kanji), or that the count is not known.
QString strokeHint(int drawn, const QString &answer);

// The size in points below which the numbers of the stroke-order font cannot be read.
inline constexpr double readablePoints = 100.0;

// The size of the answer on the stroke-order card: as large as its ink fits the room, given the
// ink's size at readablePoints, but never below readablePoints.
double cardPointSize(const QSizeF &inkAtReadable, const QSizeF &room);

} // namespace kakijyun
