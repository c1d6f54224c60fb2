#pragma once

#include <QString>
#include <QtGlobal>

// The 90 keys of the kana keyboard, laid out like the kana table read from right to left:
// key i stands in row i / 18 and column i % 18.
namespace kana {

inline constexpr int columnCount = 18;
inline constexpr int rowCount = 5;
inline constexpr int keyCount = columnCount * rowCount;

struct Key {
    QString caption; // one hiragana, or empty for a blank key
    quint32 colour;  // face colour as 0xRRGGBB, the same for a whole column
    bool small;      // one of the small kana, shown in a smaller font
};

// The key of index 0..89.
Key key(int index);

} // namespace kana
