#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// A length in whole pixels: rounded to the nearest whole number, halves to the even neighbour
// (the default rounding mode), and kept to 16 bits as every placement is.
inline qint16 roundHalfEven(double value)
{
    const double rounded = std::nearbyint(value);
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}
