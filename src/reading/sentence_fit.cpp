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
    double points = designPoints;
    double needed = needs(points);
    // Widths grow with the size almost in proportion, so the first step lands at the fitting
    // size; the later ones only take back what the glyphs' rounding adds.
    for (int step = 0; needed > room && step < 16; ++step) {
        points *= (room / needed) * (step == 0 ? 1.0 : 0.995);
        needed = needs(points);
    }
    return points;
}
