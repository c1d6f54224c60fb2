#include "sentence_fit.h"

#include "fonts.h"

#include <QFontMetricsF>

#include <algorithm>

double fittingPointSize(QFont font, const QString &text, double designPoints, int room,
                        const QPaintDevice *device)
{
    // What the text covers from the label's left edge: its advance, or its ink where a glyph
    // (a slanted one) reaches beyond the advance.
    const auto needs = [&](double points) {
        setPointSize(font, points);
        const QFontMetricsF metrics(font, device);
        return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
    };
    if (needs(designPoints) <= room)
        return designPoints;
    // Widths grow with the size almost in proportion, so the proportional size fits or nearly
    // does; halving the gap between a size that fits and one that does not then takes the
    // largest size that fits, to well under a tenth of a per cent.
    double tooLarge = designPoints;
    double fits = designPoints * room / needs(designPoints);
    for (int step = 0; needs(fits) > room && step < 32; ++step) {
        tooLarge = fits;
        fits *= 0.98;
    }
    for (int step = 0; step < 12; ++step) {
        const double middle = (fits + tooLarge) / 2;
        (needs(middle) <= room ? fits : tooLarge) = middle;
    }
    return fits;
}
