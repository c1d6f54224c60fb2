#pragma once

#include <QFont>
#include <QPaintDevice>

// Japanese fonts draw their characters in an em square whose top lies 0.88 em above the
// baseline. The layout was drawn for fonts whose line starts at that top; placing text by its em
// square keeps a display font with a taller line (Klee One's starts 1.16 em above the baseline)
// inside the labels and the board, where it would otherwise be cut off at the bottom.
inline constexpr double emBoxAscent = 0.88;

// The em of the font in pixels of the device.
inline double emPixels(const QFont &font, const QPaintDevice *device)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * device->logicalDpiY() / 72.0;
}
