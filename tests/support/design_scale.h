#pragma once

#include <QtGlobal>

// The scale of a full-screen window as its layout rule states it: the window's inner size in
// pixels over the size its design numbers were made for, kept as that exact fraction, so that
// expected places never go through the program's own floating-point arithmetic.
struct DesignScale {
    int inner;
    int design;
};

// The smaller of two scales, compared as fractions.
constexpr DesignScale smallerScale(DesignScale a, DesignScale b)
{
    return qint64(a.inner) * b.design <= qint64(b.inner) * a.design ? a : b;
}

// A design number placed by the rule, worked exactly: number × inner / design, to the nearest
// whole pixel, a half to the even neighbour (317.5 gives 318, 362.5 gives 362).
constexpr int designPixels(int number, DesignScale scale)
{
    const qint64 product = qint64(number) * scale.inner;
    qint64 whole = product / scale.design;
    const qint64 twiceRest = 2 * (product % scale.design);
    if (twiceRest > scale.design || (twiceRest == scale.design && whole % 2 != 0))
        ++whole;
    return int(whole);
}
