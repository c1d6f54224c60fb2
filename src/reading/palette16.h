#pragma once

#include <QtGlobal>

#include <array>

// The standard 16-colour palette as 0xRRGGBB, by entry number. The kana keys and the points
// column take their colours from it by number.
inline constexpr std::array<quint32, 16> standardPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
