#include "kana_grid.h"

#include "palette16.h"

#include <array>

namespace kana {

namespace {

// One row of the table per vowel; U+3000 marks a blank key.
// clang-format off
constexpr std::array<const char16_t *, rowCount> rows = {
    u"ゃっぱばだざがんわらやまはなたさかあ",
    u"　　ぴびぢじぎ　　り　みひにちしきい",
    u"ゅ　ぷぶづずぐ　　るゆむふぬつすくう",
    u"　　ぺべでぜげ　　れ　めへねてせけえ",
    u"ょ　ぽぼどぞご　をろよもほのとそこお",
};
// clang-format on

constexpr char16_t blank = u'\u3000';

// Palette entries by column: grey small kana, cyan half-voiced, green voiced, yellow plain.
constexpr int columnPaletteEntry(int column)
{
    if (column <= 1)
        return 8;
    if (column == 2)
        return 11;
    if (column <= 6)
        return 10;
    return 14;
}

bool isSmallKana(char16_t c)
{
    return c == u'ゃ' || c == u'ゅ' || c == u'ょ' || c == u'っ';
}

} // namespace

Key key(int index)
{
    if (index < 0 || index >= keyCount)
        return {QString(), 0xFFFFFF, false};
    const int row = index / columnCount;
    const int column = index % columnCount;
    const char16_t c = rows[row][column];
    const quint32 colour = standardPalette[columnPaletteEntry(column)];
    if (c == blank)
        return {QString(), colour, false};
    return {QString(QChar(c)), colour, isSmallKana(c)};
}

} // namespace kana
